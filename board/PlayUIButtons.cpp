// The play screen's buttons: hints, the golden finger, the popups of play,
// settings, the spin wheel, the tutorial-finish panel, the hand-off after
// the level-pass popup, and the Back key.
#include "ads/AdsManager.h"
#include "art/GameSounds.h"
#include "board/Cell.h"
#include "board/HelpPageView.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/TutorialManager.h"
#include "board/WordInfo.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Audio.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"

namespace {

// IsDrag is the drawer's input switch. Whoever turns it off must see that it comes back on, as
// HideTutorialFinishUI does for ShowTutorialFinishUI.
void SetSwipeInput(bool on) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = on;
    }
}

void ShowScreen(std::string_view name) {
    if (UIManager::instance != nullptr) {
        UIManager::instance->Show(name);
    }
}

void ShowHelpPage(int page) {
    if (UIManager::instance == nullptr) {
        return;
    }
    // The page is chosen before the popup is shown, so it opens on the right one. If the view
    // can't be had, the popup is still shown without a choice of page.
    if (auto* help = UIManager::instance->Get<HelpPageView>(UIManager::PopUpHelpUIName)) {
        help->ShowPage(page);
    }
    UIManager::instance->Show(UIManager::PopUpHelpUIName);
}

}  // namespace

std::vector<std::string> PlayUI::GetFoundWords() const {
    std::vector<std::string> found;
    // The words come in the order of the lines, not the order of solving, and isShown is the only
    // test, so how a line came to be shown makes no difference.
    for (const LineWord* line : lines) {
        if (line->isShown()) {
            found.push_back(line->answer);
        }
    }
    return found;
}

void PlayUI::HintClick() {
    // A press while an earlier hint is still running is dropped, so quick double taps ask the
    // session for one hint only.
    if (!EnableHint) {
        return;
    }
    // Lowered before the session is called, since the callback could run at once; lowering it
    // afterwards would then leave the button locked. The callback holds a handle because the
    // screen may be gone when the hint ends.
    EnableHint = false;
    engine::Handle<PlayUI> self(this);
    GameLevelController::Instance().HintClick([self] {
        if (PlayUI* play = self.Get()) {
            play->EnableHint = true;
        }
    });
    engine::Audio::Get().PlaySound(GameSounds::kButton);
}

void PlayUI::OnPressHammer() {
    // With no finger in the backpack the cover is never armed: the player gets the purchase popup
    // or the message about coins. If the price were 80, then 80 coins would open the popup and 79
    // would show the message.
    if (BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::Finger) <= 0) {
        const std::int32_t price = JsonManager::Instance().getCoinsPerFinger();
        if (CurrencyController::getCoins() >= price) {
            ShowScreen(UIManager::PopUpGoldenFingerUIName);
        } else {
            ShowShortOfCoins("Playui_FingerNoCoins", price);
        }
        return;
    }
    // The tutorial hears of the press before its state is tested, so the test sees any change the
    // message makes. While the hammer tutorial is on, the press ends here and the normal toggling
    // is skipped.
    TutorialManager::DealMessage(TutorialMessageType::CLICK_FINGRE_BUTTON);
    if (TutorialManager::IsInHammertutorial()) {
        return;
    }
    // The cover's active state doubles as the armed flag, so a second press puts the finger down
    // again.
    if (HammerCover != nullptr && HammerCover->ActiveSelf()) {
        OnHammerCancel();
        return;
    }
    if (HammerCover != nullptr) {
        HammerCover->SetActive(true);
    }
    // Arming has two halves, the cover and the clickable cells; DisarmFinger undoes both.
    EnableCellClicked(true);
}

