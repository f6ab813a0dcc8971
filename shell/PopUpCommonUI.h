// The sliding message strip: Init(text) slides it down from above the top
// edge, holds it 3 s and slides it back; a message asked for while one is on
// its way (until 1 s after the slide back starts) is dropped. No mask, no
// pop-in, and it never takes the Back key.
//
//   UIManager::instance->Get<PopUpCommonUI>("PopUpCommonUI")->Init(text);
//
// Its screen object owns it; the slide runs on the screen manager's object,
// as messages may outlive the screen that asked. Main thread only.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "screens/BaseUI.h"

namespace engine {
class Text;
}

class PopUpCommonUI : public BaseUI {
public:
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kDrop = 150.0f;

    engine::Text* Des = nullptr;
    engine::Vec3 StartPoint;
    engine::Vec3 TargetPoint;
    bool IsExit = false;

    void Init(const std::string& text);
    // The last message again.
    void Show() override;
    // Slides the strip back at once.
    void Hide() override;

    static std::vector<std::string> Handlers() { return {}; }
    static std::vector<std::string> Required() { return {"Panel/Des"}; }

protected:
    void Awake() override;

private:
    static engine::Routine Slide(engine::Handle<PopUpCommonUI> self);
    void SlideTo(engine::Vec3 to, bool thenSwitchOff);
};
