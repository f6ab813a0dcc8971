// SdlAudio: the Audio player on SDL2_mixer, playing what the sound catalog
// holds (synthesised once, when the device opens).
//
//   engine::SoundCatalog::Instance().AddSound("Click", synthesize);  // first
//   engine::SdlAudio audio(true);         // opens the device if there is one
//   engine::Audio::Set(&audio);
//
// No audio device (CI, headless) is not an error: the player stays silent
// but keeps its mute switches and record. Owns the mixer while it lives.
// Main thread only.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Audio.h"

namespace engine {

class SdlAudio : public Audio {
public:
    // `openDevice` false (headless) never touches the audio subsystem.
    explicit SdlAudio(bool openDevice);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return m_open; }

protected:
    void StartSound(std::string_view name) override;
    void StartMusic(std::string_view name) override;
    void HaltMusic() override;

private:
    struct Sample {
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    void Prepare(std::map<std::string, Sample, std::less<>>& into, std::string_view name,
                 std::vector<std::int16_t> pcm);

    bool m_open = false;
    std::map<std::string, Sample, std::less<>> m_sounds;
    std::map<std::string, Sample, std::less<>> m_music;
    static constexpr int kMusicChannel = 0;
};

}  // namespace engine
