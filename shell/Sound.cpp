/*
 * Keeps the sound switch as 1 or 0 in the preferences and mutes the player with its opposite.
 */
#include "shell/Sound.h"

#include "engine/ui/Audio.h"
#include "puzzle/ProtectedPrefs.h"

bool Sound::IsEnabled() {
    return ProtectedPrefs::Instance().GetInt(PrefKey, 1) != 0;
}

void Sound::SetEnabled(bool on) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.SetInt(PrefKey, on ? 1 : 0);
    prefs.Save();
    engine::Audio::Get().SetSoundMuted(!on);
}

void Sound::Apply() {
    engine::Audio::Get().SetSoundMuted(!IsEnabled());
}
