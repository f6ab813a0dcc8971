/*
 * Runs each message as one routine on the screen manager, with IsExit marking a message under way:
 * Init sets it and refuses further texts, and Slide clears it before switching the object off.
 */
#include "shell/PopUpCommonUI.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "screens/UIManager.h"

void PopUpCommonUI::Awake() {
    BaseUI::Awake();
    if (engine::Object* des = GetObject().Find("Panel/Des")) {
        Des = des->GetComponent<engine::Text>();
    }
    StartPoint = Currobj->LocalPosition();
    // A start at y 500 gives a target of 350, with x and z set to zero.
    TargetPoint = {0.0f, StartPoint.y - kDrop, 0.0f};
}

void PopUpCommonUI::Init(const std::string& text) {
    if (IsExit) {
        return;
    }
    IsExit = true;
    if (Des != nullptr) {
        Des->SetText(text);
    }
    GetObject().SetActive(true);
    GetObject().SetAsLastSibling();
    Currobj->SetActive(true);
    UIManager* screens = UIManager::instance;
    if (screens == nullptr) {
        // Cleared again, or every later message would be dropped.
        IsExit = false;
        return;
    }
    screens->StartRoutine(Slide(engine::Handle<PopUpCommonUI>(this)));
}

void PopUpCommonUI::Show() {
    Init(Des != nullptr ? Des->GetText() : std::string());
}

void PopUpCommonUI::Hide() {
    SlideTo(StartPoint, true);
}

engine::Routine PopUpCommonUI::Slide(engine::Handle<PopUpCommonUI> self) {
    self->SlideTo(self->TargetPoint, false);
    co_await engine::WaitForSeconds{kHoldSeconds};
    // The strip may be destroyed during the wait, so the handle is tested after each one.
    if (!self) {
        co_return;
    }
    self->SlideTo(self->StartPoint, false);
    co_await engine::WaitForSeconds{kRestSeconds};
    if (self) {
        self->IsExit = false;
        self->GetObject().SetActive(false);
    }
}

void PopUpCommonUI::SlideTo(engine::Vec3 to, bool thenSwitchOff) {
    GetScene().Tweens().Kill(*Currobj);
    engine::Tween slide = engine::tween::MoveLocal(*Currobj, to, kSlideSeconds);
    if (thenSwitchOff) {
        slide.OnComplete([self = engine::Handle<PopUpCommonUI>(this)] {
            // While a message is under way, Slide does the switching off instead.
            if (self && !self->IsExit) {
                self->GetObject().SetActive(false);
            }
        });
    }
}
