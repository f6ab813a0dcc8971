/*
 * Loads the game's screens in two waves and hands over to the first one shown. Start launches the
 * Loading routine, which requests the full screens, waits until they are counted, then requests
 * the popups; each finished load raises loadedCount through the callback in RequestLoad. Update
 * runs beside it, moving the bar and checking when to call Leave. loadedCount is the state they
 * share: it releases the second wave, picks the bar's phase and permits leaving.
 */
#include "shell/Luancher.h"

#include <algorithm>
#include <cmath>

#include "board/CellPoolManager.h"
#include "board/input/LetterTextPoolManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "services/CountryLookup.h"
#include "services/LogHelper.h"

namespace {

// These four are positions in kLoadList, and RequestLoad switches on them, so reordering the
// list's first entries means changing them too.
constexpr int kPlayIndex = 0;
constexpr int kMainIndex = 1;
constexpr int kTurnableIndex = 2;
constexpr int kLevelSelectIndex = 3;
constexpr int kPreloadedCells = 20;
constexpr int kPreloadedLetters = 5;
UIManager& Manager() {
    return *UIManager::instance;
}

}  // namespace

Luancher::Luancher() = default;
Luancher::~Luancher() = default;

void Luancher::Awake() {
    loadedCount = 0;
    progressCount0 = progressCount1 = progressCount2 = 0;
    progressObj = GetObject().Find("Progress");
    engine::Object* fill = GetObject().Find("Progress/Fill");
    progressImg = fill != nullptr ? fill->GetComponent<engine::Image>() : nullptr;
    // Without the bar's image the loading runs on just the same; only the fill is skipped.
    if (progressImg != nullptr) {
        progressImg->SetFillAmount(0.0f);
    }
}

void Luancher::Start() {
    loadingStratTime = static_cast<float>(GetScene().GetTime().GameTime());
    LogHelper::LogAnalyticsEvent("game_start");
    StartRoutine(Loading());
}

engine::Routine Luancher::Loading() {
    if (engine::Prefs().GetString(PrefKey_Country).empty()) {
        CountryLookup::Instance().Start();
    }
    for (std::size_t i = 0; i < kScreenCount; ++i) {
        RequestLoad(i);
    }
    // The popups wait until all four screens have reported, whatever order they finish in.
    engine::WaitUntil screensLoaded{[this] { return loadedCount >= kScreenCount; }};
    co_await screensLoaded;
    for (std::size_t i = kScreenCount; i < kLoadList.size(); ++i) {
        RequestLoad(i);
    }
}

void Luancher::RequestLoad(std::size_t index) {
    UIManager& manager = Manager();
    engine::Object* layer = index < kScreenCount ? manager.CanvasTrans : manager.Canvas1Trans;
    const std::string name = kLoadList[index];
    // The load runs on the screen manager's object and can outlast this one, so the callback holds
    // a handle and does nothing once the start-up screen is gone.
    engine::Handle<Luancher> self(this);
    auto done = [self, index, name] {
        if (!self) {
            return;
        }
        UIManager& ui = Manager();
        const engine::Handle<BaseUI> screen = ui.DicUI[name];
        switch (static_cast<int>(index)) {
            case kPlayIndex:
                // PlayTF has to be set first, because OnPlayLoaded reads it to switch the play
                // screen off.
                ui.PlayTF = screen;
                self->OnPlayLoaded();
                break;
            case kMainIndex:
                ui.MainTF = screen;
                break;
            case kTurnableIndex:
                ui.TurnableTF = screen;
                if (screen) {
                    screen->GetObject().SetActive(false);
                }
                break;
            case kLevelSelectIndex:
                ui.LevelSelectTF = screen;
                break;
            default:
                break;
        }
        ++self->loadedCount;
    };
    manager.StartRoutine(manager.LoadUIAsync(name, done, layer));
}

void Luancher::OnPlayLoaded() {
    GameLevelController::Instance().nextWord = engine::Prefs().GetString(PrefKey_NextWord, "");
    CellPoolManager::Instance().preLoad(kPreloadedCells);
    LetterTextPoolManager::Instance().preLoad(kPreloadedLetters);
    if (BaseUI* play = Manager().PlayTF.Get()) {
        play->GetObject().SetActive(false);
    }
}

// The result climbs towards 1 by ever smaller steps: for s = 0.5 it is 0.5, 0.75, 0.875 for n = 1,
// 2, 3.
float Luancher::Step(float s, int n) {
    const float c = std::clamp(s, 0.01f, 0.99f);
    return 1.0f - std::pow(c, static_cast<float>(n));
}

// Each call advances a phase counter, so it is meant to be called once per frame. The phases cover
// 0 to 1/15, 1/15 to 7/15, and 7/15 up to the cap at 1. A phase starts above the limit of the one
// before, so the bar never moves back: the second opens at (0.2 * 6 + 1) / 15, about 0.147.
float Luancher::NextProgress() {
    if (loadedCount <= 1) {
        ++progressCount0;
        return Step(0.5f, progressCount0) / 15.0f;
    }
    if (loadedCount <= 4) {
        ++progressCount1;
        return (Step(0.8f, progressCount1) * 6.0f + 1.0f) / 15.0f;
    }
    if (loadedCount <= 15) {
        ++progressCount2;
        return std::min(1.0f, (Step(0.9f, progressCount2) * 9.0f + 7.0f) / 15.0f);
    }
    return 1.0f;
}

void Luancher::Update(float /*deltaTime*/) {
    const float fill = NextProgress();
    if (progressImg != nullptr) {
        progressImg->SetFillAmount(fill);
    }
    const float waited = static_cast<float>(GetScene().GetTime().GameTime()) - loadingStratTime;
    // The bar's fill plays no part in this decision; the loads, the configuration and the elapsed
    // time do.
    if (loadedCount == kLoadCount && JsonManager::Instance().mInited && waited > waitTime) {
        Leave();
    }
}

void Luancher::Leave() {
    // Update can reach this again on a later frame, and the flag lets the hand-over happen once.
    if (m_left) {
        return;
    }
    m_left = true;
    engine::PrefStore& prefs = engine::Prefs();
    // A player who has launched before but whose frontier is still level 1 also goes straight to
    // the play screen.
    if (prefs.GetInt(PrefName_LaunchAlready) != 0 && GameLevelController::getMaxLevel() > 1) {
        Manager().Show(UIManager::MainUIName);
    } else {
        GameLevelController::Instance().InitLevel();
        if (BaseUI* play = Manager().PlayTF.Get()) {
            play->Show();
        }
        prefs.SetInt(PrefName_LaunchAlready, 1);
        prefs.Save();
    }
    GetObject().SetActive(false);
    // Update calls this only after the whole list is counted, so no load is still waiting to
    // report here.
    GetObject().Destroy();
}
