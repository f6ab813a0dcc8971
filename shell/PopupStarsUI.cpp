#include "shell/PopupStarsUI.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Text.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "services/StoreUrl.h"
#include "shell/StarsItem.h"

namespace {

void GoOnPlaying() {
    if (UIManager::IsPlay) {
        GameLevelController::Instance().StartNextLevel();
    }
}

}  // namespace

void PopupStarsUI::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    for (int i = 0; i < kStars; ++i) {
        if (engine::Object* star = root.Find("Panel/Stars/Star" + std::to_string(i))) {
            listStarts.push_back(&star->AddComponent<StarsItem>(*this, i));
        }
    }
    HandObj = root.Find("Panel/Hand");
    InputObj = root.Find("Panel/Input");
    if (engine::Object* text = root.Find("Panel/Input/InputText")) {
        InputText = text->GetComponent<engine::Text>();
    }
    BG = root.Find("Panel");
}

void PopupStarsUI::Show() {
    if (HandObj != nullptr) {
        HandObj->SetActive(true);
    }
    InputValue.clear();
    ShowFeedback(false);
    SetHeight(DefasultBgHeight);
    for (StarsItem* star : listStarts) {
        star->SetLit(false);
    }
    BaseUI::Show();
}

void PopupStarsUI::OnPressStar(int k) {
    if (HandObj != nullptr) {
        HandObj->SetActive(false);
    }
    for (StarsItem* star : listStarts) {
        star->SetLit(star->index < k);
    }
    if (k == static_cast<int>(listStarts.size())) {
        SetHeight(DefasultBgHeight);
        ShowFeedback(false);
        OnPressOk();
        return;
    }
    ShowFeedback(true);
    SetHeight(ChangeBGHeight);
}

void PopupStarsUI::OnButton(const std::string& handler) {
    if (handler == "OnPressOk") {
        OnPressOk();
    } else if (handler == "OnPressLater") {
        OnPressLater();
    } else {
        BaseUI::OnButton(handler);
    }
}

void PopupStarsUI::OnBack() {
    OnPressLater();
}

void PopupStarsUI::OnPressOk() {
    engine::platform::UrlOpener::Get().Open(StoreUrl::Get());
    GoOnPlaying();
    Hide();
}

void PopupStarsUI::OnPressLater() {
    Hide();
    GoOnPlaying();
}

void PopupStarsUI::SetHeight(float height) {
    if (engine::RectTransform* rect = BG != nullptr ? BG->GetRectTransform() : nullptr) {
        rect->sizeDelta.y = height;
    }
}

void PopupStarsUI::ShowFeedback(bool shown) {
    if (InputObj != nullptr) {
        InputObj->SetActive(shown);
    }
}
