// The daily reward popup: seven day tiles and the claim button. Pops in and
// out by the base contract and switches its object off once popped out; its
// close button hides it. On show each tile names its day. What its other
// buttons do is not built yet.
//
//   UIManager::instance->Show("PopUpDailyRewardUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "shell/BaseUI.h"

class PopUpDailyRewardUI : public BaseUI {
public:
    static constexpr int kDays = 7;

    PopUpDailyRewardUI() { m_hideDeactivatesRoot = true; }

    void Show() override;

private:
    void FillDayTexts();
};
