/*
 * Handles UTF-8 text as a row of code points, using utf8proc to decode, encode and classify them.
 * NextUnit is the step the text functions rest on: it gives the bytes of one code point, or a
 * single byte where the text is invalid, so a walk goes forward on whatever input. No state is
 * kept between calls. An index is found by walking from the start, so a loop over CharAt takes
 * quadratic time, while Split and Decode walk once.
 */
#include "engine/io/Utf8.h"

#include <utf8proc.h>

#include <array>

namespace engine::utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSharpS = 0x00DF;

// One character of a text: its bytes, and its code point or -1 when the
// bytes are not valid UTF-8 (then the unit is a single byte).
struct Unit {
    std::string_view bytes;
    utf8proc_int32_t codePoint;
};

// Needs pos < text.size(); otherwise the unit is empty and a loop that adds its size would not
// move.
Unit NextUnit(std::string_view text, std::size_t pos) {
    utf8proc_int32_t cp = -1;
    const auto* start = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
    const auto rest = static_cast<utf8proc_ssize_t>(text.size() - pos);
    const utf8proc_ssize_t used = utf8proc_iterate(start, rest, &cp);
    if (used <= 0) {
        return {text.substr(pos, 1), -1};
    }
    return {text.substr(pos, static_cast<std::size_t>(used)), cp};
}

// Calls f on the units in order until f returns false or the text ends.
template <class F>
void ForEachUnit(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Unit unit = NextUnit(text, pos);
        pos += unit.bytes.size();
        if (!f(unit)) {
            return;
        }
    }
}

// Byte offset of a character index, or text.size() when past the end.
std::size_t ByteOffset(std::string_view text, std::size_t index) {
    // In "aßb" index 2 gives offset 3, as ß takes two bytes.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
        pos += NextUnit(text, pos).bytes.size();
    }
    return pos;
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    ForEachUnit(text, [&](const Unit& unit) {
        if (unit.codePoint < 0) {
            // Invalid bytes pass through unchanged, where Encode would turn them into U+FFFD.
            out.append(unit.bytes);
        } else {
            out += Encode(map(static_cast<char32_t>(unit.codePoint)));
        }
        return true;
    });
    return out;
}

}  // namespace

bool IsValid(std::string_view text) {
    // Stays true for an empty text, which has no unit to fail.
    bool valid = true;
    ForEachUnit(text, [&](const Unit& unit) {
        valid = unit.codePoint >= 0;
        return valid;
    });
    return valid;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    ForEachUnit(text, [&](const Unit&) {
        ++count;
        return true;
    });
    return count;
}

std::string CharAt(std::string_view text, std::size_t index) {
    const std::size_t pos = ByteOffset(text, index);
    if (pos >= text.size()) {
        return {};
    }
    return std::string(NextUnit(text, pos).bytes);
}

std::string Substr(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = ByteOffset(text, start);
    const std::string_view rest = text.substr(begin);
    // The count is measured from begin, not from the start of the text: Substr("aßb", 1, 1) has
    // the rest "ßb" and a length of 2 bytes. With npos the second walk is skipped.
    const std::size_t length = count == npos ? rest.size() : ByteOffset(rest, count);
    return std::string(rest.substr(0, length));
}

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> chars;
    ForEachUnit(text, [&](const Unit& unit) {
        chars.emplace_back(unit.bytes);
        return true;
    });
    return chars;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    ForEachUnit(text, [&](const Unit& unit) {
        // Each invalid byte becomes one U+FFFD, so the result has as many elements as Length
        // counts, but encoding it again does not restore those bytes.
        out.push_back(unit.codePoint < 0 ? kReplacement : static_cast<char32_t>(unit.codePoint));
        return true;
    });
    return out;
}

std::string Encode(char32_t codePoint) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form; what remains fits the four-byte
    // buffer.
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))) {
        codePoint = kReplacement;
    }
    std::array<utf8proc_uint8_t, 4> buffer{};
    const utf8proc_ssize_t n =
        utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer.data());
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t cp : codePoints) {
        out += Encode(cp);
    }
    return out;
}

char32_t ToUpper(char32_t codePoint) {
    // utf8proc maps ß to the capital ẞ (U+1E9E); word lists and fonts expect
    // ß to stay as it is in upper-case text.
    if (codePoint == kSharpS) {
        return codePoint;
    }
    // Maps one code point to one, so a text keeps its Length though its size in bytes may change.
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t ToLower(char32_t codePoint) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, [](char32_t cp) { return ToUpper(cp); });
}

std::string ToLower(std::string_view text) {
    return MapCase(text, [](char32_t cp) { return ToLower(cp); });
}

bool IsWhiteSpace(char32_t codePoint) {
    // Tab to carriage return and U+0085 are control characters in Unicode, so the separator
    // categories below would miss them.
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x20 || codePoint == 0x85) {
        return true;
    }
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

bool IsLetterOrMark(char32_t codePoint) {
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    // Relies on utf8proc numbering its letter categories (LU to LO) and mark categories (MN to ME)
    // in one unbroken run.
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_ME;
}

std::string TrimStart(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Unit unit = NextUnit(text, pos);
        // An invalid byte counts as content and ends the trimming.
        if (unit.codePoint < 0 || !IsWhiteSpace(static_cast<char32_t>(unit.codePoint))) {
            break;
        }
        pos += unit.bytes.size();
    }
    return std::string(text.substr(pos));
}

std::string TrimEnd(std::string_view text) {
    // Walks forward, as units are decoded from their first byte, and remembers the end of the last
    // one that is not white space. For "a  b  " keep goes from 1 to 4; a text of white space alone
    // leaves it at 0 and gives an empty string.
    std::size_t keep = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Unit unit = NextUnit(text, pos);
        pos += unit.bytes.size();
        if (unit.codePoint < 0 || !IsWhiteSpace(static_cast<char32_t>(unit.codePoint))) {
            keep = pos;
        }
    }
    return std::string(text.substr(0, keep));
}

std::string Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

}  // namespace engine::utf8
