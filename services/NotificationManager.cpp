#include "services/NotificationManager.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"

NotificationManager& NotificationManager::Instance() {
    return engine::Context::Current().Get<NotificationManager>();
}

int NotificationManager::GetHintsAndResetIt() {
    const int collected = 0;  // no lock-screen plugin on this platform
    engine::Prefs().SetInt(WindowHintKey, engine::Prefs().GetInt(WindowHintKey) + collected);
    return collected;
}

void NotificationManager::RegisterNotify(NotifiationName id, const std::string& title,
                                         const std::string& content, int delaySeconds,
                                         bool dailyLoop) {
    if (!Inited) {
        return;
    }
    ClearNotifys(id);
    engine::log::Debug("notification {} in {} s{}: {}", static_cast<int>(id), delaySeconds,
                       dailyLoop ? ", daily" : "", content);
    m_pending.push_back({id, title, content, delaySeconds, dailyLoop});
}

void NotificationManager::ClearNotifys(NotifiationName id) {
    if (!Inited) {
        return;
    }
    std::erase_if(m_pending,
                  [id](const Scheduled& s) { return id == NotifiationName::Any || s.id == id; });
}
