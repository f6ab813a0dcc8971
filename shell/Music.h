// The music switch of the settings popup: stored in the protected preference
// store as "music_enabled" (on by default); applying it starts the current
// track again or stops it.
//
//   Music::SetEnabled(false, true);   // silent now and after a restart
//   Music::Apply();                   // at start-up
//
// Main thread only.
#pragma once

class Music {
public:
    static constexpr const char* PrefKey = "music_enabled";

    static bool IsEnabled();
    static void SetEnabled(bool on, bool apply);
    // Mutes or unmutes the music player as stored.
    static void Apply();
};
