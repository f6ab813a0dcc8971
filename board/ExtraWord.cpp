/*
 * Handles a correct word that is not on the board: it is checked against the level's list, stored
 * if new, and flown into the jar. ProcessWorld does the bookkeeping at once and starts one of two
 * routines, which let the preview linger before fading it. NewWord then goes on to Fly, whose
 * completion resets the flying text and updates the badge. Saved data therefore runs ahead of what
 * the screen shows. Awake and Start gather the scene objects, and the later steps tolerate those
 * that were not found.
 */
#include "board/ExtraWord.h"

#include "board/PlayUI.h"
#include "board/WordInfo.h"
#include "board/input/TextPreview.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/GameLevelController.h"

namespace {

// Rest position in the jar's local space, restored after each flight.
constexpr engine::Vec3 kFlyTextRest{0.0f, -35.0f, 0.0f};
constexpr float kFlyTextSize = 40.0f;

}  // namespace

std::string ExtraWord::getPrefKey_ExtraWord(bool isDaily, std::int32_t level) {
    return ExtraWordStore::Key(isDaily, level);
}

// Looks up the jar's parts by name. Only the flying text is created when absent; the sparkle,
// badge and number stay null, and their users check for that.
void ExtraWord::Awake() {
    engine::Object& jar = GetObject();
    ExtraWrodAni = jar.GetComponent<engine::ClipPlayer>();
    engine::Object* sparkle = jar.FindDescendant("ExtraWordEct");
    ExtraWordEct = sparkle != nullptr ? sparkle->GetComponent<engine::ParticleSystem>() : nullptr;
    endPoint = &jar;
    engine::Object* fly = jar.Find("FlyText");
    if (fly == nullptr) {
        fly = &jar.CreateChild("FlyText");
        fly->AddComponent<engine::Text>("", kFlyTextSize);
    }
    flyText = fly->GetComponent<engine::Text>();
    ResetFlyText();
    countBadge = jar.Find("Count");
    engine::Object* number = countBadge != nullptr ? countBadge->Find("CountText") : nullptr;
    countText = number != nullptr ? number->GetComponent<engine::Text>() : nullptr;
}

// Without a preview, beginPoint stays null and Fly skips the flight, updating the badge directly.
void ExtraWord::Start() {
    playui = PlayUI::instance;
    if (playui != nullptr && playui->textPreview != nullptr) {
        beginPoint = &playui->textPreview->GetObject();
    }
}

void ExtraWord::loadExtraWord(const GameLevel& level) {
    extraWords = ExtraWordStore::Load(level);
    ShowFlyText(false);
    ShowFoundCount(extraWords.size());
}

void ExtraWord::ShowFoundCount(std::size_t count) {
    if (countText != nullptr) {
        countText->SetText(std::to_string(count));
    }
    if (countBadge != nullptr) {
        countBadge->SetActive(count > 0);
    }
}

// The whole list is written back after each addition, so a word counts as found even if the level
// is left during its flight.
void ExtraWord::addExtraWord(const GameLevel& level, const std::string& str) {
    ExtraWordStore::Add(extraWords, str);
    ExtraWordStore::Store(level, extraWords);
}

// Clears the stored list only; extraWords in memory keeps its words until the next load.
void ExtraWord::clearExtraWord(const GameLevel& level) {
    ExtraWordStore::Clear(level);
}

// The repeat test must come before addExtraWord, or a new word would find itself in the list and
// be reported as already found.
void ExtraWord::ProcessWorld(const GameLevel& level, const std::string& word) {
    ShowFlyText(true);
    if (flyText != nullptr) {
        flyText->SetText("");
    }
    TextPreview* preview = playui != nullptr ? playui->textPreview : nullptr;
    if (ExtraWordStore::IsFound(extraWords, word)) {
        if (playui != nullptr && playui->wordInfo != nullptr) {
            playui->wordInfo->Show(
                LocalizedLanguage::Instance().GetLocalStr("you_found_this_word_already"));
        }
        if (preview != nullptr) {
            preview->Set_ExtraWord_Repeat_Color();
            if (preview->Ani != nullptr) {
                preview->Ani->CrossFade("ExtraWord");
            }
        }
        StartRoutine(RepeatedWord());
        return;
    }
    if (preview != nullptr) {
        preview->Set_ExtraWord_Color();
    }
    addExtraWord(level, word);
    if (preview != nullptr && preview->Ani != nullptr) {
        preview->Ani->CrossFade("Scale");
    }
    StartRoutine(NewWord(word));
}

// Holds the repeat colour for half a second, then clears the session's IsExtraWord flag and fades
// the preview.
engine::Routine ExtraWord::RepeatedWord() {
    co_await engine::WaitForSeconds{kPreviewSeconds};
    GameLevelController::Instance().IsExtraWord = false;
    if (playui != nullptr) {
        playui->fadeOutTextPreview();
    }
    ShowFlyText(false);
}

// Takes the word by value because the routine resumes after ProcessWorld has returned, when a
// reference to the caller's string could dangle.
engine::Routine ExtraWord::NewWord(std::string word) {
    co_await engine::WaitForSeconds{kPreviewSeconds};
    GameLevelController::Instance().IsExtraWord = false;
    if (playui != nullptr) {
        playui->fadeOutTextPreview();
    }
    if (flyText != nullptr) {
        flyText->SetText(word);
    }
    Fly();
}

void ExtraWord::Fly() {
    if (flyText == nullptr || beginPoint == nullptr || endPoint == nullptr) {
        ResetFlyText();
        ShowFoundCount(extraWords.size());
        return;
    }
    engine::Object& fly = flyText->GetObject();
    const engine::Vec3 from = beginPoint->Position();
    const engine::Vec3 to = endPoint->Position();
    const engine::Vec3 d = to - from;
    // Bends the path sideways: the middle point is pushed off the straight line by 0.4 of its
    // length, along the direction turned a quarter left. From (0, 0) to (0, 100) it is (-40, 50).
    const engine::Vec3 middle = from + d * 0.5f + engine::Vec3{-d.y, d.x, d.z} * kFlightBend;
    fly.SetPosition(from);
    engine::tween::Scale(fly, kFlightScale, kFlightSeconds);
    // The badge changes only on landing, so the number rises as the word reaches the jar.
    engine::tween::MovePath(fly, {from, middle, to}, kFlightSeconds, engine::PathType::CatmullRom)
        .OnComplete([this] {
            if (ExtraWrodAni != nullptr) {
                ExtraWrodAni->Play("Get");
            }
            if (ExtraWordEct != nullptr) {
                ExtraWordEct->Play();
            }
            ResetFlyText();
            ShowFoundCount(extraWords.size());
        });
}

void ExtraWord::ShowFlyText(bool show) {
    if (flyText != nullptr) {
        flyText->GetObject().SetActive(show);
    }
}

// Undoes what a flight changed: position, the shrink to 0.7, text and visibility. The next flight
// starts its scale tween from 1 again.
void ExtraWord::ResetFlyText() {
    if (flyText == nullptr) {
        return;
    }
    engine::Object& fly = flyText->GetObject();
    fly.SetLocalPosition(kFlyTextRest);
    fly.SetLocalScale(1.0f);
    flyText->SetText("");
    fly.SetActive(false);
}
