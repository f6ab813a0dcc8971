// Stand-in for the host's notification plugin: a phone build schedules local
// notifications and shows word hints on the lock screen through it. Here it
// is a store that records what is scheduled (and what a cancel removed), the
// player's notification switch, the most hints a lock screen may show, and a
// counter of the hints the player collected there, which a test, a script or
// a person delivers with DeliverLockScreenHints.
//
//   auto& plugin = engine::platform::NotificationPlugin::Instance();
//   plugin.ShowNotification(2, "Word Garden", "Title", "Come back!", 55800, false);
//   plugin.DeliverLockScreenHints(2);   int hints = plugin.GetHintsAndResetIt();
//
// The switch starts off, as on a new install. Belongs to the game context.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

class NotificationPlugin {
public:
    struct Scheduled {
        int id = 0;
        std::string appName, title, content;
        int delaySeconds = 0;
        bool dailyLoop = false;
    };

    static NotificationPlugin& Instance();

    // Replaces a scheduled notification of the same id.
    void ShowNotification(int id, const std::string& appName, const std::string& title,
                          const std::string& content, int delaySeconds, bool dailyLoop);
    void ClearNotification(int id);
    void ClearAll() { m_scheduled.clear(); }
    const std::vector<Scheduled>& ScheduledNow() const { return m_scheduled; }

    bool GetEnable() const { return m_enabled; }
    void SetEnable(bool enable) { m_enabled = enable; }
    void SaveMaxTimes(int times) { m_maxTimes = times; }
    int MaxTimes() const { return m_maxTimes; }

    // Hints shown on the lock screen since the last call; the count restarts.
    int GetHintsAndResetIt();
    // The player read `count` hints on the lock screen (capped by MaxTimes
    // when one is set, as the plugin shows no more).
    void DeliverLockScreenHints(int count);

private:
    std::vector<Scheduled> m_scheduled;
    bool m_enabled = false;
    int m_maxTimes = 0;
    int m_hints = 0;
};

}  // namespace engine::platform
