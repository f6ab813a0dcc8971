// The scene-level holder of the board: it gives a play screen what the board
// needs around it (the board container with its top-left origin, the parking
// holders of the pools, the flying letters, the collector, the hint button
// and counter icons the sparks and reward flights aim at, the effect manager
// with its flowers, the reward flights), and points the pools at their holders.
//
//     PlayUI& play = BoardStage::Build(canvas, {600, 520});
//     play.Load(level);  play.InitAfterBuild();
//
// Everything it makes is owned by the object tree under `parent`.
// Main thread only.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
}

class PlayUI;

class BoardStage {
public:
    static constexpr int sceneFlowers = 3;

    // A bare play screen under `parent` with a board container of `boardSize`
    // whose top edge lies at `boardTop` (parent units, y up).
    static PlayUI& Build(engine::Object& parent, engine::Vec2 boardSize, float boardTop = 470.0f);

    // Adds the board's holders to an existing play screen.
    static void Attach(PlayUI& play, engine::Object& boardContainer);
};
