// BuiltinArt: the game's sprites, painted procedurally (soft gradients,
// rounded shapes, glossy buttons), registered by name in the SpriteCatalog.
//
//   engine::RegisterBuiltinArt(engine::SpriteCatalog::Instance());
//   int coin = engine::SpriteCatalog::Instance().Find("coin");
//
// Registration is idempotent; the catalog owns the painters. Main thread only.
#pragma once

#include "engine/ui/SpriteCatalog.h"

namespace engine {

void RegisterBuiltinArt(SpriteCatalog& catalog);

}  // namespace engine
