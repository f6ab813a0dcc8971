#include "services/NotificationManager.h"

#include "engine/io/Prefs.h"

NotificationManager& NotificationManager::Instance() {
    static NotificationManager instance;
    return instance;
}

int NotificationManager::GetHintsAndResetIt() {
    const int collected = 0;  // no lock-screen plugin on this platform
    engine::Prefs().SetInt(WindowHintKey, engine::Prefs().GetInt(WindowHintKey) + collected);
    return collected;
}
