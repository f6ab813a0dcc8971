/*
 * Plays ready-made samples through one SDL_mixer device. The constructor opens the device and has
 * every catalog entry synthesised into one of two maps; the start methods then look a name up and
 * hand its chunk to a channel. Without a device m_open stays false, and the start methods,
 * HaltMusic and the destructor do nothing.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/ui/SoundCatalog.h"

namespace engine {

namespace {

constexpr int kRate = 44100;

}  // namespace

SdlAudio::SdlAudio(bool openDevice) {
    if (!openDevice)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::debug("audio: no audio subsystem ({}); sound stays silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        spdlog::debug("audio: no audio device ({}); sound stays silent", Mix_GetError());
        // Undone here because the destructor returns early while m_open is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    Mix_AllocateChannels(16);
    // Keeps channel 0, the music's, out of the free channels that -1 picks from for sounds.
    Mix_ReserveChannels(1);
    const SoundCatalog& catalog = SoundCatalog::Instance();
    for (const SoundDef& def : catalog.Sounds())
        Prepare(m_sounds, def.name, def.synthesize(kRate));
    for (const SoundDef& def : catalog.Music())
        Prepare(m_music, def.name, def.synthesize(kRate));
}

SdlAudio::~SdlAudio() {
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    for (auto* set : {&m_sounds, &m_music}) {
        for (auto& [name, sample] : *set)
            Mix_FreeChunk(sample.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Prepare(std::map<std::string, Sample, std::less<>>& into, std::string_view name,
                       std::vector<std::int16_t> pcm) {
    Sample& sample = into[std::string(name)];
    // The samples settle in the map first: Mix_QuickLoad_RAW keeps a pointer to them and copies
    // nothing, so pcm must stay unchanged while the chunk lives.
    sample.pcm = std::move(pcm);
    auto* bytes = reinterpret_cast<Uint8*>(sample.pcm.data());
    sample.chunk =
        Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(sample.pcm.size() * sizeof(std::int16_t)));
}

void SdlAudio::StartSound(std::string_view name) {
    if (!m_open)
        return;
    auto found = m_sounds.find(name);
    if (found == m_sounds.end() || !found->second.chunk) {
        spdlog::debug("audio: no sound named {}", name);
        return;
    }
    Mix_PlayChannel(-1, found->second.chunk, 0);
}

void SdlAudio::StartMusic(std::string_view name) {
    if (!m_open)
        return;
    auto found = m_music.find(name);
    if (found == m_music.end() || !found->second.chunk) {
        spdlog::debug("audio: no music named {}", name);
        return;
    }
    Mix_Volume(kMusicChannel, MIX_MAX_VOLUME / 2);
    // -1 repeats the track until it is halted; a new track on this one channel replaces the old.
    Mix_PlayChannel(kMusicChannel, found->second.chunk, -1);
}

void SdlAudio::HaltMusic() {
    if (m_open)
        Mix_HaltChannel(kMusicChannel);
}

}  // namespace engine
