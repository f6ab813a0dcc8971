// The play screen's side of the level session: building a level's wheel and
// board, the feedback for each checked word and the completion sequence.
#include <algorithm>

#include "board/Cell.h"
#include "board/CellEffectManager.h"
#include "board/CellMoveAni.h"
#include "board/ExtraWord.h"
#include "board/LevelPassView.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/TutorialManager.h"
#include "board/WordInfo.h"
#include "board/input/LetterText.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/ExtraWordStore.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/ScoreController.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"

namespace {

// A flower takes off every 0.3 seconds but flies for 0.6, so each one leaves while the flower
// before it is still halfway.
constexpr float kFlowerFlightSeconds = 0.6f;
constexpr float kFlowerGapSeconds = 0.3f;
constexpr float kExtraWordFlightSeconds = 0.8f;
constexpr engine::Vec3 kExtraWordFlightOffset{-5.5f, 0.0f, 0.0f};

void SetSwipeInput(bool on) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = on;
    }
}

float GameSeconds(const engine::Component& component) {
    return static_cast<float>(component.GetScene().GetTime().GameTime());
}

void HideEffect(engine::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->GetObject().SetActive(false);
    }
}

}  // namespace

void PlayUI::InitUI(const GameLevel* level) {
    GameLevelController& session = GameLevelController::Instance();
    // Copied before anything else because the end-of-levels check, ShowEndOfLevels and SetTitle
    // all read it.
    mIsDaily = session.mIsDaily;
    if (TitleTF != nullptr) {
        TitleTF->SetActive(!mIsDaily);
    }
    // A missing level ends play in both modes. Regular play also ends when the current level has
    // passed the maximum, say 101 of 100, even if a level was handed in.
    if (level == nullptr ||
        (!mIsDaily && GameLevelController::getCurLevel(false) > session.getCurLevelMax(false))) {
        ShowEndOfLevels();
        return;
    }
    curGameLevel = *level;
    if (EndOfLevelsObj != nullptr) {
        EndOfLevelsObj->SetActive(false);
    }
    SetTitle();
    for (CellMoveAni* letter : CollectTexts) {
        letter->Reset(CollectTextsParent);
    }
    // An effect left over from the previous level must not go on showing over the new one.
    HideEffect(BucketParticles);
    HideEffect(AddWordParticles);
    if (Pan::instance != nullptr) {
        Pan::instance->Load(*level);
    }
    if (ExtraWord::instance != nullptr) {
        ExtraWord::instance->loadExtraWord(*level);
    }
    Load(*level);
    InitAfterBuild();
    // Comes after the wheel and the board are loaded, so the tutorial meets the new level's
    // letters and cells, not the last one's.
    if (TutorialManager::instance != nullptr) {
        TutorialManager::instance->EnterGame(*level);
    }

    // A new level unlocks the hint button even if the last hint never reported its end.
    EnableHint = true;
    RefreshCounters();
    // Turns swiping back on after onCompleteBefore or ShowEndOfLevels switched it off.
    SetSwipeInput(true);
    // Taken as the level starts, so flowers gained during play are not in it.
    LevelPassView::GoldFlowerNum =
        BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower);
}

// The subscriptions report changes only, so the present values are read here to give the counters
// a correct start.
void PlayUI::RefreshCounters() {
    BackpackManager& backpack = BackpackManager::Instance();
    if (HintCoins != nullptr) {
        HintCoins->SetText(std::to_string(CurrencyController::getCoinsPerHint()));
    }
    RefreshCoinsText(CurrencyController::getCoins());
    RefreshGoldFlowerText(backpack.GetItemNum(BackpackManager::ItemType::GoldFlower));
    RefreshHermerBtn(backpack.GetItemNum(BackpackManager::ItemType::Finger));
}

// No level to build: the board is cleared and a panel says the levels have
// run out, with a way back to the main screen.
void PlayUI::ShowEndOfLevels() {
    engine::log::Debug("no {} level {} to play: the end of the levels is shown",
                       mIsDaily ? "daily" : "regular", GameLevelController::getCurLevel(mIsDaily));
    // The line views, the cell map and the session's board are emptied together; a board left
    // behind would still name cells of the level that was cleared.
    RemoveItem();
    CellMap.Clear();
    GameLevelController::Instance().board = BoardModel{};
    SetSwipeInput(false);
    // InitUI returns right after this method and never reaches its own refresh, so the counters
    // are brought up to date here.
    RefreshCounters();
    if (ExtraWord::instance != nullptr) {
        ExtraWord::instance->ShowFoundCount(0);
    }
    if (TitleText != nullptr && !mIsDaily) {
        TitleText->SetText(LocalizedLanguage::Instance().GetLocalStr("Playui_GamePass"));
    }
    if (EndOfLevelsObj != nullptr) {
        EndOfLevelsObj->SetActive(true);
        // The last sibling is drawn over the others, which keeps the panel in front of the emptied
        // board.
        EndOfLevelsObj->SetAsLastSibling();
    }
}

void PlayUI::OnPressEndHome() {
    Hide();
    if (UIManager::instance != nullptr) {
        UIManager::instance->Show(UIManager::MainUIName);
    }
}

void PlayUI::SetTitle() {
    if (TitleText == nullptr || mIsDaily) {
        return;
    }
    TitleText->SetText(LocalizedLanguage::Instance().GetLocalStr("level", "Level") + " " +
                       std::to_string(GameLevelController::getCurLevel(false)));
}

void PlayUI::onAnswerCorrect(const std::string& /*word*/, int line) {
    // A line index out of range leaves the board as it is, but the colour and the sound still
    // confirm the word.
    if (line >= 0 && static_cast<std::size_t>(line) < lines.size()) {
        lines[static_cast<std::size_t>(line)]->ShowAnswer(true);
    }
    if (textPreview != nullptr) {
        textPreview->Set_Correct_Color();
    }
    engine::Audio::Get().PlaySound("Match");
}

