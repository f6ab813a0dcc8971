/*
 * Maps screen names to handles, which Awake seeds from the scene's references and LoadUIAsync
 * overwrites as each screen finishes loading; showing and hiding go through that table. Pausing
 * and quitting both run RegisterNotifys, which first lets clearNotify settle the previous
 * reminders and their counter and then schedules new ones from a single clock reading. Resuming
 * undoes that schedule and compares the length of the pause with a limit before it loads an ad.
 * The delay functions are pure arithmetic on a calendar time, so they can be checked without a
 * scene. A duplicate instance sets m_duplicate before it destroys itself, and the start, pause and
 * quit handlers then do nothing.
 */
#include "shell/UIManager.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <regex>

#include "ads/AdsManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/ui/ScreenAdaptation.h"
#include "engine/ui/ScreenLoader.h"
#include "localisation/LocalizationText.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/GameLevelController.h"
#include "services/Blog.h"
#include "services/JsonManager.h"
#include "services/NotificationManager.h"
#include "services/SocialAppEvents.h"
#include "shell/DailyLoginController.h"
#include "shell/ScreenClasses.h"

namespace {

using Notify = NotificationManager::NotifiationName;

// A non-zero value under one of these keys is what makes LegacyCleanUp act.
constexpr std::array<const char*, 3> kLegacyLevelKeys = {"MaxLevel1", "MaxLevel2", "MaxLevel3"};
constexpr std::array<const char*, 7> kLegacyCacheFiles = {
    "FileNameEnglish.txt", "FileNameGerman.txt", "FileNameFrench.txt", "FileNameDenmark.txt",
    "FileNameSweden.txt",  "FileNameNorway.txt", "FileNameFinland.txt"};

// "{0}", "{1}", ... replaced by the arguments.
std::string FormatArgs(std::string text, std::initializer_list<std::string> args) {
    int index = 0;
    // The search resumes behind the inserted text, so an argument that contains its own mark
    // cannot loop forever. "{0} and {0}" with the argument "a" becomes "a and a".
    for (const std::string& arg : args) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        for (auto at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + arg.size())) {
            text.replace(at, mark.size(), arg);
        }
    }
    return text;
}

std::string Localised(std::string_view key) {
    return LocalizedLanguage::Instance().GetLocalStr(key, key);
}

// The stored form is CalendarTime::Format, fixed width, so texts compare in time order.
bool IsDateTimeText(const std::string& text) {
    // Only the shape is checked, not the ranges of the fields. That is enough for clearNotify,
    // which compares the text and never parses it.
    static const std::regex form(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    return std::regex_match(text, form);
}

// Whole seconds, so that a delay counted back from a fixed hour lands on it exactly.
int SecondsSinceMidnight(const engine::CalendarTime& now) {
    return now.hour * 3600 + now.minute * 60 + now.second;
}

}  // namespace

void UIManager::Awake() {
    GetScene().GetTime().SetTargetFrameRate(kTargetFrameRate);
    LegacyCleanUp();
    // The duplicate returns before RegisterInstance and SeedRegistry, so the first instance and
    // its registry stay as they are.
    if (instance != nullptr && instance != this) {
        m_duplicate = true;
        GetObject().Destroy();
        return;
    }
    RegisterInstance(this);
    JsonManager::Instance().Init(GetObject());
    SeedRegistry();
    // The minute count in Update starts here, not at zero, so time that passed before this object
    // woke is not reported.
    Day_beginTime1 = static_cast<float>(GetScene().GetTime().GameTime());
    const engine::ScreenAdaptation& adaptation = engine::ScreenAdaptation::Current();
    IsScale = adaptation.isScale;
    Scale = adaptation.scale;
    Enlarge = adaptation.enlarge;
}

void UIManager::Start() {
    if (!m_duplicate) {
        clearNotify();
    }
}

// Runs at most once per old installation: the keys that trigger it are set to 0 and saved at the
// end. Deletion comes first, so a run broken off halfway finds the keys still set and repeats it.
void UIManager::LegacyCleanUp() {
    engine::PrefStore& prefs = engine::Prefs();
    const bool legacy = std::any_of(kLegacyLevelKeys.begin(), kLegacyLevelKeys.end(),
                                    [&prefs](const char* key) { return prefs.GetInt(key) != 0; });
    if (!legacy) {
        return;
    }
    for (const char* file : kLegacyCacheFiles) {
        // With an error code, remove does not throw; a file that is missing or locked must not
        // stop the start-up.
        std::error_code ignored;
        std::filesystem::remove(engine::DataFolder() / file, ignored);
    }
    for (const char* key : kLegacyLevelKeys) {
        prefs.SetInt(key, 0);
    }
    prefs.Save();
}

