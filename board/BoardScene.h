// The "board" scene: level N of the current language on a bare board, for
// looking at cells, letters, stubs, reveals and bonuses. Words named in
// `solve` are revealed one after another, 1.6 s apart from 1 s on, as if
// swiped, so a screenshot can catch a reveal, an active silver cell or a gold
// ring filling.
//
//     BoardScene::Build(canvas, {.level = 5, .solve = {"LATE", "TEA"}});
//
// The program registers it as the scene kSceneName (app/Scenes.cpp).
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "puzzle/GameLevel.h"

namespace engine {
class Object;
}

class BoardScene {
public:
    static constexpr const char* kSceneName = "board";

    struct Options {
        int level = 1;
        std::vector<std::string> solve;
    };

    static void Build(engine::Object& canvas, const Options& options);

    // Level N of the current language's shipped set, or a small built-in
    // level when the set has none.
    static GameLevel FindLevel(int number);
    static GameLevel DemoLevel();
};
