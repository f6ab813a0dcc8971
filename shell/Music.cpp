#include "shell/Music.h"

#include "engine/ui/Audio.h"
#include "puzzle/ProtectedPrefs.h"

bool Music::IsEnabled() {
    return ProtectedPrefs::Instance().GetInt(PrefKey, 1) != 0;
}

void Music::SetEnabled(bool on, bool apply) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.SetInt(PrefKey, on ? 1 : 0);
    prefs.Save();
    if (apply) {
        Apply();
    }
}

void Music::Apply() {
    // Unmuting resumes the track that was playing; muting halts it.
    engine::Audio::Get().SetMusicMuted(!IsEnabled());
}
