// The home screen of a returning player: counters, the language label, the
// play and daily-puzzle stones, and the spin-wheel, settings and language
// buttons. Showing it plays its entrance (leaves, title, corner groups, then
// the stones a second later) and asks for the daily-login gift 0.5 s later;
// leaving for the play screen or the wheel plays its exit, whose end switches
// the screen off. Its counters follow the wallet while the screen exists, and
// it lends them to the coin flights when it shows. Once, when the daily puzzle
// is on offer and no gift is due, a guide points at the daily button.
//
//   UIManager::instance->Show("MainUI");
//   mainUI->refreshDailyButton();   // after a language change
//
// Its screen object owns it; the parts are children found by name when it
// wakes. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class ClipPlayer;
class SkeletonPlayer;
class SortingOverride;
class Text;
}  // namespace engine

class MainUI : public FullScreenUI {
public:
    static constexpr const char* PrefKey_TutorialMainDaily = "TutorialMainDaily";
    static constexpr float kStonesDelay = 1.0f;
    static constexpr float kDailyLoginDelay = 0.5f;
    static constexpr float kBackgroundAppearSpeed = 0.3f;
    static constexpr float kNarrowTopOffset = -45.0f;
    static constexpr float kGuideDelay = 1.5f;

    enum GuideStates { GuideNone = -1, GuideFadingIn = 1, GuideShown = 2, GuideDone = 3 };

    engine::Text* TotalCoinsText = nullptr;
    engine::Text* TurnableText = nullptr;
    engine::Text* LanguageText = nullptr;
    engine::Object* DaluPuzzle = nullptr;
    engine::Object* FinishDalyPuzzle = nullptr;
    engine::ClipPlayer* Challenge_Ani = nullptr;
    engine::ClipPlayer* No_Challenge_Ani = nullptr;
    engine::ClipPlayer* LeftTop_Ani = nullptr;
    engine::ClipPlayer* RightTop_Ani = nullptr;
    engine::Object* LeftTopTF = nullptr;
    engine::Object* RIghtTopTF = nullptr;
    engine::SkeletonPlayer* BG_Top_Ani = nullptr;
    engine::SkeletonPlayer* BG_Bottom_Ani = nullptr;
    engine::SkeletonPlayer* Center_Ani = nullptr;
    engine::SkeletonPlayer* PlayBtn_Ani = nullptr;
    engine::SkeletonPlayer* DailyPuzzle_Ani = nullptr;
    // Where coin and flower flights land while this screen shows.
    engine::Object* CoinsIcon = nullptr;
    engine::Animator* CoinsTextAin = nullptr;
    engine::Object* GoldFlowerIcon = nullptr;
    engine::Animator* GoldFlowerTextAni = nullptr;
    engine::Button* DailyBtn = nullptr;
    engine::Object* GuideBG = nullptr;
    engine::Object* GuideTitleBG = nullptr;
    engine::Text* GuideTitle = nullptr;
    engine::Object* GuideArraw = nullptr;
    engine::Button* GuideBtn = nullptr;
    int GuideState = GuideNone;
    // Fixed-step seconds.
    float lastShowBackGroundTime = -10.0f;
    float showBackGroundTimeDeltaTime = 0.3f;
    float showHintTextTime = 0.7f;

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override;

    void OnPressPlayHanlder();
    void OnPressDailyHanlder();
    void OnPressMainSetting();
    void OnPressLanguage();
    void OnPressTurnableBtnEvent();
    void OnPressGuideBtn();

    void RefreshCoinsText(int count);
    void RefreshTurnableText(int count);
    // The short label of the level language ("En", "Fr", ...).
    void UpdateLanguageIcon();
    // The daily button's look and done mark for the current language and day.
    void refreshDailyButton();
    // The highest level reached unlocks the daily puzzle and today has one.
    static bool isDailyEnable();
    // The exit animation; its end switches the screen off.
    void PlayHide_Ani();

    static std::vector<std::string> Handlers() {
        return {"OnPressPlayHanlder", "OnPressDailyHanlder",     "OnPressMainSetting",
                "OnPressLanguage",    "OnPressTurnableBtnEvent", "OnPressGuideBtn"};
    }
    static std::vector<std::string> Required() {
        return {"LeftTop/Coins/Icon",
                "LeftTop/Coins/TotalCoinsText",
                "RightTop/GoldFlower/Icon",
                "RightTop/GoldFlower/TurnableText",
                "Center/LanguageText",
                "Center/Title/Figure",
                "BG_Top",
                "BG_Bottom",
                "PlayBtn/Stone",
                "DailyBtn/Stone/Challenge",
                "DailyBtn/Stone/No_Challenge",
                "DailyBtn/Stone/DaluPuzzle",
                "DailyBtn/Stone/FinishDalyPuzzle",
                "Guide/GuideBG",
                "Guide/GuideTitleBG/GuideTitle",
                "Guide/GuideTitleBG/GuideBtn",
                "Guide/GuideArraw"};
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate(float fixedDeltaTime) override;

private:
    void FindParts();
    void ListenToAnimations();
    void OnTitleFinished(const std::string& clip);
    void SubscribeCounters();
    void LendCounters();
    void FitToScreen();
    void PlayEntrance();
    void ShowStones();
    void StopAnimations();
    void CheckDailyGuide();
    void StartDailyGuide();
    void FadeInGuide(float elapsed);
    void DismissDailyGuide();
    void StartLevel(bool daily);
    void ShowMessage(const char* key);
    void RequestDailyLogin();
    void TakeInput(bool on);

    engine::Object* m_title = nullptr;
    engine::Object* m_playStone = nullptr;
    engine::CanvasGroup* m_guideFade = nullptr;
    engine::CanvasGroup* m_guidePlateFade = nullptr;
    engine::SortingOverride* m_dailyLift = nullptr;
    // The root's group: off while the screen leaves.
    engine::CanvasGroup* m_input = nullptr;
    bool m_stonesShown = false;
};
