// The fonts start SDL_ttf and stop it again, so FreeType does not outlive
// the last of them, and no earlier one stops it under a later one; their
// caches keep to their bounds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/sdl/SdlFonts.h"

namespace engine {
namespace {

TEST(SdlFonts, TheLastOneToGoStopsTheFontLibrary) {
    ASSERT_EQ(TTF_WasInit(), 0);
    std::optional<SdlFonts> first(std::in_place);
    {
        SdlFonts second;
        ASSERT_TRUE(second.Ok());
    }
    EXPECT_GT(TTF_WasInit(), 0);
    EXPECT_GT(first->Advance(U'W', 20.0f, false), 0.0f);
    first.reset();
    EXPECT_EQ(TTF_WasInit(), 0);
}

// Text that grows through many pixel sizes (a pop-in) leaves a glyph at every
// size: the white glyphs keep to their byte budget, only a few font sizes stay
// open, and a glyph let go renders the same when it is asked for again.
TEST(SdlFontsCache, TextAnimatedThroughManySizesKeepsTheCachesBounded) {
    SdlFonts fonts;
    ASSERT_TRUE(fonts.Ok());
    const SdlFonts::Glyph& first = fonts.GetGlyph(U'W', 40, false);
    const int width = first.width;
    const int height = first.height;
    ASSERT_GT(width, 0);
    constexpr int kLargest = 300;
    for (int size = 8; size <= kLargest; ++size) {
        for (const char32_t c : std::u32string(U"WORDGAME")) {
            fonts.GetGlyph(c, size, size % 2 == 0);
        }
        // At most one glyph beyond the budget: the one that found it full.
        ASSERT_LE(fonts.CachedGlyphBytes(), SdlFonts::kGlyphBytes + kLargest * kLargest * 8u);
        ASSERT_LE(fonts.OpenSizes(), SdlFonts::kMaxFonts);
    }
    const SdlFonts::Glyph& again = fonts.GetGlyph(U'W', 40, false);
    EXPECT_EQ(again.width, width);
    EXPECT_EQ(again.height, height);
}

}  // namespace
}  // namespace engine
