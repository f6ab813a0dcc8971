// SdlApp: runs a scene on the desktop: a portrait, resizable, high-DPI
// window (or, headless, an offscreen software surface with no display), the
// canvas fitted to it, pointer, touch and keys turned into scene input,
// window events into pause, resume and quit, sound, and PNG screenshots.
//
//   engine::SdlApp::RegisterScene("demo", [](SdlApp&, Object& canvas) { BuildDemo(canvas); });
//   return engine::SdlApp(options).Run();            // exit code
//
// Mouse = first touch; Escape = the Back key; minimising or losing focus =
// pause, restoring = resume; closing the window (or Ctrl+Q, Alt+F4) = quit
// (HTTP requests in flight are cancelled, the scene's quit event runs, then
// Run returns 0). Owns the window, renderer, fonts, audio
// and scene. Main thread only.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenAdaptation.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

struct AppOptions {
    // No screen has a side longer than this; a larger size is refused.
    static constexpr int kMaxScreenSide = 16384;

    bool headless = false;
    int width = 0;  // 0: 540 x 960 in a window, 720 x 1280 headless
    int height = 0;
    std::string scene;       // the registered scene to build; none is a start-up failure
    std::string screenshot;  // PNG written after `frames` frames
    int frames = 0;          // 0: run until quit
    std::string title;       // the window's
};

class SdlApp {
public:
    // Builds a scene's content under the canvas object; throws to fail start-up.
    using SceneBuilder = std::function<void(SdlApp& app, Object& canvas)>;

    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(const std::string& name);

    explicit SdlApp(AppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // 0 after a normal quit; 1 when start-up failed (a size of more than
    // kMaxScreenSide a side included).
    int Run();

    Scene& GetScene() { return m_scene; }
    Object& CanvasObject() { return *m_canvasObject; }
    UiCanvas& Canvas() { return *m_canvas; }
    SdlAudio* Sound() { return m_audio.get(); }
    const ScreenAdaptation& Adaptation() const { return m_adaptation; }
    bool Headless() const { return m_options.headless; }
    const AppOptions& Options() const { return m_options; }

    // Renders the current frame into a PNG (the canvas at output resolution).
    bool SaveScreenshot(const std::string& path);

private:
    bool Start();
    bool StartVideo();
    void Frame(double dt);
    void Render();
    void PollEvents();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    void Resize();
    Vec2 MouseToPixels(int x, int y) const;
    void SetPaused(bool paused);
    void Quit();

    AppOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;  // headless target
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlFonts> m_fonts;
    std::unique_ptr<SdlCanvas> m_painter;
    std::unique_ptr<SdlAudio> m_audio;
    Scene m_scene;
    Object* m_canvasObject = nullptr;
    UiCanvas* m_canvas = nullptr;
    DrawList m_list;
    ScreenAdaptation m_adaptation;
    SDL_FingerID m_finger = -1;
    bool m_fingerActive = false;
    bool m_mouseDown = false;
    bool m_paused = false;
    bool m_running = false;
    bool m_videoStarted = false;
};

}  // namespace engine
