/*
 * Passes scheduling, clearing and settings calls to the platform's notification plugin and keeps
 * the running hint total in the preferences. Registering and clearing do nothing until Inited is
 * set; the other calls reach the plugin regardless.
 */
#include "services/NotificationManager.h"

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/NotificationPlugin.h"

namespace {

engine::platform::NotificationPlugin& Plugin() {
    return engine::platform::NotificationPlugin::Instance();
}

}  // namespace

NotificationManager& NotificationManager::Instance() {
    return engine::Context::Current().Get<NotificationManager>();
}

int NotificationManager::GetHintsAndResetIt() {
    const int collected = Plugin().GetHintsAndResetIt();
    // Adds to the stored total but returns just the new hints: with 3 stored and 2 collected, 5 is
    // saved and 2 returned.
    engine::Prefs().SetInt(WindowHintKey, engine::Prefs().GetInt(WindowHintKey) + collected);
    return collected;
}

void NotificationManager::RegisterNotify(NotifiationName id, const std::string& title,
                                         const std::string& content, int delaySeconds,
                                         bool dailyLoop) {
    if (!Inited) {
        return;
    }
    engine::log::Debug("notification {} in {} s{}: {}", static_cast<int>(id), delaySeconds,
                       dailyLoop ? ", daily" : "", content);
    Plugin().ShowNotification(static_cast<int>(id), ApplicationName, title, content, delaySeconds,
                              dailyLoop);
}

void NotificationManager::ClearNotifys(NotifiationName id) {
    if (!Inited) {
        return;
    }
    // Any stands for all notifications here, so its number is never passed to the plugin as an id.
    if (id == NotifiationName::Any) {
        Plugin().ClearAll();
    } else {
        Plugin().ClearNotification(static_cast<int>(id));
    }
}

bool NotificationManager::GetEnable() const {
    return Plugin().GetEnable();
}

void NotificationManager::SetEnable(bool enable) {
    Plugin().SetEnable(enable);
}

void NotificationManager::SaveMaxTimes(int times) {
    Plugin().SaveMaxTimes(times);
}

// Builds a fresh list on each call, casting the plugin's integer ids back to the enum that
// RegisterNotify cast them from.
std::vector<NotificationManager::Scheduled> NotificationManager::Pending() const {
    std::vector<Scheduled> out;
    for (const auto& s : Plugin().ScheduledNow()) {
        out.push_back(
            {static_cast<NotifiationName>(s.id), s.title, s.content, s.delaySeconds, s.dailyLoop});
    }
    return out;
}