// A seeded name counts as known even while its handle is empty: Show and Hide then do nothing,
// whereas a name without an entry logs an error. LoadUIAsync later replaces the handle under the
// same key.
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

void UIManager::Show(std::string_view name) {
    const auto found = DicUI.find(name);
    if (found == DicUI.end()) {
        engine::log::Error("no ui name of {}", name);
        return;
    }
    if (BaseUI* ui = found->second.Get()) {
        ui->Show();
    }
}

void UIManager::Hide(std::string_view name) {
    const auto found = DicUI.find(name);
    if (found == DicUI.end()) {
        engine::log::Error("no ui name of {}", name);
        return;
    }
    if (BaseUI* ui = found->second.Get()) {
        ui->Hide();
    }
}

// Unlike Show and Hide, a missing name is no error here, because callers may ask about a popup
// that has not been loaded yet. It simply counts as not active.
bool UIManager::isPopupActive(std::string_view name) const {
    const auto found = DicUI.find(name);
    if (found == DicUI.end()) {
        return false;
    }
    const BaseUI* ui = found->second.Get();
    return ui != nullptr && ui->GetObject().ActiveSelf();
}

void UIManager::AttachKeepingLayout(engine::Object& screen, engine::Object& father) {
    const engine::RectTransform* rect = screen.GetRectTransform();
    // Taken as a copy before the parent changes, since the lines below write to the same
    // rectangle. Holding only the pointer would read back values already altered.
    const engine::RectTransform authored = rect != nullptr ? *rect : engine::RectTransform{};
    screen.SetParent(&father, false);
    screen.SetLocalRotation(0.0f);
    screen.SetLocalScale(1.0f);
    if (engine::RectTransform* placed = screen.GetRectTransform()) {
        placed->anchoredPosition = authored.anchoredPosition;
        placed->SetOffsetMin(authored.OffsetMin());
        placed->SetOffsetMax(authored.OffsetMax());
    }
}

// The name and the callback are taken by value because the coroutine outlives the caller's
// arguments across its waits. On a load failure the routine ends without calling success and
// without touching the registry, so a caller that needs to know must not rely on the callback
// alone.
engine::Routine UIManager::LoadUIAsync(std::string name, std::function<void()> success,
                                       engine::Object* father) {
    auto request = engine::ScreenLoader::LoadAsync(name);
    while (!request->IsDone()) {
        co_await m_loadWait;
    }
    const ScreenClasses::Entry* entry = ScreenClasses::Find(name);
    if (entry == nullptr) {
        engine::log::Warn("screen {} has no class; a plain BaseUI drives it", name);
        entry = &ScreenClasses::Fallback();
    }
    // The button handlers have to exist before the screen is instantiated, but the BaseUI they
    // call is attached only afterwards. They therefore share this handle, which is filled in
    // later; a press while it is empty does nothing.
    auto self = std::make_shared<engine::Handle<BaseUI>>();
    engine::ScreenBindings bindings;
    for (const std::string& handler : entry->handlers) {
        bindings.Handler(handler, [self, handler] {
            if (BaseUI* ui = self->Get()) {
                ui->OnButton(handler);
            }
        });
    }
    for (const std::string& path : entry->required) {
        bindings.Require(path);
    }
    engine::Object* screen = nullptr;
    try {
        screen = &engine::ScreenLoader::Instantiate(request->Take(), GetObject(), bindings);
    } catch (const std::exception& e) {
        engine::log::Error("screen {} failed to load: {}", name, e.what());
        co_return;
    }
    LocalizationText::AttachAll(*screen);
    BaseUI& ui = entry->attach(*screen);
    *self = engine::Handle<BaseUI>(&ui);
    // Registered before success runs, so the callback can already reach the screen by name, for
    // example with Show.
    DicUI[name] = *self;
    AttachKeepingLayout(*screen, father != nullptr ? *father : GetObject());
    if (success) {
        success();
    }
}

void UIManager::UpDateAllText() {
    LocalizationText::UpDateAllText();
}

