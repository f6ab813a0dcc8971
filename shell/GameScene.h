// The game's first scene as a player meets it: the screen manager with its
// two layers (screens below, popups above, also above anything a screen lifts
// over itself), the coin-flight manager with its icon pools on top, and the
// start-up screen, which then loads and routes to the rest. Used by the
// program (scene "game", registered in app/main.cpp) and by the game driver.
//
//   GameScene::Build(canvasObject);        // under a canvas object
//
// The canvas object owns everything built. Main thread only.
#pragma once

namespace engine {
class Object;
}

class GameScene {
public:
    static constexpr int kStraightCoinIcons = 5;
    static constexpr int kCurvedIcons = 6;
    static constexpr float kIconSize = 64.0f;
    static constexpr const char* kSceneName = "game";
    // Drawing layers of the popups and the coin flights, added on top of the
    // engine's layers in this order.
    static constexpr const char* kPopupsLayer = "GamePopups";
    static constexpr const char* kCoinFlightsLayer = "GameCoinFlights";

    static void Build(engine::Object& canvas);

private:
    static void BuildCoinFlights(engine::Object& top);
};
