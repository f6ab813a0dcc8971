/*
 * Registers the game's art in a fresh catalog, renders a list of sprites at half size and requires
 * more than 5 % of the pixels to be painted, which catches a drawing function that leaves its
 * pixmap blank.
 */
#include <gtest/gtest.h>

#include "art/GameArt.h"
#include "engine/ui/SpriteCatalog.h"

namespace {

// Share of the pixmap's pixels with any coverage.
float Covered(const engine::Pixmap& p) {
    int covered = 0;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            // The top byte is the alpha, so a faint edge pixel counts as much as a solid one.
            covered += (p.At(x, y) >> 24) > 0;
        }
    }
    return static_cast<float>(covered) / static_cast<float>(p.Width() * p.Height());
}

TEST(GameArtTest, EverySpritePaintsSomethingAtHalfItsNaturalSize) {
    engine::SpriteCatalog catalog;
    GameArt::Register(catalog);
    for (const char* name :
         {"cell_normal", "cell_silver", "cell_gold", "stub_0_white", "ring_gold_fill", "coin",
          "gold_flower", "golden_finger", "icon_hint", "icon_shuffle", "button_green", "panel",
          "vignette", "wheel_bg", "arrow_right", "pointer"}) {
        int id = catalog.Find(name);
        // Stops here because a negative id cannot be used to index the catalog below.
        ASSERT_GE(id, 0) << name;
        const engine::SpriteDef& def = catalog.At(id);
        engine::Pixmap p = catalog.Render(id, static_cast<int>(def.width / 2),
                                          static_cast<int>(def.height / 2), 0.5f);
        EXPECT_GT(Covered(p), 0.05f) << name;
    }
}

}  // namespace
