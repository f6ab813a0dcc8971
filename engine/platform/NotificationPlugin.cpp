/*
 * Keeps the scheduled notifications and the count of collected hints in the game context's one
 * instance; nothing is shown and no delay runs here.
 */
#include "engine/platform/NotificationPlugin.h"

#include <algorithm>
#include <utility>

#include "engine/core/Context.h"

namespace engine::platform {

NotificationPlugin& NotificationPlugin::Instance() {
    return Context::Current().Get<NotificationPlugin>();
}

void NotificationPlugin::ShowNotification(int id, const std::string& appName,
                                          const std::string& title, const std::string& content,
                                          int delaySeconds, bool dailyLoop) {
    // Clearing first keeps ids unique, and a replaced notification moves to the end of the list.
    ClearNotification(id);
    m_scheduled.push_back({id, appName, title, content, delaySeconds, dailyLoop});
}

void NotificationPlugin::ClearNotification(int id) {
    std::erase_if(m_scheduled, [id](const Scheduled& s) { return s.id == id; });
}

int NotificationPlugin::GetHintsAndResetIt() {
    return std::exchange(m_hints, 0);
}

void NotificationPlugin::DeliverLockScreenHints(int count) {
    if (count <= 0) {
        return;
    }
    m_hints += count;
    // The cap limits the uncollected total: with a cap of 3, 2 held and 2 delivered leave 3. Zero
    // means no cap.
    if (m_maxTimes > 0) {
        m_hints = std::min(m_hints, m_maxTimes);
    }
}

}  // namespace engine::platform
