// wordgame: the game. The window, input and drawing come from the engine's
// desktop front end; the game's own start-up is wired through its scenes.
#include <CLI/CLI.hpp>

#include "board/BoardScene.h"
#include "engine/sdl/Gallery.h"
#include "engine/sdl/SdlApp.h"

int main(int argc, char** argv) {
    CLI::App app{"wordgame: a word puzzle on a board of hexagonal cells"};
    engine::AppOptions options;
    app.add_flag("--headless", options.headless,
                 "run without a window or display (software rendering)");
    app.add_option("--scene", options.scene, "scene to start")->capture_default_str();
    app.add_option("--screenshot", options.screenshot,
                   "write a PNG of the canvas after --frames frames");
    app.add_option("--frames", options.frames, "frames to run before exiting (0 = until quit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--width", options.width, "window or canvas width in pixels");
    app.add_option("--height", options.height, "window or canvas height in pixels");
    app.add_option("--data-dir", options.dataDir,
                   "persistent data folder (the log file goes there)");
    BoardScene::Options board;
    app.add_option("--level", board.level, "level shown by --scene board")->capture_default_str();
    app.add_option("--solve", board.solve, "words --scene board reveals, 1.6 s apart")
        ->delimiter(',');
    CLI11_PARSE(app, argc, argv);
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    engine::RegisterGalleryScene();
    BoardScene::Register(board);
    return engine::SdlApp(options).Run();
}
