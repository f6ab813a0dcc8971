// The sound-effect switch of the settings popup: stored in the protected
// preference store as "sound_enabled" (on by default) and applied to the
// sound-effect player at once.
//
//   Sound::SetEnabled(false);   // muted now and after a restart
//   Sound::Apply();             // at start-up
//
// Main thread only.
#pragma once

class Sound {
public:
    static constexpr const char* PrefKey = "sound_enabled";

    static bool IsEnabled();
    static void SetEnabled(bool on);
    // Mutes or unmutes the player as stored.
    static void Apply();
};
