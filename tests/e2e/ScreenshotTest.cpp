// The widget gallery renders headless (no display at all) into a PNG that
// shows the real picture, not a blank or a debug view.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/e2e/Process.h"
#include "tests/engine/io/TempDir.h"

namespace {

using namespace std::chrono_literals;

TEST(ScreenshotTest, GalleryRendersHeadlessIntoAPng) {
    engine::testing::TempDir data;
    auto png = std::filesystem::temp_directory_path() /
               ("wordgame-gallery-" + std::to_string(::getpid()) + ".png");
    e2e::Result run =
        e2e::Run({std::string(WORDGAME_BIN_DIR) + "/wordgame", "--headless", "--scene", "gallery",
                  "--screenshot", png.string(), "--frames", "30"},
                 {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=" + data.Path().string()},
                 e2e::kHangDeadline);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x];
    };
    std::set<Uint32> colours;
    for (int y = 0; y < image->h; y += 7) {
        for (int x = 0; x < image->w; x += 7) {
            colours.insert(pixel(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_GT(colours.size(), 2000u) << "a flat or nearly empty picture";
    // The popup card at the bottom is bright cream; the sky above it is dark blue.
    Uint32 card = pixel(360, 1240), sky = pixel(360, 10);
    EXPECT_GT((card >> 16) & 0xFF, 200u);
    EXPECT_LT((sky >> 16) & 0xFF, 120u);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);
    SDL_FreeSurface(image);
    std::filesystem::remove(png);
}

}  // namespace
