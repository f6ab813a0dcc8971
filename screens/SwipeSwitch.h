// Whether the letter wheel takes swipes. A popup switches it off once it has
// popped in and on again as it starts to go; the screens do not know the play
// screen, so its line drawer listens here instead.
//
//     SwipeSwitch::Set(false);                                   // a popup is up
//     SwipeSwitch::Changed().Add(engine::ObserverKey::Of(this), [this](bool on) { ... });
//
// Listeners remove themselves before they go. Main thread only.
#pragma once

#include "engine/core/ObserverList.h"

class SwipeSwitch {
public:
    static void Set(bool allowed);
    static engine::ObserverList<bool>& Changed();
};
