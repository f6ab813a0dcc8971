// The scenes the program can start in besides the game itself, registered
// with the desktop front end: the widget gallery, a level on a bare board and
// the board with the letter wheel. The game scene needs the run's driver, so
// main registers it.
//
//   RegisterScenes({.level = 5, .solve = {"LATE"}});
//   engine::SdlApp(options).Run();        // options.scene == "board"
//
// Main thread only.
#pragma once

#include "board/BoardScene.h"

void RegisterScenes(const BoardScene::Options& board);
