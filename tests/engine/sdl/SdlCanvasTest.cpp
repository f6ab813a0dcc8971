// Drawing what a damaged resource or a runaway animation produces: positions
// and sizes far beyond any screen, infinities and NaN. Nothing overflows an
// int, nothing asks for a texture the size of the numbers, and what reaches
// the screen is still drawn. Also built with the address and
// undefined-behaviour sanitizers by tests/asan/run.sh.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/SpriteCatalog.h"
#include "tests/puzzle/LogCapture.h"

namespace engine {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kWild[] = {1e30f, -1e30f, kInf, -kInf, kNaN, 3e9f, -3e9f, 2147483520.0f, 1e6f};

DrawItem Quad(int sprite, float x, float y, float w, float h, float angle = 0.0f) {
    DrawItem item;
    item.sprite = sprite;
    item.x = x, item.y = y, item.w = w, item.h = h;
    item.angle = angle;
    return item;
}

DrawItem Glyph(float x, float y, float angle, int pixelSize) {
    DrawItem item;
    item.x = x, item.y = y, item.w = x, item.h = y;
    item.angle = angle;
    item.codepoint = U'W';
    item.pixelSize = pixelSize;
    return item;
}

DrawVertex At(float x, float y) {
    DrawVertex vertex;
    vertex.x = x, vertex.y = y;
    return vertex;
}

// The software renderer draws into a surface, either straight (as headless)
// or through SDL (as a window's software fallback).
class DamagedDrawingTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        GameArt::Register(SpriteCatalog::Instance());
        m_surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr);
        m_fonts = std::make_unique<SdlFonts>();
        m_painter =
            std::make_unique<SdlCanvas>(m_renderer, *m_fonts, GetParam() ? m_surface : nullptr);
        m_painter->SetUnlimitedBudget(true);
    }

    void TearDown() override {
        m_painter.reset();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }

    // Twice, as sizes settle over two frames before they are painted exactly.
    void Draw(const DrawList& list) {
        for (int frame = 0; frame < 2; ++frame) {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            m_painter->Draw(list);
            SDL_RenderFlush(m_renderer);
        }
    }

    std::uint32_t Pixel(int x, int y) const {
        const auto* row =
            static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlFonts> m_fonts;
    std::unique_ptr<SdlCanvas> m_painter;
};

TEST_P(DamagedDrawingTest, WildCoordinatesAndSizesAreClampedOrSkipped) {
    const int sprite = SpriteCatalog::Instance().Find("panel");
    ASSERT_GE(sprite, 0);
    DrawList list;
    for (float a : kWild) {
        for (float b : {0.0f, 100.0f, a}) {
            for (float angle : {0.0f, 30.0f}) {
                for (int id : {-1, sprite}) {
                    list.AddQuad(Quad(id, a, b, 50, 50, angle));
                    list.AddQuad(Quad(id, b, 10, a, a, angle));
                    DrawItem part = Quad(id, 10, 10, 50, 50, angle);
                    part.u0 = a;
                    part.v1 = b;
                    list.AddQuad(part);
                }
                list.AddGlyph(Glyph(a, b, angle, 40));
            }
            list.AddPolyline({At(a, b), At(100, 100), At(b, a)}, 8);
            list.AddPolyline({At(10, 10), At(100, 100)}, a);
            list.AddMesh(sprite, {At(a, b), At(100, 0), At(0, a)}, {0, 1, 2});
            list.SetClip(a, b, a, a);
            list.AddQuad(Quad(-1, 0, 0, 100, 100));
            list.ClearClip();
        }
    }
    for (int size : {INT_MAX, SdlFonts::kMaxPixelSize + 1, -5}) {
        list.AddGlyph(Glyph(100, 100, 0, size));
    }
    EXPECT_NO_THROW(Draw(list));
}

TEST_P(DamagedDrawingTest, ARectangleReachingFarBeyondTheScreenStillCoversIt) {
    const int sprite = SpriteCatalog::Instance().Find("white");
    ASSERT_GE(sprite, 0);
    for (int id : {-1, sprite}) {
        DrawList list;
        DrawItem cover = Quad(id, -1e30f, -1e30f, 2e30f, 2e30f);
        cover.color = Color{1, 0, 0, 1};
        list.AddQuad(cover);
        Draw(list);
        EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0xFF0000u) << "sprite " << id;
        EXPECT_EQ(Pixel(0, kHeight - 1), 0xFF0000u) << "sprite " << id;
    }
}

// An animation that keeps changing a sprite's size and colour paints a new
// copy for each: the copies stay within their budget, and what is drawn
// rotated in a colour (from the plain copy, modulated) still lands.
TEST_P(DamagedDrawingTest, PaintedCopiesStayWithinTheirBudget) {
    const int panel = SpriteCatalog::Instance().Find("panel");
    const int white = SpriteCatalog::Instance().Find("white");
    ASSERT_GE(panel, 0);
    ASSERT_GE(white, 0);
    std::size_t most = 0;
    constexpr int kSteps = 60;
    for (int step = 0; step < kSteps; ++step) {
        DrawList list;
        DrawItem grown = Quad(step % 2 == 0 ? white : panel, 0, 0, 300.0f + step, 400.0f + step);
        grown.color = Color{1.0f, 1.0f - static_cast<float>(step) / kSteps, 1.0f, 1.0f};
        list.AddQuad(grown);
        Draw(list);
        most = std::max(most, m_painter->CachedBytes());
    }
    // Beyond the budget by one frame's copies at most: the plain and the tinted one.
    EXPECT_LE(most, SdlCanvas::kCacheBytes + 3 * 360 * 460 * 4u);
    EXPECT_GT(most, SdlCanvas::kCacheBytes / 2) << "the budget is used before anything goes";

    DrawList list;
    DrawItem turned = Quad(white, 100, 200, 160, 160, 30.0f);
    turned.color = Color{1, 0, 0, 1};
    list.AddQuad(turned);
    Draw(list);
    EXPECT_EQ(Pixel(180, 280), 0xFF0000u);
}

INSTANTIATE_TEST_SUITE_P(Targets, DamagedDrawingTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Direct" : "Renderer"; });

TEST(ScreenSize, SizesNoScreenHasAreRefusedBeforeAnythingIsAllocated) {
    for (const auto& [width, height] : {std::pair{200000, 240000}, std::pair{720, 20000}}) {
        LogCapture log;
        AppOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        EXPECT_EQ(SdlApp(options).Run(), 1);
        EXPECT_TRUE(log.Contains("larger than any screen")) << width << " x " << height;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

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
