/*
 * Converts words between UTF-8 and code-point strings and normalises them for comparison. The
 * character case functions and the UTF-8 conversions go through engine::utf8, and the string case
 * functions apply the character ones in turn. Accent folding uses utf8proc decompositions.
 */
#include "tools/levels/Text.h"

#include <algorithm>

#include <utf8proc.h>

#include "engine/io/Utf8.h"

namespace wordtool::levels {

std::optional<std::u32string> Decode(std::string_view text) {
    // The validity check comes first so that bad input ends as an empty optional and is not
    // decoded.
    if (!engine::utf8::IsValid(text)) {
        return std::nullopt;
    }
    return engine::utf8::Decode(text);
}

std::string Encode(std::u32string_view text) {
    return engine::utf8::Encode(text);
}

char32_t ToLower(char32_t c) {
    return engine::utf8::ToLower(c);
}

char32_t ToUpper(char32_t c) {
    return engine::utf8::ToUpper(c);
}

std::u32string ToLower(std::u32string_view text) {
    std::u32string out(text);
    for (auto& c : out) {
        // The char32_t overload maps one code point to one, so the length and all letter positions
        // stay the same.
        c = ToLower(c);
    }
    return out;
}

std::u32string ToUpper(std::u32string_view text) {
    std::u32string out(text);
    for (auto& c : out) {
        c = ToUpper(c);
    }
    return out;
}

std::u32string FoldAccents(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text) {
        // Unicode gives these ligatures no decomposition, so they are spelt out by hand; continue
        // moves on to the next character.
        switch (c) {
            case U'œ':
                out += U"oe";
                continue;
            case U'Œ':
                out += U"OE";
                continue;
            case U'æ':
                out += U"ae";
                continue;
            case U'Æ':
                out += U"AE";
                continue;
            default:
                break;
        }
        utf8proc_int32_t parts[8];
        int last = 0;
        const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 8,
                                               UTF8PROC_DECOMPOSE, &last);
        // An error or a result too long for the buffer keeps the character unchanged.
        if (n <= 0 || n > 8) {
            out.push_back(c);
            continue;
        }
        for (utf8proc_ssize_t i = 0; i < n; ++i) {
            const auto* props = utf8proc_get_property(parts[i]);
            // É decomposes into E and a combining acute of category Mn; dropping the mark leaves
            // E.
            if (props->category != UTF8PROC_CATEGORY_MN) {
                out.push_back(static_cast<char32_t>(parts[i]));
            }
        }
    }
    return out;
}

std::u32string Signature(std::u32string_view text) {
    std::u32string out(text);
    // Repeated letters stay, so "ball" gives "abll" and differs from "abl".
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace wordtool::levels
