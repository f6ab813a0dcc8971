// The fonts start SDL_ttf and stop it again, so FreeType does not outlive
// the last of them, and no earlier one stops it under a later one.
#include <gtest/gtest.h>

#include <optional>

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

}  // namespace
}  // namespace engine
