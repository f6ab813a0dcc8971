/*
 * Applies the mute rules and keeps a bounded record of sounds, then passes what is left to the
 * virtual Start and Halt hooks, which do nothing until a subclass overrides them.
 */
#include "engine/ui/Audio.h"

namespace engine {

namespace {

Audio& Silent() {
    static Audio silent;
    return silent;
}

Audio* g_audio = nullptr;

}  // namespace

Audio& Audio::Get() {
    return g_audio ? *g_audio : Silent();
}

void Audio::Set(Audio* audio) {
    g_audio = audio;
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