void UIManager::AddActionNeedRunInMainThread(engine::ActionQueue::Action action) {
    NeedRunInMainThread.Enqueue(std::move(action));
}

void UIManager::Update(float /*deltaTime*/) {
    const engine::Time& time = GetScene().GetTime();
    const auto realNow = static_cast<float>(time.UnscaledTime());
    if (realNow - lastLoadBannerTime > kBannerReloadSeconds) {
        lastLoadBannerTime = realNow;
        AdsManager::Instance().LoadAds(AdsType::BANNER);
    }
    // A failed action ends this frame's work early. The minute check below loses nothing, because
    // its marker stays put and a later frame catches up.
    if (NeedRunInMainThread.RunOne() == engine::ActionQueue::RunResult::Failed) {
        return;
    }
    if (time.GameTime() - Day_beginTime1 > kMinuteSeconds) {
        SocialAppEvents& events = SocialAppEvents::Instance();
        if (events.IsInitialized()) {
            events.LogAppEvent("Day_1min", 0.0f);
        }
        // The marker moves by exactly one minute instead of jumping to the current time, so late
        // frames cause no drift: from 5.0, a frame at 65.3 sets 65.0 and the next event comes
        // after 125.0. It also moves when the event service is not initialised, so those minutes
        // are dropped, not sent later.
        Day_beginTime1 += kMinuteSeconds;
    }
}

void UIManager::OnApplicationPause(bool paused) {
    if (m_duplicate) {
        return;
    }
    engine::log::Debug("OnApplicationPause  pauseStatus = {}", paused);
    if (paused) {
        LogicPause();
    } else {
        LogicResume();
    }
}

void UIManager::SendInterruptedReport(int levelType) {
    Blog& blog = Blog::Instance();
    blog.endtime = static_cast<float>(GetScene().GetTime().GameTime());
    blog.leveltype = levelType;
    blog.uploadGameLevelBlog(false);
}

void UIManager::LogicPause() {
    LastPauseTime = static_cast<float>(GetScene().GetTime().UnscaledTime());
    RegisterNotifys();
    SendInterruptedReport(4);
}

void UIManager::LogicResume() {
    NotificationManager::Instance().GetHintsAndResetIt();
    if (!DailyLoginController::isFirstDay()) {
        StartRoutine(PopupDailyLoginUI());
    }
    const auto realNow = static_cast<float>(GetScene().GetTime().UnscaledTime());
    // A negative LastPauseTime means no pause has happened yet. The first pause longer than
    // kFreshmanPauseSeconds only sets the freshman flag; from the next such pause on, the ad is
    // loaded.
    if (LastPauseTime >= 0.0f && realNow - LastPauseTime > kFreshmanPauseSeconds) {
        engine::PrefStore& prefs = engine::Prefs();
        if (prefs.GetInt(PrefKey_Freshman) == 0) {
            prefs.SetInt(PrefKey_Freshman, 1);
            prefs.Save();
        } else {
            engine::log::Debug("Load GAME_START ad");
            AdsManager::Instance().LoadAds(AdsType::GAME_START);
        }
    }
    NotificationManager::Instance().ClearNotifys(Notify::Any);
}

engine::Routine UIManager::PopupDailyLoginUI() {
    engine::log::Debug("try  to  PopupDailyLoginUI,  getTodayIndex() = {}",
                       DailyLoginController::getTodayIndex());
    // Availability is read before the wait, the popup states after it. The registry check keeps
    // Show from logging an error when the reward popup has not been loaded.
    const bool available = DailyLoginController::isDailyLoginAvailable();
    co_await engine::WaitForSeconds{0.2f};
    if (available && !isPopupActive(PopupLevelPassUIName) &&
        DicUI.contains(PopUpDailyRewardUIName)) {
        Show(PopUpDailyRewardUIName);
    }
}

void UIManager::OnApplicationQuit() {
    if (m_duplicate) {
        return;
    }
    if (IsPlay) {
        SendInterruptedReport(3);
    }
    RegisterNotifys();
}

