/*
 * Pins down how text becomes positioned glyphs: colour markup is split into runs, UTF-8 is decoded
 * to code points, and Build places the glyphs according to the style's box, alignment and wrap
 * setting. Expected positions are plain arithmetic on the fixed letter width, so no real font is
 * needed.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// These tests run on the fallback metrics: every letter 0.6 em wide.
TEST(TextLayoutTest, ColorMarkupSplitsRunsAndKeepsMalformedTagsAsText) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::u32string, bool>> runs;  // text, coloured
    };
    // A colour name instead of hex digits is not a tag, and its closing tag then stays as text
    // too. A tag left open colours everything to the end.
    const Case cases[] = {
        {"plain", {{U"plain", false}}},
        {"a<color=#ff0000>b</color>c", {{U"a", false}, {U"b", true}, {U"c", false}}},
        {"<color=#00ff00>x<color=#0000ff>y</color>z</color>",
         {{U"x", true}, {U"y", true}, {U"z", true}}},
        {"<color=red>x</color>", {{U"<color=red>x</color>", false}}},
        {"<color=#ff0000>open", {{U"open", true}}},
    };
    for (const Case& c : cases) {
        auto runs = ParseColorMarkup(c.text, Color::White(), true);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].color != Color::White(), c.runs[i].second) << c.text;
        }
    }
    auto nested =
        ParseColorMarkup("<color=#00ff00>x<color=#0000ff>y</color>z</color>", Color::White(), true);
    // The table only tells coloured from white, so the exact colours are checked here: closing the
    // inner blue tag returns to the outer green.
    EXPECT_EQ(nested[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(nested[2].color, (Color{0, 1, 0, 1}));
}

TEST(TextLayoutTest, CountsCharactersNotBytes) {
    TextStyle style;
    style.fontSize = 10;
    // The literal is split because a hex escape swallows every hex digit that follows, and B is
    // one. Five bytes give four glyphs.
    TextLayout layout = TextLayout::Build(style,
                                          "\xC3\x86"
                                          "BLE");  // ÆBLE
    EXPECT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[0].codepoint, U'\u00C6');
    // An invalid byte becomes one replacement character, and decoding goes on with the next byte.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("\xC3\x86\xE2\x9C\xA8")), "\xC3\x86\xE2\x9C\xA8");
}

TEST(TextLayoutTest, AlignsWithinTheBoxAndWraps) {
    TextStyle style;
    style.fontSize = 10;  // 6 units a letter
    style.boxWidth = 100;
    style.boxHeight = 50;
    style.hAlign = HAlign::Center;
    EXPECT_FLOAT_EQ(TextLayout::Build(style, "abcd").glyphs[0].x, (100 - 24) / 2.0f);
    style.hAlign = HAlign::Right;
    EXPECT_FLOAT_EQ(TextLayout::Build(style, "abcd").glyphs[0].x, 100 - 24);
    style.hAlign = HAlign::Left;
    style.wrap = true;
    style.boxWidth = 40;
    // Nine characters need 54 units and the box has 40, so the line breaks at the space and "e"
    // starts again at 0.
    TextLayout wrapped = TextLayout::Build(style, "abcd efgh");
    ASSERT_EQ(wrapped.glyphs.size(), 8u);  // the breaking space is dropped
    EXPECT_FLOAT_EQ(wrapped.glyphs[4].x, 0.0f);
    EXPECT_GT(wrapped.glyphs[4].baseline, wrapped.glyphs[0].baseline);
}

TEST(TextLayoutTest, AOneLineTextTooWideForItsBoxShrinksToFitIt) {
    TextStyle style;
    style.fontSize = 10;  // 6 units a letter
    style.boxWidth = 30;
    style.boxHeight = 20;
    const TextLayout fits = TextLayout::Build(style, "abcd");
    EXPECT_FLOAT_EQ(fits.fontSize, 10.0f);
    EXPECT_FLOAT_EQ(fits.width, 24.0f);

    // The scale is 30 / 60, which halves the size to 5.
    const TextLayout shrunk = TextLayout::Build(style, "abcdefghij");  // 60 at size 10
    EXPECT_LE(shrunk.width, 30.0f);
    EXPECT_NEAR(shrunk.fontSize, 5.0f, 0.01f);
    EXPECT_GE(shrunk.glyphs.front().x, 0.0f);

    // With wrap on the size is kept, even though this single word is wider than the box.
    style.wrap = true;
    EXPECT_FLOAT_EQ(TextLayout::Build(style, "abcdefghij").fontSize, 10.0f);
}

TEST(TextLayoutTest, PreferredWidthIgnoresMarkupAndWrap) {
    TextStyle style;
    style.fontSize = 10;
    style.wrap = true;
    style.boxWidth = 10;
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(style, "<color=#ffcc00>ab</color>cd"), 24.0f);
    // The widest line counts, 24 for "abcd", not the sum of both lines.
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth(style, "ab\nabcd"), 24.0f);
}

}  // namespace
}  // namespace engine
