// The "swipe" scene: level N of the current language on the board with the
// letter wheel below it and the level session judging each word, so the
// swipe can be tried with the mouse. Nothing is written to the player's
// preference store.
//
//     SwipeScene::Register({.level = 3});
//     engine::SdlApp(options).Run();          // options.scene == "swipe"
//
// Main thread only.
#pragma once

class SwipeScene {
public:
    static constexpr const char* kSceneName = "swipe";

    struct Options {
        int level = 1;
    };

    static void Register(Options options);
};
