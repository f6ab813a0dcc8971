/*
 * Builds the text of a small five-word level and runs the play screen over it, with a preference
 * store on disk. SetUp() chooses the folder, language and levels, and Boot() makes everything from
 * those members; Shutdown() takes it down but keeps the folder and the members. A restart is
 * therefore Shutdown() followed by Boot(), and the methods that take level text change a member
 * first so that the new boot picks it up. The play, wheel and wordInfo pointers change with each
 * boot, so pointers kept from before a restart must not be used after it.
 */
#include "tests/board/session/SessionFixture.h"

#include <unistd.h>

#include "art/GameArt.h"
#include "board/BoardStage.h"
#include "board/WordInfo.h"
#include "engine/core/Context.h"
#include "engine/io/SqlitePrefStore.h"
#include "engine/ui/Clip.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"

namespace sessiontest {

// TEA starts on LATE's third letter, x 2 in row 0, and ends on the A of SEAT, x 1 + 2 = 3 in row
// 2. The two connection2 entries name exactly these cells, so moving a word means moving them too.
std::string StaleLevel(int number) {
    return R"({"width":5,"height":7,"letters":"stale","level":)" + std::to_string(number) +
           R"(,"stage":1,"levelInStage":1,"isHardLevel":false,"maxConnection2Cnt":2,)"
           R"("maxConnection3Cnt":0,"connection2":[{"coins":10,"x":2,"y":0},)"
           R"({"coins":20,"x":3,"y":2}],"connection3":[],"words":[)"
           R"({"word":"late","x":0,"y":0,"direction":0,"visible_list":[]},)"
           R"({"word":"tea","x":2,"y":0,"direction":5,"visible_list":[]},)"
           R"({"word":"seat","x":1,"y":2,"direction":0,"visible_list":[]},)"
           R"({"word":"least","x":0,"y":4,"direction":0,"visible_list":[]},)"
           R"({"word":"salt","x":0,"y":6,"direction":0,"visible_list":[]}],)"
           R"("extraWords":["tale","teal","east","eats","slate","steal","let"],)"
           R"("date":"","bDailyPuzzle":false})";
}

std::string StaleSet(int count) {
    std::string text = "[";
    for (int level = 1; level <= count; ++level) {
        text += (level > 1 ? "," : "") + StaleLevel(level);
    }
    return text + "]";
}

std::string StaleDailySet(const std::vector<std::string>& dates) {
    std::string text = "[";
    for (std::size_t i = 0; i < dates.size(); ++i) {
        std::string level = StaleLevel(static_cast<int>(i) + 1);
        // The 9 characters are "date":"" and the 20 below are "bDailyPuzzle":false, so
        // StaleLevel() must keep this exact spelling without spaces; a failed find would make
        // replace throw.
        level.replace(level.find(R"("date":"")"), 9, R"("date":")" + dates[i] + "\"");
        level.replace(level.find(R"("bDailyPuzzle":false)"), 20, R"("bDailyPuzzle":true)");
        text += (i > 0 ? "," : "") + level;
    }
    return text + "]";
}

void SessionFixture::SetUp() {
    // The process id and the test name keep tests that run at the same time in separate folders.
    m_dataDir = std::filesystem::temp_directory_path() /
                ("session_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    m_language = "English";
    m_levels = StaleSet(3);
    Boot();
}

void SessionFixture::TearDown() {
    Shutdown();
    std::filesystem::remove_all(m_dataDir);
}

void SessionFixture::Boot() {
    engine::Context::Current().Reset();
    driver = std::make_unique<engine::test::SceneDriver>();
    // The driver's folder goes with it; the preferences live on across restarts.
    m_store = std::make_unique<engine::ScopedPrefStore>(
        engine::SqlitePrefStore::Open(m_dataDir / "prefs.sqlite"));
    GameArt::Register(engine::SpriteCatalog::Instance());
    engine::ClipLibrary::Instance().LoadFolder(std::string(WORDGAME_SOURCE_DIR) +
                                               "/resources/clips");
    // Needs the store opened above, since it writes the language through engine::Prefs().
    InstallLevels();

    engine::Object& canvas = driver->Root().CreateChild("Canvas");
    play = &BoardStage::Build(canvas, {600, 500});
    wheel = wheeltest::BuildWheel(canvas);
    play->textPreview = wheel.preview;
    wordInfo = wheel.wordInfo;
    play->wordInfo = wordInfo;
    driver->Step();
}

void SessionFixture::Shutdown() {
    // The scene goes first, as when the game quits; then the store is closed.
    if (driver) {
        driver->GetScene().ApplicationQuit();
    }
    // These point into the scene that is about to go, so they are cleared first.
    play = nullptr;
    wheel = {};
    wordInfo = nullptr;
    engine::Context::Current().Reset();
    m_store.reset();
    driver.reset();
}

void SessionFixture::Restart() {
    Shutdown();
    Boot();
}

void SessionFixture::RestartWith(const std::string& levelText) {
    m_levels = levelText;
    Restart();
}

void SessionFixture::UseLevels(const std::string& language, const std::string& levelText) {
    m_language = language;
    m_levels = levelText;
    Restart();
}

void SessionFixture::UseDailyLevels(const std::string& levelText) {
    m_dailyLevels = levelText;
    Restart();
}

void SessionFixture::InstallLevels() {
    engine::Prefs().SetString("Languages", m_language);
    auto levels = LevelText::Parse(m_levels);
    ASSERT_TRUE(levels.has_value()) << m_levels;
    JsonManager& config = JsonManager::Instance();
    (m_language == "Denmark" ? config.dictionary_Denmark : config.dictionary) = std::move(levels);
    // Once given, the daily set is installed again on each later restart; until then the manager's
    // daily levels are not touched here.
    if (!m_dailyLevels.empty()) {
        auto daily = LevelText::Parse(m_dailyLevels);
        ASSERT_TRUE(daily.has_value()) << m_dailyLevels;
        config.dailyDic = std::move(daily);
    }
}

void SessionFixture::StartLevel() {
    Session().InitLevel();
    driver->StepSeconds(1.0);
}

void SessionFixture::Swipe(const std::string& word) {
    const auto path = wheeltest::PathFor(*wheel.pan, word);
    ASSERT_FALSE(path.empty()) << "the wheel cannot spell " << word;
    driver->Drag(path);
    // One frame for the check of the word; the reveals it queues need Settle().
    driver->Step();
}

std::string SessionFixture::Message() const {
    return wordInfo->LastText();
}

// The default fallback of -99 lets a test tell a key that was not set from a stored 0.
int SessionFixture::Pref(const std::string& key, int fallback) const {
    return engine::Prefs().GetInt(key, fallback);
}

}  // namespace sessiontest
