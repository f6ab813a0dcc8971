// UTF-8 helpers of the level tool: words are handled as code-point strings
// so that every count and comparison is per character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordtool::levels {

// Nothing when the text is not valid UTF-8.
std::optional<std::u32string> Decode(std::string_view text);
std::string Encode(std::u32string_view text);

char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);
std::u32string ToLower(std::u32string_view text);
std::u32string ToUpper(std::u32string_view text);

// Drops accents and spells ligatures out (É -> E, Ç -> C, Œ -> OE).
std::u32string FoldAccents(std::u32string_view text);

// The characters sorted: words with the same letters share a signature.
std::u32string Signature(std::u32string_view text);

}  // namespace wordtool::levels
