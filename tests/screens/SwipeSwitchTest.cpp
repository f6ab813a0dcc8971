#include "screens/SwipeSwitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SwipeSwitch, TheWheelIsFreeOnlyOnceEveryPopupHasLetGo) {
    std::vector<bool> heard;
    const int listener = 0;
    SwipeSwitch::Changed().Add(engine::ObserverKey::Of(&listener),
                               [&heard](bool allowed) { heard.push_back(allowed); });
    const int levelPass = 0;
    const int gift = 0;
    SwipeSwitch::Set(false, &levelPass);
    SwipeSwitch::Set(false, &gift);      // the gift comes up over the level pass
    SwipeSwitch::Set(true, &levelPass);  // the level pass goes: the gift still covers the wheel
    SwipeSwitch::Set(true, &levelPass);  // letting go twice changes nothing
    SwipeSwitch::Set(true, &gift);
    EXPECT_EQ(heard, (std::vector<bool>{false, false, false, false, true}));
    SwipeSwitch::Changed().Remove(engine::ObserverKey::Of(&listener));
}

}  // namespace
