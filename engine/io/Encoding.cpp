/*
 * Converts bytes to and from Base64, and text between UTF-8 and little-endian UTF-16. The Base64
 * pair shares one alphabet, from which the decode table is built at compile time. Both decoders
 * are strict and return nullopt for malformed input instead of skipping it.
 */
#include "engine/io/Encoding.h"

#include "engine/io/Utf8.h"

#include <array>

namespace engine::encoding {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        // Zero is a real value, that of 'A', so characters outside the alphabet need -1.
        entry = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

// Low byte first. The unit must fit in 16 bits, since higher bits are cut off.
void PushUnit(Bytes& out, std::uint32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// The value of one quartet position, -1 for a bad character; pad positions
// count as zero bits.
int Sextet(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise give a negative
    // index.
    return kDecode[static_cast<unsigned char>(c)];
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += {kAlphabet[(n >> 18) & 63], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63],
                kAlphabet[n & 63]};
    }
    const std::size_t rest = bytes.size() - i;
    // One left-over byte fills two characters: 0x4D gives 19 and 16, so "TQ==".
    if (rest == 1) {
        const std::uint32_t n = bytes[i] << 16;
        out += {kAlphabet[(n >> 18) & 63], kAlphabet[(n >> 12) & 63], '=', '='};
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out +=
            {kAlphabet[(n >> 18) & 63], kAlphabet[(n >> 12) & 63], kAlphabet[(n >> 6) & 63], '='};
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only at the end of the last quartet. Any other '=' goes through Sextet,
        // which returns -1, and the text is refused.
        const int pad =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool padded = k >= 4 - static_cast<std::size_t>(pad);
            const int v = padded ? 0 : Sextet(text[i + k]);
            if (v < 0) {
                return std::nullopt;
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // For "TQ==" n is 0x4D0000 and pad is 2, so only 0x4D is written.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2)
            out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
        if (pad < 1)
            out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    }
    return out;
}

Bytes Utf8ToUtf16Le(std::string_view text) {
    Bytes out;
    out.reserve(text.size() * 2);
    for (const char32_t cp : utf8::Decode(text)) {
        if (cp < 0x10000) {
            PushUnit(out, cp);
        } else {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper bits give 0xD83D and lower ten bits 0xDE00.
            const std::uint32_t v = cp - 0x10000;
            PushUnit(out, 0xD800 + (v >> 10));
            PushUnit(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(ByteView bytes) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::u32string codePoints;
    codePoints.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t unit = bytes[i] | (bytes[i + 1] << 8);
        // A low surrogate is valid only after a high one, and that case consumes it below, so
        // meeting one here is an error.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            codePoints.push_back(unit);
            continue;
        }
        // A high surrogate needs two more bytes; text that ends after it is refused.
        if (i + 3 >= bytes.size()) {
            return std::nullopt;
        }
        const std::uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
        if (low < 0xDC00 || low > 0xDFFF) {
            return std::nullopt;
        }
        // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low surrogate just used; the loop's own step passes the high one.
        i += 2;
    }
    return utf8::Encode(codePoints);
}

}  // namespace engine::encoding
