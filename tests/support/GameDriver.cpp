/*
 * Runs the real game on top of a SceneDriver, which supplies the scene, clock, folder and store.
 * Boot hangs the game under a canvas, Tear removes that canvas, and Restart does both around a
 * context reset while the SceneDriver stays, so saved data and time carry over. Taps, swipes,
 * scripts and printed values go through ScriptRunner, and time passes only when frames are
 * stepped. Preferences that shape the start have to be written between construction and Boot.
 */
#include "tests/support/GameDriver.h"

#include "engine/core/Context.h"
#include "engine/io/Threads.h"

#include "art/GameArt.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Clip.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenAdaptation.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiCanvas.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/TutorialRules.h"
#include "screens/UIManager.h"
#include "shell/GameScene.h"
#include "shell/MainUI.h"
#include "shell/ScriptRunner.h"

GameDriver::GameDriver(const Options& options) : m_options(options) {
    engine::test::SceneDriver::Options scene;
    scene.start = options.start;
    scene.dataFrom = options.dataFrom;
    m_driver = std::make_unique<engine::test::SceneDriver>(scene);
    // A function-local static runs once per process, so the first driver registers the art and
    // clips and later drivers reuse them.
    static const bool artReady = [] {
        GameArt::Register(engine::SpriteCatalog::Instance());
        engine::ClipLibrary::Instance().LoadResources();
        return true;
    }();
    (void)artReady;
    // A fresh game on the driver's folder and store.
    engine::Context::Current().Reset();
}

GameDriver::~GameDriver() {
    // Workers (level-set parses, cache writes) must not outlive the game
    // they publish into.
    engine::WaitForWorkerThreads();
    // Tear works on the scene that m_driver owns, so the driver has to go last; the context is
    // reset in between, while the scene and clock still exist.
    Tear();
    engine::Context::Current().Reset();
    m_driver.reset();
}

// Expects no canvas from an earlier Boot: m_canvas is simply overwritten, and Tear destroys only
// the canvas it points to.
void GameDriver::Boot() {
    engine::ScreenAdaptation::SetCurrent(
        engine::ScreenAdaptation::Compute(m_options.width, m_options.height));
    m_canvas = &Scene().Root().CreateChild("Canvas");
    m_canvas->AddComponent<engine::UiCanvas>().Resize(m_options.width, m_options.height);
    m_canvas->AddComponent<engine::EventSystem>();
    GameScene::Build(*m_canvas);
}

// Does nothing before Boot or after an earlier Tear, so the destructor can call it in either
// state.
void GameDriver::Tear() {
    if (m_canvas == nullptr) {
        return;
    }
    // The quit is announced while the game's objects are still alive; after the destroy there
    // would be none left under the canvas to react to it.
    Scene().ApplicationQuit();
    m_canvas->Destroy();
    // No further frame is stepped before the callers reset the context, so the pending destroy is
    // carried out here.
    Scene().FlushDestroyed();
    m_canvas = nullptr;
}

void GameDriver::SkipTutorial() {
    for (TutorialType step :
         {TutorialType::WORD_0, TutorialType::WORD_1, TutorialType::WORD_2,
          TutorialType::HINT_RESET, TutorialType::FINGER_BTN, TutorialType::FINGER_CLICK}) {
        // A step without a preference key gives null and is skipped.
        if (const char* key = TutorialRules::StepKey(step)) {
            engine::Prefs().SetInt(key, 1);
        }
    }
}

void GameDriver::ClaimTodaysGift() {
    // These dates fit the default start in Options, with the first login the day before and the
    // popup already shown today. With another start time they no longer describe today.
    engine::Prefs().SetString(DailyLoginController::PrefKey_FirstLoginDate, "2026-12-21 00:00:00");
    engine::Prefs().SetString(DailyLoginController::PrefKey_LastPopupDate, "2026-12-22 00:00:00");
    engine::Prefs().SetInt(DailyLoginController::PrefKey_LastPopupIndex, 0);
    engine::Prefs().SetInt(MainUI::PrefKey_TutorialMainDaily, 1);
}