void PlayUI::onAnswerRepeat() {
    if (textPreview != nullptr) {
        textPreview->Set_Correct_Repeat_Color();
    }
    if (PassingWord_Ani != nullptr) {
        PassingWord_Ani->SetAnimation("tong_idle", true);
    }
    if (wordInfo != nullptr) {
        wordInfo->Show(LocalizedLanguage::Instance().GetLocalStr("Playui_Word"));
    }
}

void PlayUI::onAnswerWrong() {
    if (textPreview != nullptr) {
        textPreview->Set_Error_Color();
    }
}

void PlayUI::showTipAnim() {
    // A hidden hint button gets no light, and a screen without a Light object or its clip is
    // simply left alone.
    if (HintTF == nullptr || !HintTF->ActiveInHierarchy()) {
        return;
    }
    engine::Object* light = HintTF->Find("Light");
    if (auto* clip = light != nullptr ? light->GetComponent<engine::ClipPlayer>() : nullptr) {
        clip->Play("HintLight");
    }
}

void PlayUI::fadeOutTextPreview() {
    if (textPreview != nullptr) {
        textPreview->FadeOut();
    }
}

void PlayUI::onCompleteBefore(const GameLevel& level) {
    // Stays set until CompleteSequence clears it just before the pass popup, so onCompleteAfter
    // has to follow this call.
    GameLevelController::Instance().isLevelCompleting = true;
    // One point per word of the level: 12 words give 12, and an old level gives 0. The value is
    // kept because the pass popup is given it at the end of the sequence.
    mLevelScore = isOldLevel ? 0 : static_cast<int>(level.words.size());
    ScoreController::setScore(ScoreController::getTotoalScore() + mLevelScore);
    if (ExtraWord::instance != nullptr) {
        ExtraWord::instance->clearExtraWord(level);
    }
    SetSwipeInput(false);
}

void PlayUI::onCompleteAfter() {
    // Started on the screen's object, so it survives when the sequence itself stops the routines
    // of the lines.
    GetObject().StartRoutine(CompleteSequence());
}

// Waits until 2.5 seconds after the last collection, but at least 1 and at most 2.5. Collected at
// 10.0 with the time now 10.5, the wait is 2.0; at 12.0 only 0.5 would remain, so it is raised to
// 1.0.
float PlayUI::CompletionFirstWait(float collectTime, float now) {
    return std::clamp(collectTime + 2.5f - now, 1.0f, 2.5f);
}

engine::Routine PlayUI::CompleteSequence() {
    // A bonus collected just before the last word gets time to land.
    co_await engine::WaitForSeconds{CompletionFirstWait(lastCollectTime, GameSeconds(*this))};
    if (LineWord::CellNeedDisplear) {
        const std::vector<Cell*> flowers = CollectFlowerCells();
        for (Cell* cell : flowers) {
            // The effect comes off the cell before the flight starts, so the flower is not seen in
            // both places.
            if (CellEffectManager::Instance != nullptr) {
                CellEffectManager::Instance->RemoveEffectFromCell(CellEffectType::Flower, cell);
            }
            if (CoinsAniManager::Instance != nullptr) {
                CoinsAniManager::Instance->PlayGoldFlowerAni(&cell->GetObject(), {0, 0, 0},
                                                             kFlowerFlightSeconds, 1, 1);
            }
            co_await engine::WaitForSeconds{kFlowerGapSeconds};
        }
        // With the gap inside the loop this makes 0.6 seconds after the last take-off, the length
        // of one flight.
        co_await engine::WaitForSeconds{kFlowerGapSeconds};
    }
    co_await engine::WaitForSeconds{0.5f};
    // PaidCount is told whether the level is an old one. With no collector, or a count of 0, the
    // flight and its wait are skipped.
    const std::size_t extraWords =
        ExtraWord::instance != nullptr
            ? ExtraWordStore::PaidCount(ExtraWord::instance->extraWords, isOldLevel)
            : 0;
    if (extraWords > 0 && ExtraWordTF != nullptr && CoinsAniManager::Instance != nullptr) {
        CoinsAniManager::Instance->PlayExtraWordAni(ExtraWordTF, kExtraWordFlightOffset,
                                                    kExtraWordFlightSeconds,
                                                    static_cast<int>(extraWords));
        // The jar's words leave as coins.
        ExtraWord::instance->ShowFoundCount(0);
        // The wait grows with the number of words: 5 words give 0.5 + 1.0 = 1.5 seconds, longer
        // than the 0.8 of a flight.
        co_await engine::WaitForSeconds{static_cast<float>(extraWords) * 0.1f + 1.0f};
    }
    GameLevelController::Instance().isLevelCompleting = false;
    if (Pan::instance != nullptr) {
        for (LetterText* letter : Pan::instance->letterTexts) {
            letter->Play("Hide");
        }
    }
    // Ends routines still running on the lines, such as a connect hint, before the popup opens.
    for (LineWord* line : lines) {
        line->GetObject().StopAllRoutines();
    }
    if (UIManager::instance != nullptr) {
        if (auto* pass = UIManager::instance->Get<LevelPassView>(UIManager::PopupLevelPassUIName)) {
            // Filled in before Show, so the popup opens with this level's numbers. The flowers are
            // counted from the session's board, so one whose cell has no view still counts.
            pass->InitData(
                mLevelScore,
                static_cast<int>(GameLevelController::Instance().board.collectedFlowers.size()));
        }
        UIManager::instance->Show(UIManager::PopupLevelPassUIName);
    }
}
