#include "screens/SwipeSwitch.h"

void SwipeSwitch::Set(bool allowed) {
    Changed().Notify(allowed);
}

engine::ObserverList<bool>& SwipeSwitch::Changed() {
    static engine::ObserverList<bool> changed;
    return changed;
}
