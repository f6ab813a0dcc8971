/*
 * Runs the pop-in and pop-out of popups by scaling one panel, and the plain on and off switching
 * of full screens. The callbacks fire when the panel's tween completes, or at once for a full
 * screen. The members found in Awake must be set before Show or Hide runs.
 */
#include "screens/BaseUI.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "screens/SwipeSwitch.h"

void BaseUI::Awake() {
    engine::Object& root = GetObject();
    engine::Object* panel = root.Find("Panel");
    // Without a "Panel" child the root itself is scaled, so Currobj is not null after Awake,
    // whereas MaskObj may be.
    Currobj = panel != nullptr ? panel : &root;
    MaskObj = root.Find("Mask");
}

void BaseUI::Show() {
    m_showing = true;
    if (m_hideDeactivatesRoot) {
        GetObject().SetActive(true);
        GetObject().SetAsLastSibling();
    }
    Currobj->SetActive(true);
    if (MaskObj != nullptr) {
        MaskObj->SetActive(true);
    }
    // Stops a pop-out still under way, which would otherwise compete for the same panel's scale.
    GetScene().Tweens().Kill(*Currobj);
    Currobj->SetLocalScale(0.0f);
    engine::tween::Scale(*Currobj, 1.0f, kShowSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            SwipeSwitch::Set(false, &GetObject());
            if (OnShowFinish) {
                OnShowFinish();
            }
        });
}

void BaseUI::Hide() {
    // Cleared before the animation, so the Back key skips a popup during its 0.3 s way out.
    m_showing = false;
    SwipeSwitch::Set(true, &GetObject());
    GetScene().Tweens().Kill(*Currobj);
    engine::tween::Scale(*Currobj, 0.0f, kHideSeconds).OnComplete([this] {
        if (MaskObj != nullptr) {
            MaskObj->SetActive(false);
        }
        if (m_hideDeactivatesRoot) {
            GetObject().SetActive(false);
        }
        if (OnHideFinish) {
            OnHideFinish();
        }
    });
}

void BaseUI::OnButton(const std::string& handler) {
    if (handler == "OnClose") {
        Hide();
    }
}

void BaseUI::OnBack() {
    Hide();
}

bool BaseUI::IsShowing() const {
    return m_showing && GetObject().ActiveSelf();
}

void FullScreenUI::Show() {
    GetObject().SetActive(true);
    GetObject().SetAsLastSibling();
    if (OnShowFinish) {
        OnShowFinish();
    }
}

void FullScreenUI::Hide() {
    GetObject().SetActive(false);
    if (OnHideFinish) {
        OnHideFinish();
    }
}

// The full-screen Show and Hide leave m_showing alone, so the active flag alone decides.
bool FullScreenUI::IsShowing() const {
    return GetObject().ActiveSelf();
}
