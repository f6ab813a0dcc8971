// Which screen the Back key reaches: popups draw above full screens and
// later siblings above earlier ones, so the last popup still showing wins,
// else the full screen on top. Works on the two layers it is given.
//
//   PopupStack::RouteBack(screensLayer, popupsLayer);   // on a Back press
//
// Main thread only.
#pragma once

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

class PopupStack {
public:
    // nullptr when nothing shows; either layer may be absent.
    static BaseUI* TopmostShowing(const engine::Object* screens, const engine::Object* popups);
    // Hands the Back key to the topmost showing screen, if any.
    static void RouteBack(const engine::Object* screens, const engine::Object* popups);
};
