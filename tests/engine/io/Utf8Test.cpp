/*
 * Checks that text functions work on whole characters of UTF-8 strings, although the strings are
 * stored as bytes. Tables of Danish, German, French and Swedish words cover counting, slicing and
 * case mapping. Later tests feed malformed bytes: functions that return text keep them, while
 * decoding replaces them, so only valid text survives a round trip unchanged.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::utf8 {
namespace {

TEST(Utf8, CountsAndIndexesCharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t length;
        std::string second;
    };
    // 𝄞 takes four bytes and lies outside the 16-bit range, so "𝄞x" tells a count of characters
    // (2) from one of bytes (5) or UTF-16 units (3). The empty text has no second character, and
    // CharAt gives "".
    const std::vector<Case> cases = {
        {"ÆBLE", 4, "B"}, {"blåbær", 6, "l"}, {"ØL", 2, "L"},   {"Straße", 6, "t"},
        {"ÉTÉ", 3, "T"},  {"", 0, ""},        {"ÅÄÖÜ", 4, "Ä"}, {"𝄞x", 2, "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Length(c.text), c.length) << c.text;
        EXPECT_EQ(CharAt(c.text, 1), c.second) << c.text;
        EXPECT_EQ(Split(c.text).size(), c.length) << c.text;
    }
    EXPECT_EQ(CharAt("ÆBLE", 0), "Æ");
    // Index 4 is one past the last character: the answer is empty, not an error.
    EXPECT_EQ(CharAt("ÆBLE", 4), "");
    EXPECT_EQ(Split("blåbær"), (std::vector<std::string>{"b", "l", "å", "b", "æ", "r"}));
}

TEST(Utf8, SubstrTakesCharacterRanges) {
    EXPECT_EQ(Substr("blåbær", 2, 3), "åbæ");
    EXPECT_EQ(Substr("blåbær", 4), "ær");
    // Only one character is left from index 5, so the count of 10 is cut to 1. A start at or past
    // the end gives "".
    EXPECT_EQ(Substr("blåbær", 5, 10), "r");
    EXPECT_EQ(Substr("blåbær", 6, 1), "");
    EXPECT_EQ(Substr("blåbær", 60, 1), "");
    EXPECT_EQ(Substr("ÆØÅ", 0, 0), "");
}

TEST(Utf8, CaseMapsOneCharacterToOne) {
    struct Case {
        std::string lower;
        std::string upper;
    };
    const std::vector<Case> cases = {
        {"æble", "ÆBLE"}, {"ø", "Ø"},     {"blåbær", "BLÅBÆR"},
        {"äöü", "ÄÖÜ"},   {"été", "ÉTÉ"}, {"kaffe", "KAFFE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpper(c.lower), c.upper);
        EXPECT_EQ(ToLower(c.upper), c.lower);
        EXPECT_EQ(Length(ToUpper(c.lower)), Length(c.lower));
    }
    // ß has no one-character capital in simple mapping: it stays, never "SS".
    EXPECT_EQ(ToUpper("straße"), "STRAßE");
    EXPECT_EQ(Length(ToUpper("straße")), 6u);
    // The capital ẞ does lower to ß, so this pair does not map back.
    EXPECT_EQ(ToLower("STRAẞE"), "straße");
    EXPECT_EQ(ToUpper(U'ø'), U'Ø');
}

TEST(Utf8, TrimsUnicodeWhiteSpaceOnly) {
    // U+00A0 and U+2003 take several bytes each, so trimming must compare characters, not bytes.
    EXPECT_EQ(Trim(" \t\u00A0ÆBLE\u2003\r\n"), "ÆBLE");
    EXPECT_EQ(Trim("  æ b  "), "æ b");
    EXPECT_EQ(TrimStart("  æ "), "æ ");
    EXPECT_EQ(TrimEnd("  æ "), "  æ");
    EXPECT_EQ(Trim(" \n "), "");
    EXPECT_EQ(Trim(""), "");
}

TEST(Utf8, InvalidBytesCountAsCharactersAndSurvive) {
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    const std::string broken =
        "a\xFF"
        "b\xC3";  // stray byte and a cut-off Ã
    EXPECT_FALSE(IsValid(broken));
    EXPECT_TRUE(IsValid("ÆØÅ"));
    EXPECT_FALSE(IsValid("\xC0\xAF"));      // overlong '/'
    EXPECT_FALSE(IsValid("\xED\xA0\x80"));  // a UTF-16 surrogate
    EXPECT_EQ(Length(broken), 4u);
    EXPECT_EQ(CharAt(broken, 1), "\xFF");
    EXPECT_EQ(ToUpper(broken),
              "A\xFF"
              "B\xC3");
    // One U+FFFD stands for each bad byte, which keeps the length at 4 but loses the byte itself.
    EXPECT_EQ(Decode(broken), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
    EXPECT_EQ(Trim("\xFF "), "\xFF");
}

TEST(Utf8, EncodeDecodeRoundTrip) {
    const std::string text = "Æblegrød 𝄞 ß";
    EXPECT_EQ(Encode(Decode(text)), text);
    // A lone surrogate cannot be encoded, so U+FFFD is written instead.
    EXPECT_EQ(Encode(char32_t{0xD800}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine::utf8
