// Local notifications and lock-screen word hints through the host's plugin.
// On the desktop there is no plugin: no lock-screen hint is ever collected,
// and scheduled notifications are only kept in a list (what the plugin would
// have been asked to show), which the log and the tests read.
//
//   NotificationManager::Instance().RegisterNotify(NotifiationName::WaitFor, title, text, 55800,
//   false); NotificationManager::Instance().ClearNotifys(NotifiationName::Any);
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

class NotificationManager {
public:
    static constexpr const char* WindowHintKey = "WindowHint";

    enum class NotifiationName { Activity = 0, Answer = 1, WaitFor = 2, SignIn = 3, Any = 9999 };

    struct Scheduled {
        NotifiationName id;
        std::string title;
        std::string content;
        int delaySeconds;
        bool dailyLoop;
    };

    static NotificationManager& Instance();

    bool Inited = true;

    // Hints collected by the plugin since the last call, added to "WindowHint".
    int GetHintsAndResetIt();
    // Replaces a pending notification of the same id.
    void RegisterNotify(NotifiationName id, const std::string& title, const std::string& content,
                        int delaySeconds, bool dailyLoop);
    // Any cancels every pending notification.
    void ClearNotifys(NotifiationName id);

    const std::vector<Scheduled>& Pending() const { return m_pending; }

private:
    std::vector<Scheduled> m_pending;
};
