// The screen manager: the registry of screens and popups by name and their
// asynchronous loading, the main-thread action queue, the screen-adaptation
// values, the per-frame work (banner reload, one queued action, the minute
// event), and the reaction to pause, resume and quit: play reports, the
// daily-reward popup and the reminder schedule.
//
//   UIManager::instance->Show("PopUpSettingUI");
//   UIManager::instance->AddActionNeedRunInMainThread([text] { Use(text); });  // any thread
//
// Lives on the first scene's long-lived object; the first created instance
// is UIManager::instance and later duplicates destroy their object. The
// registry holds handles: screens belong to their layers. Main thread only,
// except AddActionNeedRunInMainThread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ClassInstance.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/io/ActionQueue.h"
#include "engine/routine/Routine.h"
#include "shell/BaseUI.h"

class UIManager : public engine::Component, public engine::ClassInstance<UIManager> {
public:
    static constexpr int kTargetFrameRate = 45;
    static constexpr float kBannerReloadSeconds = 180.0f;
    static constexpr float kMinuteSeconds = 60.0f;
    static constexpr float kLoadPollSeconds = 0.1f;
    static constexpr float kFreshmanPauseSeconds = 60.0f;
    static constexpr int DEFAULT_NOTIFY_TO_CD = 24;

    static constexpr const char* PrefKey_Notify1 = "notify1";
    static constexpr const char* PrefKey_Notify1Time = "notify1Time";
    static constexpr const char* PrefKey_Freshman = "freshman";

    static constexpr const char* MainUIName = "MainUI";
    static constexpr const char* PlayUIName = "PlayUI";
    static constexpr const char* TurnableUIName = "TurnableUI";
    static constexpr const char* LevelSelectUIUIIName = "LevelSelectUI";
    static constexpr const char* SettingUIName = "PopUpSettingUI";
    static constexpr const char* PlaySettingUIName = "PopUpPlaySettingUI";
    static constexpr const char* StarsUIName = "PopupStarsUI";
    static constexpr const char* FreeTipUIName = "PopUpFreeTipUI";
    static constexpr const char* PopupAdsUIName = "PopUpAdsUI";
    static constexpr const char* PopUpFreeHintsUIName = "PopUpFreeHintsUI";
    static constexpr const char* PopUpExtraWordUIName = "PopUpExtraWordUI";
    static constexpr const char* PopUpExtraWordHelpUIName = "PopUpExtraWordHelpUI";
    static constexpr const char* PopupLevelPassUIName = "PopupLevelPassUI";
    static constexpr const char* PopupMainLanguageUIName = "PopUpMainLanguageUI";
    static constexpr const char* PopUpDailyRewardUIName = "PopUpDailyRewardUI";
    static constexpr const char* PopUpFoundWordUIName = "PopUpFoundWordUI";
    static constexpr const char* PopUpTurnResultUIName = "PopUpTurnResultUI";
    static constexpr const char* PopUpTurnCountDownUIName = "PopUpTurnCountDownUI";
    static constexpr const char* PopUpGoldenFingerUIName = "PopUpGoldenFingerUI";
    static constexpr const char* PopUpCommonUIName = "PopUpCommonUI";
    static constexpr const char* PopUpHelpUIName = "PopUpHelpUI";

    // True while a level is being played.
    inline static bool IsPlay = false;
    // Development switch: a wrong word solves a line (see CheckAnswer).
    inline static bool autoAnswer = false;
    // Consecutive misses after which the hint line is shown.
    inline static int Wrong_Num = 4;

    std::map<std::string, engine::Handle<BaseUI>, std::less<>> DicUI;
    engine::ActionQueue NeedRunInMainThread;
    engine::Handle<BaseUI> MainTF, PlayTF, TurnableTF, LevelSelectTF;
    // Scene-set references that only seed the registry (empty here).
    engine::Handle<BaseUI> MainSettingTF, PlaySettingTF, StarsTF, FreeTipTF, PopupAdsUITF,
        PopUpFreeHintsUITF, PopUpExtraWordUITF;
    engine::Object* CanvasTrans = nullptr;
    engine::Object* Canvas1Trans = nullptr;
    bool IsScale = false;
    float Scale = 0.0f;
    float Enlarge = 0.0f;
    bool IsMainUIShow = false;
    float lastLoadBannerTime = 0.0f;
    float Day_beginTime1 = 0.0f;
    float LastPauseTime = -1.0f;
    float defaultWidth = 720.0f;
    float defaultHieght = 1280.0f;

    void Show(std::string_view name);
    void Hide(std::string_view name);
    bool isPopupActive(std::string_view name) const;
    // The registered screen as its class; nullptr when absent or empty.
    template <class T>
    T* Get(std::string_view name) const {
        const auto found = DicUI.find(name);
        return found == DicUI.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }

    // Loads the screen resource `name`, registers its BaseUI, attaches it
    // under father keeping its authored layout, then runs success.
    engine::Routine LoadUIAsync(std::string name, std::function<void()> success,
                                engine::Object* father);
    // Every localised text again, after a language change.
    static void UpDateAllText();
    // Any thread; the action runs on a later frame, one per frame.
    void AddActionNeedRunInMainThread(engine::ActionQueue::Action action);

    void LogicPause();
    void LogicResume();
    void clearNotify();
    void RegisterNotifys();

    // The reminder arithmetic, on a local calendar time.
    static int SignInDelaySeconds(const engine::CalendarTime& now, bool rewardAvailableToday);
    static int WaitForDelaySeconds(const engine::CalendarTime& now, int notify1);
    static int AnswerDelaySeconds(const engine::CalendarTime& now, int hours);
    static int GetNotify2CD();

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LegacyCleanUp();
    void SeedRegistry();
    void SendInterruptedReport(int levelType);
    engine::Routine PopupDailyLoginUI();
    void RegistDailySignInNotification(const engine::CalendarTime& now);
    static void AttachKeepingLayout(engine::Object& screen, engine::Object& father);

    engine::WaitForSeconds m_loadWait{kLoadPollSeconds};
    bool m_duplicate = false;
};
