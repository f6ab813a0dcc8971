// Local notifications and lock-screen word hints through the host's plugin.
// On the desktop there is no plugin: no lock-screen hint is ever collected.
// Only the member the level session calls exists so far.
//
//   NotificationManager::Instance().GetHintsAndResetIt();
//
// Main thread only.
#pragma once

class NotificationManager {
public:
    static constexpr const char* WindowHintKey = "WindowHint";

    static NotificationManager& Instance();

    // Hints collected by the plugin since the last call, added to "WindowHint".
    int GetHintsAndResetIt();
};
