#include "screens/SwipeSwitch.h"

#include "engine/core/Context.h"

namespace {

struct Listeners {
    engine::ObserverList<bool> changed;
};

}  // namespace

void SwipeSwitch::Set(bool allowed) {
    Changed().Notify(allowed);
}

engine::ObserverList<bool>& SwipeSwitch::Changed() {
    return engine::Context::Current().Get<Listeners>().changed;
}
