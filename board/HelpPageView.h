// What the play screen tells the help popup before showing it: the page it
// opens on. The popup sits above the play screen, so the play screen knows it
// only by this face (PopUpHelpUI implements it) and finds it by screen name.
//
//   UIManager::instance->Get<HelpPageView>(UIManager::PopUpHelpUIName)->ShowPage(2);
//
// Main thread only.
#pragma once

class HelpPageView {
public:
    // 0: the first page; any other index: the third.
    virtual void ShowPage(int index) = 0;

protected:
    HelpPageView() = default;
    HelpPageView(const HelpPageView&) = default;
    HelpPageView& operator=(const HelpPageView&) = default;
    ~HelpPageView() = default;
};
