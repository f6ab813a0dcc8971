// UTF-8 text by characters (code points), never by bytes: a Danish ÆBLE is
// four characters long, and casing maps one character to one character.
//
//   engine::utf8::Length("ÆBLE");      // 4
//   engine::utf8::ToLower("ÆBLE");     // "æble"
//
// Invalid bytes never crash: each one counts as one character and is copied
// through unchanged (IsValid tells whether a text has any). Pure functions,
// callable from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool IsValid(std::string_view text);
std::size_t Length(std::string_view text);

// The character at a character index as its UTF-8 bytes; empty past the end.
std::string CharAt(std::string_view text, std::size_t index);

// Up to count characters from character index start; empty when start is
// past the end.
std::string Substr(std::string_view text, std::size_t start, std::size_t count = npos);

std::vector<std::string> Split(std::string_view text);

// The code points of a text; an invalid byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);

// Simple (one-to-one) case mappings: Æ and æ swap; ß stays ß in upper case
// (never "SS", never ẞ), while ẞ lowers to ß.
char32_t ToUpper(char32_t codePoint);
char32_t ToLower(char32_t codePoint);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

bool IsWhiteSpace(char32_t codePoint);
// A letter of any script, or a mark that combines with one (the parts of a word).
bool IsLetterOrMark(char32_t codePoint);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

}  // namespace engine::utf8
