// The common base of every screen and popup: the panel `Currobj` that pops
// in and out, the dimming mask `MaskObj` behind it, and the callbacks run
// when either animation ends. Buttons of a screen file name handlers; the
// screen manager routes each to OnButton, where "OnClose" hides the screen
// unless a class says otherwise. The Back key goes to the topmost screen
// showing (see UIManager), whose OnBack decides what it means.
//
//   popup.OnHideFinish = [] { GameLevelController::Instance().StartNextLevel(); };
//   popup.Show();
//
// A screen's root object owns it; Currobj and MaskObj are children of that
// root (or the root itself) found by name when the component wakes ("Panel"
// and "Mask"). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class BaseUI : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;

    engine::Object* Currobj = nullptr;
    engine::Object* MaskObj = nullptr;
    std::function<void()> OnShowFinish;
    std::function<void()> OnHideFinish;

    // Pop-in: panel and mask on, the panel grows from 0 with a slight
    // overshoot; at the end swiping on the wheel is switched off.
    virtual void Show();
    // Pop-out: swiping back on at once, the panel shrinks to 0; at the end
    // the mask goes off. The screen object's own active flag is not touched.
    virtual void Hide();
    // A button of the screen file was clicked.
    virtual void OnButton(const std::string& handler);
    // The Back key, when this is the topmost screen showing: a popup hides.
    virtual void OnBack();
    // Shown and not on its way out, so the Back key may reach it.
    virtual bool IsShowing() const;

    // The handler names and child paths a screen file of this class must
    // match (checked when the screen loads).
    static std::vector<std::string> Handlers() { return {"OnClose"}; }
    static std::vector<std::string> Required() { return {}; }

protected:
    void Awake() override;
    // Popups whose root goes off once the pop-out ends, so they no longer
    // count as active; set by their constructors.
    bool m_hideDeactivatesRoot = false;

private:
    // From Show until Hide starts.
    bool m_showing = false;
};

// A full screen: shown by switching its object on above its siblings, hidden
// by switching it off, with no pop animation. Back does nothing unless its
// class says.
class FullScreenUI : public BaseUI {
public:
    void Show() override;
    void Hide() override;
    void OnBack() override {}
    bool IsShowing() const override;
};
