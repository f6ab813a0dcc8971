/*
 * Splits form text into pairs first and decodes each half afterwards, so an escaped "&" or "="
 * stays part of a name or value. Decode turns escapes into bytes and then checks the whole result
 * as UTF-8, since one character may be spread over several escapes. A failure in either half makes
 * Parse return nothing.
 */
#include "server/FormCodec.h"

namespace FormCodec {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that
// cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 would pass
    // U+10FFFF, so both get 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Reads `length` bytes from `at` without a bounds check, so IsUtf8 tests the remaining size first.
bool ValidSequence(std::string_view s, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return false;
        }
    }
    const unsigned char lead = byte(0);
    if (length == 3) {
        // No overlong forms and no UTF-16 surrogates.
        return !(lead == 0xE0 && byte(1) < 0xA0) && !(lead == 0xED && byte(1) > 0x9F);
    }
    if (length == 4) {
        // F0 80 80 80 would be an overlong form, and F4 90 80 80 would be U+110000, one past the
        // last code point.
        return !(lead == 0xF0 && byte(1) < 0x90) && !(lead == 0xF4 && byte(1) > 0x8F);
    }
    return true;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size() || !ValidSequence(text, i, length)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must exist: "%4" has size 2, and 0 + 2 >= 2 refuses it.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "%2B" gives 2 * 16 + 11 = 43, a literal "+"; the output is not scanned again, so it
            // does not become a space.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    if (!IsUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

std::optional<Fields> Parse(std::string_view text) {
    Fields fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view pair = text.substr(start, end - start);
        // Empty pairs are skipped, so "a=1&&b=2&" gives two fields, and empty text gives an empty
        // map rather than a failure.
        if (!pair.empty()) {
            // Only the first "=" separates, so "a=b=c" has the value "b=c"; a pair without one
            // gets an empty value.
            const std::size_t eq = pair.find('=');
            auto name = Decode(pair.substr(0, eq));
            auto value =
                Decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
            if (!name || !value || name->empty() ||
                !fields.emplace(std::move(*name), std::move(*value)).second) {
                return std::nullopt;
            }
        }
        start = end + 1;
    }
    return fields;
}

std::string Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '_' || b == '.' || b == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xF]);
        }
    }
    return out;
}

}  // namespace FormCodec
