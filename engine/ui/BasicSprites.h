// BasicSprites: the engine's own white, tintable sprites that effects are
// made of: "white" (a square), "circle", "soft_dot" (the particle default),
// "sparkle" and "trail" (a strip that fades at both long edges). A game adds
// its art beside them in the same catalog.
//
//   engine::SpriteCatalog catalog;    // comes with the basic sprites
//   int dot = catalog.Find("soft_dot");
//
// Main thread only, like the catalog.
#pragma once

namespace engine {

class SpriteCatalog;

void RegisterBasicSprites(SpriteCatalog& catalog);

}  // namespace engine
