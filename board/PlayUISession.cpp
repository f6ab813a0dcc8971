// The play screen's side of the level session: building a level's wheel and
// board, the feedback for each checked word and the completion sequence.
#include <algorithm>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/WordInfo.h"
#include "board/input/LetterText.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Audio.h"
#include "engine/ui/ClipPlayer.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/GameLevelController.h"

namespace {

void SetSwipeInput(bool on) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = on;
    }
}

float GameSeconds(const engine::Component& component) {
    return static_cast<float>(component.GetScene().GetTime().GameTime());
}

}  // namespace

void PlayUI::InitUI(const GameLevel* level) {
    if (level == nullptr) {
        return;
    }
    GameLevelController& session = GameLevelController::Instance();
    curGameLevel = *level;
    mIsDaily = session.mIsDaily;
    if (!mIsDaily && GameLevelController::getCurLevel(false) > session.getCurLevelMax(false)) {
        return;  // past the last level: the screen reads "game pass"
    }
    Cell::ActiveCells.clear();
    CollectFlowerCells.clear();
    if (Pan::instance != nullptr) {
        Pan::instance->Load(*level);
    }
    Load(*level);
    InitAfterBuild();
    SetSwipeInput(true);
}

void PlayUI::onAnswerCorrect(const std::string& /*word*/, LineWord& line) {
    line.ShowAnswer(true);
    if (textPreview != nullptr) {
        textPreview->Set_Correct_Color();
    }
    engine::Audio::Get().PlaySound("Match");
}

void PlayUI::onAnswerRepeat() {
    if (textPreview != nullptr) {
        textPreview->Set_Correct_Repeat_Color();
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
    if (HintTF == nullptr || !HintTF->ActiveInHierarchy()) {
        return;
    }
    if (auto* clip = HintTF->GetComponent<engine::ClipPlayer>()) {
        clip->Play("HintLight");
    }
}

void PlayUI::fadeOutTextPreview() {
    if (textPreview != nullptr) {
        textPreview->FadeOut();
    }
}

void PlayUI::onCompleteBefore(const GameLevel& /*level*/) {
    GameLevelController::Instance().isLevelCompleting = true;
    SetSwipeInput(false);
}

void PlayUI::onCompleteAfter() {
    GetObject().StartRoutine(CompleteSequence());
}

engine::Routine PlayUI::CompleteSequence() {
    // A bonus collected just before the last word gets time to land.
    const float wait = std::clamp(lastCollectTime + 2.5f - GameSeconds(*this), 1.0f, 2.5f);
    co_await engine::WaitForSeconds{wait};
    co_await engine::WaitForSeconds{0.5f};
    GameLevelController::Instance().isLevelCompleting = false;
    if (Pan::instance != nullptr) {
        for (LetterText* letter : Pan::instance->letterTexts) {
            letter->Play("Hide");
        }
    }
}