void UIManager::clearNotify() {
    NotificationManager& notifications = NotificationManager::Instance();
    notifications.ClearNotifys(Notify::Answer);
    notifications.ClearNotifys(Notify::WaitFor);
    notifications.ClearNotifys(Notify::SignIn);
    engine::PrefStore& prefs = engine::Prefs();
    const std::string due = prefs.GetString(PrefKey_Notify1Time);
    // Both texts have the same fixed width, so "2026-01-02 09:30:00" sorts before a due time of
    // "2026-01-02 12:00:00" and the method returns. The counter therefore rises only when the
    // stored time has been reached, not at each pause.
    if (!IsDateTimeText(due) || GetScene().GetClock().Local().Format() < due) {
        return;
    }
    prefs.SetInt(PrefKey_Notify1, prefs.GetInt(PrefKey_Notify1) + 1);
    prefs.SetString(PrefKey_Notify1Time, "");
    prefs.Save();
}

// The result always lands on 10:00 local time, since 34 is 24 + 10. At 21:15:30 the hours are 34 -
// 21 = 13, and 46800 - 900 - 30 = 45870 seconds lead to 10:00 the next day.
int UIManager::SignInDelaySeconds(const engine::CalendarTime& now, bool rewardAvailableToday) {
    const int hours = now.hour < 10 && !rewardAvailableToday ? 10 - now.hour : 34 - now.hour;
    return hours * 3600 - now.minute * 60 - now.second;
}

// Counted from today's midnight, 36 hours is noon tomorrow and 84 hours noon three days ahead. The
// longer gap applies once three reminders have come due. At 18:00 with notify1 at 0 the delay is
// 129600 - 64800 = 64800 seconds.
int UIManager::WaitForDelaySeconds(const engine::CalendarTime& now, int notify1) {
    const int hours = notify1 < 3 ? 36 : 84;
    return hours * 3600 - SecondsSinceMidnight(now);
}

int UIManager::AnswerDelaySeconds(const engine::CalendarTime& now, int hours) {
    // A reminder that would fall between midnight and 08:00 moves to the eighth hour, keeping its
    // minutes. At 22:30 with 4 hours the due hour is 26 % 24 = 2, so 6 are added and it comes at
    // 08:30.
    const int dueHour = (now.hour + hours) % 24;
    if (dueHour < 8) {
        hours += 8 - dueHour;
    }
    return hours * 3600;
}

int UIManager::GetNotify2CD() {
    const auto& config = JsonManager::Instance().adsConfigure;
    return config ? std::max(config->notify2CD, config->notify2CD2) : DEFAULT_NOTIFY_TO_CD;
}

void UIManager::RegistDailySignInNotification(const engine::CalendarTime& now) {
    const int delay = SignInDelaySeconds(now, DailyLoginController::isDailyLoginAvailable());
    NotificationManager::Instance().RegisterNotify(
        Notify::SignIn, Localised("word_vantor"),
        FormatArgs(Localised("notification_daliy_sign_in"), {"\u2728", "\u2728"}), delay, true);
}

void UIManager::RegisterNotifys() {
    // Must come first: it may raise the PrefKey_Notify1 counter, which chooses the waiting delay
    // below, and it tests the old due time before that is overwritten.
    clearNotify();
    // One reading in whole seconds: every delay and the stored due time count from it.
    const engine::Clock& clock = GetScene().GetClock();
    const engine::WallTime moment = std::chrono::floor<std::chrono::seconds>(clock.Now());
    const engine::CalendarTime now = clock.ToLocal(moment);
    RegistDailySignInNotification(now);

    engine::PrefStore& prefs = engine::Prefs();
    const int waitDelay = WaitForDelaySeconds(now, prefs.GetInt(PrefKey_Notify1));
    prefs.SetString(PrefKey_Notify1Time,
                    clock.ToLocal(moment + std::chrono::seconds(waitDelay)).Format());
    prefs.Save();
    NotificationManager& notifications = NotificationManager::Instance();
    notifications.RegisterNotify(Notify::WaitFor, Localised("word_vantor"),
                                 Localised("good_job_waiting_for_complate"), waitDelay, false);

    const std::string& nextWord = GameLevelController::Instance().nextWord;
    // The sign-in and waiting reminders are already registered here; only the answer reminder
    // needs a play screen and a next word.
    if (!PlayTF || nextWord.empty()) {
        return;
    }
    notifications.RegisterNotify(Notify::Answer, Localised("word_vantor"),
                                 FormatArgs(Localised("would_be_answer"), {nextWord}),
                                 AnswerDelaySeconds(now, GetNotify2CD()), true);
}
