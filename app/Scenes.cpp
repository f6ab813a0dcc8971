/*
 * Registers a builder for each extra scene under its name; nothing is built until the front end
 * calls one.
 */
#include "app/Scenes.h"

#include "app/Gallery.h"
#include "board/input/SwipeScene.h"
#include "engine/sdl/SdlApp.h"

void RegisterScenes(const BoardScene::Options& board) {
    engine::SdlApp::RegisterScene(Gallery::kSceneName, [](engine::SdlApp&, engine::Object& canvas) {
        Gallery::Build(canvas);
    });
    // The options are copied into the closure because it may run after the caller's object is
    // gone.
    engine::SdlApp::RegisterScene(
        BoardScene::kSceneName,
        [board](engine::SdlApp&, engine::Object& canvas) { BoardScene::Build(canvas, board); });
    engine::SdlApp::RegisterScene(SwipeScene::kSceneName,
                                  [level = board.level](engine::SdlApp&, engine::Object& canvas) {
                                      SwipeScene::Build(canvas, {level});
                                  });
}
