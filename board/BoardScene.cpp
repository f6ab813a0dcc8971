/*
 * Puts one level on a bare play screen and plays a list of solved words on it. Build swaps in an
 * in-memory preference store, stages the screen, fetches the level, fills the board model and only
 * then loads the views. FindLevel falls back to DemoLevel when the dictionary has no such level.
 * The words are revealed by delayed calls to Solve, which act on the play screen that exists when
 * they fire.
 */
#include "board/BoardScene.h"

#include <algorithm>
#include <memory>

#include "board/BoardStage.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Image.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"

namespace {

constexpr float kFirstSolve = 1.0f;
constexpr float kSolveStep = 1.6f;

// Runs from a timer, so the play screen is looked up afresh and may be gone. The comparison with a
// line's answer is exact, hence the upper-casing first; a word already shown is left alone.
void Solve(std::string answer) {
    PlayUI* play = PlayUI::instance;
    if (!play) {
        return;
    }
    const std::string upper = engine::utf8::ToUpper(answer);
    auto it = std::find_if(play->lines.begin(), play->lines.end(),
                           [&](const LineWord* line) { return line->answer == upper; });
    if (it == play->lines.end()) {
        spdlog::warn("board scene: no word {} on the board", upper);
        return;
    }
    if (!(*it)->isShown()) {
        (*it)->ShowAnswer(true);
    }
}

}  // namespace

GameLevel BoardScene::DemoLevel() {
    // STONE, TONE and NOT cross at the O (a gold cell); TONE and ONE share
    // the last E (a silver cell paying 10 coins).
    GameLevel level;
    level.width = 6;
    level.height = 4;
    level.level = 1;
    level.letters = "STONE";
    level.words = {
        {"stone", 0, 1, 0, {}}, {"tone", 2, 0, 5, {}}, {"not", 2, 2, 4, {1}}, {"one", 1, 3, 0, {}}};
    // ONE starts at column 1 of row 3, so its third letter lies at (3, 3); this entry puts the 10
    // coins there.
    level.connection2 = {{10, 3, 3}};
    return level;
}

GameLevel BoardScene::FindLevel(int number) {
    JsonManager& config = JsonManager::Instance();
    if (!config.mInited) {
        config.LoadAllJsonNow();
    }
    const std::string language(DictionaryManager::CanonicalLanguage(
        engine::Prefs().GetString(DictionaryManager::PrefKeyLan, DictionaryManager::PrefValueEng)));
    DictionaryManager::Instance().ReadFile(language);
    if (std::optional<GameLevel> level = DictionaryManager::Instance().LoadData(number)) {
        return *level;
    }
    spdlog::warn("board scene: no level {} in the {} set; showing a built-in level", number,
                 language);
    return DemoLevel();
}

void BoardScene::Build(engine::Object& canvas, const Options& options) {
    engine::Object& background = canvas.CreateChild("Background");
    background.AddRectTransform() = engine::RectTransform::Stretch();
    background.AddComponent<engine::Image>("bg_main");

    // A look at a level writes no progress to the player's store.
    engine::SetPrefStore(std::make_unique<engine::MemoryPrefStore>());
    PlayUI& play = BoardStage::Build(canvas, {640.0f, 600.0f}, 500.0f);
    GameLevelController::Instance().mPlayUI = &play;
    const GameLevel level = FindLevel(options.level);
    // Cells read their lines and bonuses from the controller's board, so it is filled before the
    // play screen loads the same level.
    GameLevelController::Instance().BuildBoard(level);
    play.Load(level);
    play.InitAfterBuild();

    float at = kFirstSolve;
    for (const std::string& word : options.solve) {
        // The word is captured by copy because options may be gone when the timer fires. Three
        // words come at 1.0, 2.6 and 4.2 s.
        canvas.Invoke([word] { Solve(word); }, at);
        at += kSolveStep;
    }
}
