/*
 * Ties the shell's parts to the component callbacks of one long-lived object. Awake claims the
 * instance, connects the services to the main-thread queue, seeds the screen registry and starts
 * the lifecycle; Update then routes Back, runs queued work and drives the timers. A duplicate
 * marks itself in Awake, and Start, pause and quit check that mark so that it does not touch
 * reminders or session state.
 */
#include "screens/UIManager.h"

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenAdaptation.h"
#include "localisation/LocalizationText.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/JsonManager.h"
#include "screens/PopupStack.h"
#include "services/CourseHttpRequestHelper.h"

void UIManager::Awake() {
    GetScene().GetTime().SetTargetFrameRate(kTargetFrameRate);
    AppLifecycle::LegacyCleanUp();
    if (instance != nullptr && instance != this) {
        // Set before Destroy, because callbacks may still reach this object before it is gone.
        // Returning here also keeps a duplicate from registering, attaching services or seeding.
        m_duplicate = true;
        GetObject().Destroy();
        return;
    }
    RegisterInstance(this);
    // Hands the client this object's queue for its answers; the destructor detaches the same
    // queue, so the two calls must stay paired.
    CourseHttpRequestHelper::Instance().Attach(GetObject(), NeedRunInMainThread);
    m_adsHost = std::make_unique<AdsGameHost>(NeedRunInMainThread, GetObject());
    JsonManager::Instance().Init(GetObject());
    SeedRegistry();
    m_lifecycle.Begin();
    DailyLoginController::PopupRequested().Add(engine::ObserverKey::Of(this),
                                               [this] { PopupDailyLoginUI(); });
    // Copied once here; a later change to the adaptation does not reach these fields.
    const engine::ScreenAdaptation& adaptation = engine::ScreenAdaptation::Current();
    IsScale = adaptation.isScale;
    Scale = adaptation.scale;
    Enlarge = adaptation.enlarge;
}

UIManager::~UIManager() {
    // Answers still in flight must not reach a queue that is gone.
    if (auto* client = engine::Context::Current().Find<CourseHttpRequestHelper>()) {
        client->Detach(NeedRunInMainThread);
    }
}

void UIManager::Start() {
    if (!m_duplicate) {
        clearNotify();
    }
}

void UIManager::OnDestroy() {
    // The observer captures this, so it has to be removed before the object goes.
    DailyLoginController::PopupRequested().Remove(engine::ObserverKey::Of(this));
}

void UIManager::PopupDailyLoginUI() {
    StartRoutine(m_lifecycle.PopupDailyLoginUI());
}

// Puts the names in the map even where the reference is empty, so Show or Hide on them does
// nothing quietly instead of logging an unknown name. The handles are copied: setting one of these
// fields later does not change its entry, but loading a screen under the same name replaces it.
void UIManager::SeedRegistry() {
    DicUI[MainUIName] = MainTF;
    DicUI[PlayUIName] = PlayTF;
    DicUI[SettingUIName] = MainSettingTF;
    DicUI[PlaySettingUIName] = PlaySettingTF;
    DicUI[StarsUIName] = StarsTF;
    DicUI[LevelSelectUIUIIName] = LevelSelectTF;
    DicUI[FreeTipUIName] = FreeTipTF;
    DicUI[PopupAdsUIName] = PopupAdsUITF;
    DicUI[PopUpFreeHintsUIName] = PopUpFreeHintsUITF;
    DicUI[PopUpExtraWordUIName] = PopUpExtraWordUITF;
}

engine::Routine UIManager::LoadUIAsync(std::string name, std::function<void()> success,
                                       engine::Object* father) {
    return m_loading.LoadUIAsync(std::move(name), std::move(success), father);
}

void UIManager::UpDateAllText() {
    LocalizationText::UpDateAllText();
}

void UIManager::AddActionNeedRunInMainThread(engine::ActionQueue::Action action) {
    NeedRunInMainThread.Enqueue(std::move(action));
}

void UIManager::clearNotify() {
    ReminderSchedule::clearNotify(GetScene().GetClock());
}

void UIManager::Update(float /*deltaTime*/) {
    if (GetScene().GetInput().BackPressed()) {
        // Argument order matters: CanvasTrans is searched as the full-screen layer and
        // Canvas1Trans as the popup layer, which takes precedence.
        PopupStack::RouteBack(CanvasTrans, Canvas1Trans);
    }
    m_lifecycle.ReloadBannerWhenDue();
    // At most one queued action runs per frame, so a burst of answers is spread out. A failed
    // action ends this frame's update before the minute count; the next frame carries on as usual.
    if (NeedRunInMainThread.RunOne() == engine::ActionQueue::RunResult::Failed) {
        return;
    }
    m_lifecycle.CountMinute();
}

void UIManager::OnApplicationPause(bool paused) {
    if (!m_duplicate) {
        m_lifecycle.OnApplicationPause(paused);
    }
}

void UIManager::OnApplicationQuit() {
    if (!m_duplicate) {
        // IsPlay is passed along so the lifecycle knows at quit whether a level is in play.
        m_lifecycle.OnApplicationQuit(IsPlay);
    }
}
