// Local notifications and lock-screen word hints through the host's
// notification plugin (engine/platform/NotificationPlugin: on the desktop a
// store that records what is scheduled and counts lock-screen hints). This is
// the game's side: the notification ids, the calls in the plugin's terms, and
// the hints the plugin collected, kept in "WindowHint" until they are paid.
//
//   NotificationManager::Instance().RegisterNotify(NotifiationName::WaitFor, title, text, 55800,
//                                                  false);
//   NotificationManager::Instance().ClearNotifys(NotifiationName::Any);
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

class NotificationManager {
public:
    static constexpr const char* WindowHintKey = "WindowHint";
    // The application name the plugin shows with each notification.
    static constexpr const char* ApplicationName = "Word Garden";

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

    bool GetEnable() const;
    bool Opened() const { return GetEnable(); }
    void SetEnable(bool enable);
    // The most lock-screen hints the plugin may show (from the ad configuration).
    void SaveMaxTimes(int times);

    // What the plugin holds scheduled now.
    std::vector<Scheduled> Pending() const;
};
