// The screen manager: the one long-lived object of the game shell, and the
// names other code reaches it by. The work lives in its parts, each in its
// own file: ScreenRegistry (screens by name), ScreenLoading (loading and
// attaching them), PopupStack (where the Back key goes), AppLifecycle (the
// per-frame timers and pause, resume and quit) and ReminderSchedule (the
// reminder notifications). It also holds the main-thread action queue and
// the screen-adaptation values.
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
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticRef.h"
#include "engine/io/ActionQueue.h"
#include "engine/routine/Routine.h"
#include "puzzle/SessionFlags.h"
#include "screens/AdsGameHost.h"
#include "screens/AppLifecycle.h"
#include "screens/BaseUI.h"
#include "screens/ReminderSchedule.h"
#include "screens/ScreenLoading.h"
#include "screens/ScreenRegistry.h"

class UIManager : public engine::Component, public engine::ClassInstance<UIManager> {
public:
    static constexpr int kTargetFrameRate = 45;
    static constexpr int DEFAULT_NOTIFY_TO_CD = ReminderSchedule::DEFAULT_NOTIFY_TO_CD;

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
    static constexpr const char* QuitGameDialogName = "QuitGameDialog";

    // The level session's switches (see SessionFlags).
    inline static constexpr engine::StaticRef<SessionFlags::IsPlayField> IsPlay{};
    inline static constexpr engine::StaticRef<SessionFlags::AutoAnswerField> autoAnswer{};
    static constexpr int Wrong_Num = SessionFlags::kWrongNum;

    ScreenRegistry::Map DicUI;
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
    float defaultWidth = 720.0f;
    float defaultHieght = 1280.0f;

private:
    // The parts, ahead of the fields below that refer into them.
    ScreenRegistry m_registry{DicUI};
    ScreenLoading m_loading{*this, m_registry};
    AppLifecycle m_lifecycle{*this, m_registry, PlayTF};

public:
    ~UIManager() override;

    float& lastLoadBannerTime = m_lifecycle.lastLoadBannerTime;
    float& Day_beginTime1 = m_lifecycle.Day_beginTime1;
    float& LastPauseTime = m_lifecycle.LastPauseTime;

    void Show(std::string_view name) { m_registry.Show(name); }
    void Hide(std::string_view name) { m_registry.Hide(name); }
    bool isPopupActive(std::string_view name) const { return m_registry.isPopupActive(name); }
    // The registered screen as its class; nullptr when absent or empty.
    template <class T>
    T* Get(std::string_view name) const {
        return m_registry.Get<T>(name);
    }

    // Loads the screen resource `name`, registers its BaseUI, attaches it
    // under father keeping its authored layout, then runs success.
    engine::Routine LoadUIAsync(std::string name, std::function<void()> success,
                                engine::Object* father);
    // Every localised text again, after a language change.
    static void UpDateAllText();
    // Any thread; the action runs on a later frame, one per frame.
    void AddActionNeedRunInMainThread(engine::ActionQueue::Action action);

    // After 0.2 s, the daily-reward popup when a gift is due and the level
    // pass is not showing; the routine runs on this object.
    void PopupDailyLoginUI();

    void LogicPause() { m_lifecycle.LogicPause(); }
    void LogicResume() { m_lifecycle.LogicResume(); }
    void clearNotify();
    void RegisterNotifys() { m_lifecycle.RegisterNotifys(); }
    static int GetNotify2CD() { return ReminderSchedule::GetNotify2CD(); }

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SeedRegistry();

    bool m_duplicate = false;
    // What the ad layer asks of the game, for as long as this manager lives.
    std::unique_ptr<AdsGameHost> m_adsHost;
};
