/*
 * Assembles a playable level in a fixed order: background, preferences, configuration, board,
 * wheel and then the level session. The chosen level reaches the session through the saved level
 * values rather than as an argument to InitLevel.
 */
#include "board/input/SwipeScene.h"

#include <memory>

#include "board/BoardStage.h"
#include "board/PlayUI.h"
#include "board/input/WheelStage.h"
#include "engine/core/Object.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"

namespace {

constexpr engine::Vec2 kBoardSize{640.0f, 560.0f};
constexpr float kBoardTop = 520.0f;

}  // namespace

void SwipeScene::Build(engine::Object& canvas, const Options& options) {
    engine::Object& background = canvas.CreateChild("Background");
    background.AddRectTransform() = engine::RectTransform::Stretch();
    background.AddComponent<engine::Image>("bg_main");

    // The in-memory store must be in place before the two level saves below, or they would go to
    // the store used until then.
    engine::SetPrefStore(std::make_unique<engine::MemoryPrefStore>());
    JsonManager& config = JsonManager::Instance();
    if (!config.mInited) {
        config.LoadAllJsonNow();
    }
    GameLevelController::saveMaxLevel(options.level);
    GameLevelController::saveCurLevel(false, options.level);

    PlayUI& play = BoardStage::Build(canvas, kBoardSize, kBoardTop);
    const WheelStage::Parts wheel = WheelStage::Build(canvas);
    play.textPreview = wheel.preview;
    play.wordInfo = wheel.wordInfo;
    GameLevelController::Instance().InitLevel();
}
