/*
 * Shows one help page at a time and slides between the first two. Awake looks the pages up,
 * ShowPage puts them in their starting places, and the arrows then move them from wherever they
 * stand. Leaving by play or Back starts the next level before hiding.
 */
#include "shell/PopUpHelpUI.h"

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Audio.h"
#include "puzzle/GameLevelController.h"

void PopUpHelpUI::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    FristPageObj = root.Find("Panel/Pages/FristPage");
    SecondPageObj = root.Find("Panel/Pages/SecondPage");
    ThirdPageObj = root.Find("Panel/Pages/ThirdPage");
}

// Index 0 gives the first page and any other index the third; the second is reached only by the
// next arrow. With a page missing, nothing changes.
void PopUpHelpUI::ShowPage(int index) {
    if (FristPageObj == nullptr || SecondPageObj == nullptr || ThirdPageObj == nullptr) {
        return;
    }
    // Only these two pages ever slide. Their tweens must stop before the positions are set, or
    // they would move the pages off again.
    for (engine::Object* page : {FristPageObj, SecondPageObj}) {
        GetScene().Tweens().Kill(*page);
    }
    // A page left mid-slide comes back to its place.
    FristPageObj->SetLocalPosition({0.0f, 0.0f, 0.0f});
    SecondPageObj->SetLocalPosition({kPageOffset, 0.0f, 0.0f});
    FristPageObj->SetActive(index == 0);
    SecondPageObj->SetActive(false);
    ThirdPageObj->SetActive(index != 0);
}

void PopUpHelpUI::OnButton(const std::string& handler) {
    if (handler == "OnPlay") {
        OnPlay();
    } else if (handler == "OnNextPage") {
        OnNextPage();
    } else if (handler == "OnPreviousPage") {
        OnPreviousPage();
    } else {
        BaseUI::OnButton(handler);
    }
}

void PopUpHelpUI::OnBack() {
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    OnPlay();
}

void PopUpHelpUI::OnPlay() {
    GameLevelController::Instance().StartNextLevel();
    Hide();
}

void PopUpHelpUI::OnNextPage() {
    if (FristPageObj != nullptr && SecondPageObj != nullptr) {
        SlidePages(*FristPageObj, -kPageOffset, *SecondPageObj);
    }
}

void PopUpHelpUI::OnPreviousPage() {
    if (FristPageObj != nullptr && SecondPageObj != nullptr) {
        SlidePages(*SecondPageObj, kPageOffset, *FristPageObj);
    }
}

// Next moves the first page from 0 to -970 while the second comes from 970 to 0; previous reverses
// both moves. The coming page must be switched on first to be seen sliding.
void PopUpHelpUI::SlidePages(engine::Object& leaving, float x, engine::Object& coming) {
    coming.SetActive(true);
    engine::tween::MoveLocal(leaving, {x, 0.0f, 0.0f}, kPageSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([page = &leaving] { page->SetActive(false); });
    engine::tween::MoveLocal(coming, {0.0f, 0.0f, 0.0f}, kPageSlideSeconds)
        .SetEase(engine::Ease::Linear);
}
