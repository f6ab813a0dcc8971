// Audio: sound effects and music tracks by name, each with a mute switch.
//
//   engine::Audio::Get().PlaySound("Click");
//   engine::Audio::Get().SetMusicMuted(true);
//
// The base class is silent: it keeps the mute switches and a record of what
// was asked to play, so headless runs and tests behave like the real thing.
// The front end installs a subclass that makes noise and must outlive its
// use. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    static Audio& Get();
    // Installs the player used from now on; nullptr restores the silent one.
    static void Set(Audio* audio);

    // A muted sound is not played (and not recorded).
    void PlaySound(std::string_view name);
    // Starts a looping track, replacing the current one; muted music keeps its
    // track name so unmuting resumes it.
    void PlayMusic(std::string_view name);
    void StopMusic();

    void SetSoundMuted(bool muted) { m_soundMuted = muted; }
    bool SoundMuted() const { return m_soundMuted; }
    void SetMusicMuted(bool muted);
    bool MusicMuted() const { return m_musicMuted; }
    const std::string& CurrentMusic() const { return m_music; }

    // What was played, oldest first (tests read it).
    const std::vector<std::string>& PlayedSounds() const { return m_played; }
    void ClearPlayedSounds() { m_played.clear(); }

protected:
    virtual void StartSound(std::string_view) {}
    virtual void StartMusic(std::string_view) {}
    virtual void HaltMusic() {}

private:
    bool m_soundMuted = false;
    bool m_musicMuted = false;
    std::string m_music;
    std::vector<std::string> m_played;
};

}  // namespace engine
