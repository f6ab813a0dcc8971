#include "engine/ui/Audio.h"

#include "engine/core/Context.h"

namespace engine {

namespace {

// The front end's player: installed for the program's run, kept by Reset.
struct InstalledAudio {
    Audio* audio = nullptr;
};

InstalledAudio& Installed() {
    return Context::Current().Get<InstalledAudio>(Context::Lifetime::Program);
}

}  // namespace

Audio& Audio::Get() {
    Audio* installed = Installed().audio;
    // The silent one is game state: what it recorded goes with Reset.
    return installed ? *installed : Context::Current().Get<Audio>();
}

void Audio::Set(Audio* audio) {
    Installed().audio = audio;
}

void Audio::PlaySound(std::string_view name) {
    if (m_soundMuted)
        return;
    constexpr std::size_t kKept = 256;
    if (m_played.size() >= kKept)
        m_played.erase(m_played.begin());
    m_played.emplace_back(name);
    StartSound(name);
}

void Audio::PlayMusic(std::string_view name) {
    // Stored even while muted, because SetMusicMuted(false) restarts whatever track name it finds
    // here.
    m_music = std::string(name);
    if (!m_musicMuted)
        StartMusic(name);
}

void Audio::StopMusic() {
    m_music.clear();
    HaltMusic();
}

void Audio::SetMusicMuted(bool muted) {
    if (muted == m_musicMuted)
        return;
    m_musicMuted = muted;
    if (muted) {
        HaltMusic();
    } else if (!m_music.empty()) {
        StartMusic(m_music);
    }
}

}  // namespace engine
