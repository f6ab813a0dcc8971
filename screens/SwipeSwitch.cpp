/*
 * Tracks who holds swiping off as a set of owner addresses in the current Context; the pointers
 * serve only as identities.
 */
#include "screens/SwipeSwitch.h"

#include <set>

#include "engine/core/Context.h"

namespace {

struct Listeners {
    engine::ObserverList<bool> changed;
    std::set<const void*> holders;
};

}  // namespace

void SwipeSwitch::Set(bool allowed, const void* owner) {
    Listeners& state = engine::Context::Current().Get<Listeners>();
    if (allowed) {
        state.holders.erase(owner);
    } else {
        state.holders.insert(owner);
    }
    // Sent after every call, even when the answer is unchanged. Holding twice with one owner still
    // needs one release.
    state.changed.Notify(state.holders.empty());
}

engine::ObserverList<bool>& SwipeSwitch::Changed() {
    return engine::Context::Current().Get<Listeners>().changed;
}