void PlayUI::ShowShortOfCoins(std::string_view key, int price) {
    if (wordInfo != nullptr) {
        wordInfo->Show(engine::FormatText(LocalizedLanguage::Instance().GetLocalStr(key),
                                          {std::to_string(price)}));
    }
    // Short of coins is when a free video is worth offering: the free-tip
    // offer for a hint, the video popup for a golden finger.
    AdsManager& ads = AdsManager::Instance();
    // Only this exact key selects the hint offer; another key is treated as the golden finger's.
    const bool hint = key == "Playui_HintNoCoins";
    // An offer opens only when its kind of video is loaded; otherwise the message above is all the
    // player gets.
    if (ads.isLoaded(hint ? AdsType::CLOSE_SHOP_FREE_HINT : AdsType::FREE_HINT_ICON)) {
        ShowScreen(hint ? UIManager::FreeTipUIName : "PopUpAdsVideoUI");
    }
}

void PlayUI::OnHammerCancel() {
    // The tutorial's armed finger cannot be cancelled by the player. Show calls DisarmFinger
    // directly, which skips this test.
    if (!TutorialManager::IsInHammertutorial()) {
        DisarmFinger();
    }
}

void PlayUI::DisarmFinger() {
    EnableCellClicked(false);
    if (HammerCover != nullptr) {
        HammerCover->SetActive(false);
    }
}

void PlayUI::OnPressFoundWord() {
    ShowScreen(UIManager::PopUpFoundWordUIName);
}

void PlayUI::OnPressExtraWordUI() {
    ShowScreen(UIManager::PopUpExtraWordUIName);
}

void PlayUI::OnPressSettingUI() {
    ShowScreen(UIManager::SettingUIName);
}

void PlayUI::OnPressTurn() {
    // Returning before Hide matters: with no manager to show the spin wheel, the play screen stays
    // up instead of leaving nothing in its place.
    if (UIManager::instance == nullptr) {
        return;
    }
    UIManager::instance->IsMainUIShow = false;
    UIManager::instance->Show(UIManager::TurnableUIName);
    Hide();
}

void PlayUI::ShowTutorialFinishUI() {
    engine::PrefStore& prefs = engine::Prefs();
    // Both conditions must hold: the panel has not been shown before, and the highest level is
    // exactly 4. At 3 or 5 nothing happens, even if the flag is still 0.
    if (prefs.GetInt(PrefKey_TutorialFinish, 0) != 0 || GameLevelController::getMaxLevel() != 4) {
        return;
    }
    SetSwipeInput(false);
    if (TutorialFinishObj != nullptr) {
        TutorialFinishObj->SetActive(true);
    }
    // Saved as the panel opens, not as it closes, so quitting with the panel up does not bring it
    // back next time.
    prefs.SetInt(PrefKey_TutorialFinish, 1);
    prefs.Save();
}

void PlayUI::HideTutorialFinishUI() {
    SetSwipeInput(true);
    if (TutorialFinishObj != nullptr) {
        TutorialFinishObj->SetActive(false);
    }
}

void PlayUI::FreeHintsAndStarsUIShow() {
    engine::PrefStore& prefs = engine::Prefs();
    const int level = GameLevelController::getCurLevel(false);
    const int highest = GameLevelController::getMaxLevel();
    // The free-hints popup comes once, after level 8. While the highest level is at most 3, level
    // 2 opens help page 0 and level 3 opens page 2. Replaying level 2 with a highest level of 10
    // matches neither case and goes straight on to the next level. The two popup branches do not
    // start a level themselves.
    if (level == 8 && prefs.GetInt(PrefKey_FreeHints, 0) == 0) {
        ShowScreen(UIManager::PopUpFreeHintsUIName);
        prefs.SetInt(PrefKey_FreeHints, 1);
        prefs.Save();
    } else if ((level == 2 || level == 3) && highest <= 3) {
        ShowHelpPage(level == 2 ? 0 : 2);
    } else {
        GameLevelController::Instance().StartNextLevel();
        // Acts once, as the first level after the lessons starts.
        ShowTutorialFinishUI();
    }
}

void PlayUI::OnBack() {
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    // One press undoes one thing, in this order: the tutorial panel, then the armed finger.
    // Settings open only when neither is up.
    if (TutorialFinishObj != nullptr && TutorialFinishObj->ActiveSelf()) {
        HideTutorialFinishUI();
    } else if (HammerCover != nullptr && HammerCover->ActiveSelf()) {
        OnHammerCancel();
    } else {
        OnPressSettingUI();
    }
}
