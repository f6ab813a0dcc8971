// The level select screen: the scrolling list of stages and levels. Layout and
// registration only: shown by switching its object on above the other screens,
// hidden by switching it off. What its other buttons do is not built yet.
//
//   UIManager::instance->Show("LevelSelectUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "screens/BaseUI.h"

class LevelSelectUI : public FullScreenUI {
public:
};
