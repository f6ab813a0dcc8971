// SoundSynth: the game's sound effects and music, synthesised at start-up
// as 16-bit stereo samples (nothing to download or ship).
//
//   std::vector<std::int16_t> pcm = engine::SynthesizeSound("Match", 44100);
//   auto names = engine::SynthesizedSoundNames();
//
// Pure functions; any thread may call them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// "Button", "Match", "Error", "Coin", "Pop", "Whoosh", "Reward", "Select",
// "Hint", "Shuffle", "Flower", "Complete".
const std::vector<std::string_view>& SynthesizedSoundNames();
// "Main" (calm loop) and "Play".
const std::vector<std::string_view>& SynthesizedMusicNames();

// Interleaved stereo samples; empty for an unknown name.
std::vector<std::int16_t> SynthesizeSound(std::string_view name, int sampleRate);
std::vector<std::int16_t> SynthesizeMusic(std::string_view name, int sampleRate);

}  // namespace engine
