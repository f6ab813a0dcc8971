// SoundCatalog: the named sound effects and music tracks the audio player may
// play, each with the procedure that synthesises its samples at any rate.
//
//   engine::SoundCatalog::Instance().AddSound("Click", [](int rate) { return Click(rate); });
//   for (const engine::SoundDef& def : engine::SoundCatalog::Instance().Sounds())
//       Load(def.name, def.synthesize(44100));
//
// Sounds and music are separate lists (a track may share a sound's name).
// The game adds its sounds once at start-up, before the front end's player
// prepares them; entries are never removed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Interleaved 16-bit stereo samples at `sampleRate` samples a second.
using SoundSynthesizer = std::function<std::vector<std::int16_t>(int sampleRate)>;

struct SoundDef {
    std::string name;
    SoundSynthesizer synthesize;
};

class SoundCatalog {
public:
    static SoundCatalog& Instance();

    // Adds a sound or music track, or replaces the one of that name.
    void AddSound(std::string name, SoundSynthesizer synthesize);
    void AddMusic(std::string name, SoundSynthesizer synthesize);

    // In the order they were first added.
    const std::vector<SoundDef>& Sounds() const { return m_sounds; }
    const std::vector<SoundDef>& Music() const { return m_music; }

    // The entry of that name, or nullptr.
    const SoundDef* FindSound(std::string_view name) const;
    const SoundDef* FindMusic(std::string_view name) const;

private:
    std::vector<SoundDef> m_sounds;
    std::vector<SoundDef> m_music;
};

}  // namespace engine
