// The help popup shown after the first levels: three pages, the first two
// linked by next and previous arrows that slide them sideways. The play
// screen chooses the page before showing it (ShowPage). Pops in and out by
// the base contract and switches its object off once popped out; its play
// button, and the Back key, go on to the next level.
//
//   help->ShowPage(0);
//   UIManager::instance->Show("PopUpHelpUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "board/HelpPageView.h"
#include "screens/BaseUI.h"

namespace engine {
class Object;
}

class PopUpHelpUI : public BaseUI, public HelpPageView {
public:
    static constexpr float kPageSlideSeconds = 0.3f;
    static constexpr float kPageOffset = 970.0f;

    PopUpHelpUI() { m_hideDeactivatesRoot = true; }

    engine::Object* FristPageObj = nullptr;
    engine::Object* SecondPageObj = nullptr;
    engine::Object* ThirdPageObj = nullptr;

    void ShowPage(int index) override;
    void OnButton(const std::string& handler) override;
    // Closing alone would leave the finished board behind.
    void OnBack() override;

    static std::vector<std::string> Handlers() {
        return {"OnClose", "OnPlay", "OnNextPage", "OnPreviousPage"};
    }
    static std::vector<std::string> Required() {
        return {"Panel/Pages/FristPage", "Panel/Pages/SecondPage", "Panel/Pages/ThirdPage"};
    }

protected:
    void Awake() override;

private:
    void OnPlay();
    void OnNextPage();
    void OnPreviousPage();
    // Slides `leaving` to x and `coming` to the centre; `leaving` goes off at the end.
    void SlidePages(engine::Object& leaving, float x, engine::Object& coming);
};
