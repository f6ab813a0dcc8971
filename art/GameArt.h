// The game's sprites, painted procedurally at start-up (soft gradients,
// rounded shapes, glossy buttons) and added to the engine's sprite catalog
// under the names the screen files use: backgrounds, the board's cells and
// stubs, coins, flowers, fingers, icons, buttons, panels, ribbons, bars.
//
//   GameArt::Register(engine::SpriteCatalog::Instance());
//   int coin = engine::SpriteCatalog::Instance().Find("coin");
//
// Idempotent; the catalog owns the painters. Main thread only.
#pragma once

#include "engine/ui/SpriteCatalog.h"

class GameArt {
public:
    static void Register(engine::SpriteCatalog& catalog);
};
