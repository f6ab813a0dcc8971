// The "swipe" scene: level N of the current language on the board with the
// letter wheel below it and the level session judging each word, so the
// swipe can be tried with the mouse. Nothing is written to the player's
// preference store.
//
//     SwipeScene::Build(canvas, {.level = 3});
//
// The program registers it as the scene kSceneName (app/Scenes.cpp).
//
// Main thread only.
#pragma once

namespace engine {
class Object;
}

class SwipeScene {
public:
    static constexpr const char* kSceneName = "swipe";

    struct Options {
        int level = 1;
    };

    static void Build(engine::Object& canvas, const Options& options);
};
