/*
 * Records app events in memory in call order, through one instance made on first use and held in a
 * replaceable slot.
 */
#include "services/SocialAppEvents.h"

#include <memory>

#include "engine/io/Log.h"

namespace {

std::unique_ptr<SocialAppEvents>& InstanceSlot() {
    static std::unique_ptr<SocialAppEvents> instance;
    return instance;
}

}  // namespace

SocialAppEvents& SocialAppEvents::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_unique<SocialAppEvents>();
    }
    return *slot;
}

void SocialAppEvents::ResetForTests() {
    // Destroys the old instance, so a reference taken from Instance() before this call must not be
    // used after it.
    InstanceSlot() = std::make_unique<SocialAppEvents>();
}

void SocialAppEvents::Init(const std::function<void()>& onInitialized) {
    // Set before the callback runs, so code called from it already sees IsInitialized() as true.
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
}
