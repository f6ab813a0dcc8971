// Whether the letter wheel takes swipes. A popup switches it off once it has
// popped in and lets go as it starts to go; the wheel takes swipes again once
// every screen that switched it off has let go, so a popup closing under
// another one that is still up leaves the wheel off. The screens do not know
// the play screen, so its line drawer listens here instead.
//
//     SwipeSwitch::Set(false, &GetObject());                     // a popup is up
//     SwipeSwitch::Changed().Add(engine::ObserverKey::Of(this), [this](bool on) { ... });
//
// Listeners remove themselves before they go. Main thread only.
#pragma once

#include "engine/core/ObserverList.h"

class SwipeSwitch {
public:
    // allowed false: owner holds the wheel off; true: owner lets go. Listeners
    // hear whether the wheel is free after the change.
    static void Set(bool allowed, const void* owner);
    static engine::ObserverList<bool>& Changed();
};
