/*
 * Routes ActivateApp through LogAppEvent, so the list in memory and the analytics receive the same
 * events in the same order.
 */
#include "services/SocialAppEvents.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "engine/platform/Analytics.h"

SocialAppEvents& SocialAppEvents::Instance() {
    return engine::Context::Current().Get<SocialAppEvents>();
}

void SocialAppEvents::Init(const std::function<void()>& onInitialized) {
    // Set before the callback, which may itself test IsInitialized.
    m_initialized = true;
    if (onInitialized) {
        onInitialized();
    }
}

void SocialAppEvents::ActivateApp() {
    LogAppEvent(ActivateAppEvent, 0.0F);
}

void SocialAppEvents::LogAppEvent(const std::string& name, float value) {
    engine::log::Debug("app event {} = {}", name, value);
    m_events.push_back({name, value});
    engine::platform::Analytics(engine::platform::kAppEvents).Send(name, nullptr, value);
}
