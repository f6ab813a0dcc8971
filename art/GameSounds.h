// The game's sound effects and music, synthesised from the engine's sound kit
// (nothing to download or ship) and added to the engine's sound catalog:
// effects "Button", "Match", "Error", "Coin", "Pop", "Whoosh", "Reward",
// "Select", "Hint", "Shuffle", "Flower", "Complete"; music "Main" (the calm
// loop) and "Play".
//
//   GameSounds::Register(engine::SoundCatalog::Instance());
//   engine::Audio::Get().PlaySound(GameSounds::kButton);
//
// Idempotent; only closures are stored, samples are made when the player
// prepares them. Main thread only.
#pragma once

#include <string_view>

#include "engine/ui/SoundCatalog.h"

class GameSounds {
public:
    // What every button of the game plays when clicked.
    static constexpr std::string_view kButton = "Button";

    static void Register(engine::SoundCatalog& catalog);
};