std::vector<std::string> GameDriver::BoardAnswers() const {
    std::vector<std::string> words;
    for (const std::string& line : Print("board")) {
        if (line.rfind("line ", 0) == 0) {
            // The word begins after the five characters of "line " and ends before the next space:
            // in "line LATE 0" the space is at 9, so 9 - 5 = 4 characters are taken.
            words.push_back(line.substr(5, line.find(' ', 5) - 5));
        }
    }
    return words;
}

void GameDriver::Restart() {
    Tear();
    engine::Context::Current().Reset();
    Boot();
}

bool GameDriver::StepUntilStarted(double maxSeconds) {
    // Level sets parse on worker threads in real time while these frames are
    // simulated: each frame first lets the workers of the frames before it
    // finish, so start-up depends on frames, not on how busy the machine is.
    return m_driver->StepUntil(
        [this] {
            engine::WaitForWorkerThreads();
            // The start-up object being gone is the sign that routing is over. Before Boot there
            // is no such object either, so the wait would end at once with true.
            return Scene().Find("Canvas/Luancher") == nullptr;
        },
        maxSeconds);
}

bool GameDriver::StepPastMainEntrance() {
    StepSeconds(1.5);
    const char* gift = UIManager::PopUpDailyRewardUIName;
    if (UIManager::instance == nullptr || !UIManager::instance->isPopupActive(gift)) {
        return true;
    }
    // The gift is closed by a script, which replaces whatever Output() held before.
    if (RunScript("press PopUpDailyRewardUI.OnClose\nwait 0.5\n") != 0) {
        return false;
    }
    // Asks again because a script that ended well only shows that the press was made, not that the
    // popup went away.
    return !UIManager::instance->isPopupActive(gift);
}

bool GameDriver::Swipe(const std::string& word) {
    // The slots are looked up before anything is injected, so a word that cannot be spelled leaves
    // the game without a pointer event or a frame.
    const auto slots = ScriptRunner::SlotsFor(word);
    if (!slots) {
        return false;
    }
    m_driver->Drag(ScriptRunner::SwipePoints(*slots));
    return true;
}

bool GameDriver::Tap(const std::string& path) {
    engine::Object* target = ScriptRunner::FindPath(Scene(), path);
    if (target == nullptr) {
        return false;
    }
    Tap(*target);
    return true;
}

void GameDriver::Tap(const engine::Object& target) {
    m_driver->Tap(ScriptRunner::CentreOf(target));
}

std::vector<std::string> GameDriver::Print(const std::string& what) const {
    return ScriptRunner::Describe(what);
}

std::string GameDriver::Value(const std::string& what) const {
    // The placeholder lets a comparison in a test fail with readable text when there is no value.
    return ScriptRunner::ValueOf(what).value_or("<nothing>");
}

// Each pass of the loop adds a new runner that starts at line first and ends through a host
// callback, either with an exit code or with the line to resume at after a restart. maxSeconds
// applies to each pass anew, so a script with restarts may take longer in total. A time-out, in
// the script or in the start-up after a restart, gives -1.
int GameDriver::RunScript(const std::string& text, double maxSeconds) {
    m_output.clear();
    std::vector<std::string> lines = ScriptRunner::Split(text);
    std::size_t first = 0;
    for (;;) {
        // Both answers are cleared first, otherwise the restart request of the last pass would end
        // this one before its script ran.
        m_exit.reset();
        m_restartAt.reset();
        engine::Object& holder = m_canvas->CreateChild("Driver");
        ScriptRunner::Host host{[this](int code) { m_exit = code; },
                                [this](std::size_t next) { m_restartAt = next; },
                                [](const std::string&) { return false; },
                                [this](const std::string& line) { m_output.push_back(line); }};
        holder.AddComponent<ScriptRunner>(host).Run(lines, first);
        if (!m_driver->StepUntil([this] { return m_exit || m_restartAt; }, maxSeconds)) {
            return -1;
        }
        if (!m_restartAt) {
            return *m_exit;
        }
        first = *m_restartAt;
        // Destroys the canvas and with it the old runner, which is why the next pass creates a new
        // holder.
        Restart();
        // Loads finish in real time; go on once the game is up again.
        if (!StepUntilStarted()) {
            return -1;
        }
    }
}
