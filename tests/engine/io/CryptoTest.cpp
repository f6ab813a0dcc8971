/*
 * Checks key derivation, AES in CBC mode, MD5, Base64 and UTF-16 conversion against published test
 * vectors, along with their handling of malformed input. The vectors are written as hex: FromHex
 * turns them into bytes for the call and ToHex turns results back into text, so a mismatch prints
 * readably. Where a function has an inverse, the result is also sent back through it. Functions
 * that can fail return an optional, which the tests check before using the value.
 */
#include "engine/io/Crypto.h"
#include "engine/io/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Reads two digits at a time, so "41" becomes 4 * 16 + 1 = 65. A single digit left at the end is
// dropped.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

std::string ToHex(ByteView bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        // High half first, in lower case: 0xC6 gives 'c' from the shift and '6' from the mask.
        // Expected strings must be lower case to match.
        out += {kHex[b >> 4], kHex[b & 15]};
    }
    return out;
}

// RFC 6070 (the 16777216-iteration case is left out for time).
TEST(Crypto, Pbkdf2HmacSha1MatchesRfc6070) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        std::string expected;
    };
    using namespace std::string_literals;
    // SHA-1 yields 20 bytes, so the 25-byte case needs a second output block, cut short, and the
    // 16-byte case cuts the first. The s suffix keeps the embedded zero bytes, which a plain
    // literal would end at.
    const std::vector<Case> cases = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(crypto::Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations,
                                               c.length)),
                  c.expected)
            << c.password << " x" << c.iterations;
    }
    // Zero iterations is refused with an empty result.
    EXPECT_TRUE(crypto::Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 16).empty());
}

// FIPS-197 appendix C: one block under an all-zero IV is the bare cipher.
TEST(Crypto, AesCbcMatchesFips197ForEveryKeySize) {
    const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    const Bytes iv(16, 0);
    // The key's length selects the variant: 16, 24 or 32 bytes for AES-128, AES-192 and AES-256.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& [key, expected] : cases) {
        const auto sealed = crypto::AesCbcEncrypt(plain, FromHex(key), iv);
        ASSERT_TRUE(sealed.has_value());
        // PKCS#7 pads even when the text already fills its blocks, so 16 bytes become 32. The
        // published vector covers only the first block.
        ASSERT_EQ(sealed->size(), 32u) << "one block of PKCS#7 padding follows";
        EXPECT_EQ(ToHex(ByteView(*sealed).first(16)), expected) << key;
        EXPECT_EQ(crypto::AesCbcDecrypt(*sealed, FromHex(key), iv), plain);
    }
}

// NIST SP 800-38A F.2: four chained blocks.
TEST(Crypto, AesCbcChainsBlocksAsNistSp80038a) {
    // 64 bytes, so that three of the four blocks depend on the ciphertext before them. A chaining
    // mistake would show from the second block on.
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& [key, expected] : cases) {
        const auto sealed = crypto::AesCbcEncrypt(plain, FromHex(key), iv);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(ToHex(ByteView(*sealed).first(64)), expected);
        EXPECT_EQ(crypto::AesCbcDecrypt(*sealed, FromHex(key), iv), plain);
    }
}

TEST(Crypto, AesRefusesBadSizesAndDamagedInput) {
    const Bytes key(16, 7);
    const Bytes iv(16, 1);
    // A key of 15 bytes and an IV of 8 are both refused; the IV has to be one block of 16 bytes.
    EXPECT_FALSE(crypto::AesCbcEncrypt(AsBytes("x"), Bytes(15, 0), iv));
    EXPECT_FALSE(crypto::AesCbcEncrypt(AsBytes("x"), key, Bytes(8, 0)));
    auto sealed = crypto::AesCbcEncrypt(AsBytes("secret text"), key, iv);
    ASSERT_TRUE(sealed);
    // Ciphertext must be a whole number of blocks and, because padding is always added, at least
    // one.
    EXPECT_FALSE(crypto::AesCbcDecrypt(ByteView(*sealed).first(15), key, iv));
    EXPECT_FALSE(crypto::AesCbcDecrypt({}, key, iv));
    // Flipping the last byte breaks the padding of the final block.
    sealed->back() ^= 0x5A;
    const auto damaged = crypto::AesCbcDecrypt(*sealed, key, iv);
    // Changing one ciphertext byte scrambles its whole block, and the scrambled bytes can by
    // chance end in valid padding. So either a refusal or a different text is accepted.
    EXPECT_TRUE(!damaged || AsText(*damaged) != "secret text");
    // Empty text still gets a full block of padding.
    EXPECT_EQ(crypto::AesCbcEncrypt({}, key, iv)->size(), 16u);
}

TEST(Crypto, Md5MatchesRfc1321Suite) {
    // The 62-character text leaves no room in its 64-byte block for MD5's end marker and 8-byte
    // length, so these spill into a second block. The 80-character text is longer than a block by
    // itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(crypto::Md5Hex(text), digest) << text;
    }
}

TEST(Encoding, Base64MatchesRfc4648) {
    // The lengths cover each remainder of three: one byte over ends in "==", two in "=", none
    // without padding. For "f", 01100110 splits into 25 and 32, which are 'Z' and 'g'.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(encoding::Base64Encode(AsBytes(plain)), encoded);
        const auto decoded = encoding::Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(AsText(*decoded), plain);
    }
    const Bytes all = [] {
        Bytes b;
        // The counter is an int because an 8-bit one would wrap before reaching 256 and loop
        // forever.
        for (int i = 0; i < 256; ++i)
            b.push_back(static_cast<std::uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(encoding::Base64Decode(encoding::Base64Encode(all)), all);
}

TEST(Encoding, Base64RejectsMalformedText) {
    // In turn: missing padding, a foreign character, padding in the middle, padding in front, two
    // joined texts, a space, a line break, too much padding, and the URL alphabet's '-' and '_'.
    for (const std::string bad :
         {"Zm9", "Zm9v!", "Zg=a", "=Zg=", "Zg==Zm8=", "Zm 9v", "Zm9v\n", "Z===", "Zm-_"}) {
        EXPECT_FALSE(encoding::Base64Decode(bad)) << bad;
    }
}

TEST(Encoding, Utf16LittleEndianRoundTrip) {
    const std::string text = "AÆ€𝄞";
    const Bytes utf16 = encoding::Utf8ToUtf16Le(text);
    // The last character, U+1D11E, lies beyond 16 bits and becomes a surrogate pair. Less 0x10000
    // it is 0xD11E; the top ten bits give D834 and the low ten DD1E, each stored low byte first.
    EXPECT_EQ(ToHex(utf16), "4100c600ac2034d81edd");
    EXPECT_EQ(encoding::Utf16LeToUtf8(utf16), text);
    EXPECT_FALSE(encoding::Utf16LeToUtf8(FromHex("4100c6")));    // odd byte count
    EXPECT_FALSE(encoding::Utf16LeToUtf8(FromHex("00dc4100")));  // lone low surrogate
    EXPECT_FALSE(encoding::Utf16LeToUtf8(FromHex("34d84100")));  // high without low
    EXPECT_FALSE(encoding::Utf16LeToUtf8(FromHex("34d8")));      // cut off after high
    // Empty input is valid and gives empty text, unlike the failures above.
    EXPECT_EQ(encoding::Utf16LeToUtf8({}), "");
}

}  // namespace
}  // namespace engine
