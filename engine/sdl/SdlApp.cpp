/*
 * Runs a registered scene in a window or, headless, on a surface in memory. Run calls Start, which
 * brings up video, fonts, painter, audio and canvas before the scene's builder, and then loops
 * over Frame: events, one scene tick, one painted picture. Mouse and touch both become a single
 * pointer in the scene's Input. Every way out goes through Quit, which clears m_running and so
 * ends the loop.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <thread>

#include "engine/core/Context.h"
#include "engine/io/Http.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Clip.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

using SceneTable = std::map<std::string, SdlApp::SceneBuilder>;

// Filled once at start-up, kept by Reset.
SceneTable& Scenes() {
    return Context::Current().Get<SceneTable>(Context::Lifetime::Program);
}

}  // namespace

// Registering a name again replaces its earlier builder.
void SdlApp::RegisterScene(std::string name, SceneBuilder builder) {
    Scenes()[std::move(name)] = std::move(builder);
}

bool SdlApp::HasScene(const std::string& name) {
    return Scenes().contains(name);
}

SdlApp::SdlApp(AppOptions options) : m_options(std::move(options)) {
    // One side of zero or less replaces both, so the default shape stays 9:16: 720 x 1280
    // headless, 540 x 960 in a window.
    if (m_options.width <= 0 || m_options.height <= 0) {
        m_options.width = m_options.headless ? 720 : 540;
        m_options.height = m_options.headless ? 1280 : 960;
    }
    m_scene.MakeCurrent();
}

// The order matters. The global audio and text pointers are cleared before what they point at
// goes; the painter goes before the renderer and fonts it was built on, and the renderer before
// the surface or window it draws to. Each step copes with a Start that stopped halfway.
SdlApp::~SdlApp() {
    Audio::Set(nullptr);
    TextMetrics::Set(nullptr);
    m_painter.reset();
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    m_fonts.reset();
    m_audio.reset();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool SdlApp::StartVideo() {
    // Headless starts no video subsystem, so m_videoStarted stays false and Frame polls no events.
    if (m_options.headless) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_options.width, m_options.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        return m_renderer != nullptr;
    }
    // SDL would otherwise also report touches as mouse events and the reverse, and one tap could
    // arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        spdlog::error("no display: {} (use --headless)", SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, m_options.width, m_options.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        spdlog::error("cannot open a window: {}", SDL_GetError());
        return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    // The first try lets SDL choose a driver; the software renderer is the fallback when none can
    // be created.
    if (!m_renderer) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        spdlog::error("cannot create a renderer: {}", SDL_GetError());
        return false;
    }
    SDL_StartTextInput();
    return true;
}

bool SdlApp::Start() {
    // Checked before any surface or window of that size is asked for.
    if (m_options.width > AppOptions::kMaxScreenSide ||
        m_options.height > AppOptions::kMaxScreenSide) {
        spdlog::error("a {} x {} screen is larger than any screen ({} pixels a side at most)",
                      m_options.width, m_options.height, AppOptions::kMaxScreenSide);
        return false;
    }
    if (!StartVideo()) {
        return false;
    }
    m_fonts = std::make_unique<SdlFonts>();
    // Set before the canvas and the scene exist, so their texts can be measured from the start.
    TextMetrics::Set(m_fonts.get());
    m_painter = std::make_unique<SdlCanvas>(m_renderer, *m_fonts, m_surface);
    m_audio = std::make_unique<SdlAudio>(!m_options.headless);
    Audio::Set(m_audio.get());
    // A clip that fails to load is logged and does not stop the start.
    for (const std::string& problem : ClipLibrary::Instance().LoadResources()) {
        spdlog::error("{}", problem);
    }
    m_canvasObject = &m_scene.Root().CreateChild("Canvas");
    m_canvas = &m_canvasObject->AddComponent<UiCanvas>();
    m_canvasObject->AddComponent<EventSystem>();
    // Needs both m_canvas and m_painter, and comes before the builder so that the scene is built
    // against the real screen size.
    Resize();
    auto found = Scenes().find(m_options.scene);
    if (found == Scenes().end()) {
        spdlog::error("no scene named \"{}\"", m_options.scene);
        return false;
    }
    // A builder that throws a std::exception makes Start fail, and Run then returns 1.
    try {
        found->second(*this, *m_canvasObject);
    } catch (const std::exception& e) {
        spdlog::error("scene \"{}\" failed to start: {}", m_options.scene, e.what());
        return false;
    }
    return true;
}

// Refits everything that depends on the screen size. With a window the size is the renderer's
// output in pixels, which can exceed the window's own size on high-DPI screens; headless keeps the
// size from the options.
void SdlApp::Resize() {
    int w = m_options.width, h = m_options.height;
    if (m_window) {
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    }
    m_canvas->Resize(w, h);
    m_painter->SetBaseUnit(m_canvas->Mapping().pixelsPerUnit);
    m_adaptation = ScreenAdaptation::Compute(w, h);
    ScreenAdaptation::SetCurrent(m_adaptation);
}

int SdlApp::Run() {
    if (!Start()) {
        return 1;
    }
    m_running = true;
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    while (m_running) {
        // The floor of 1 keeps a target rate of zero or less from dividing by zero or giving a
        // negative step.
        double target = 1.0 / std::max(1, m_scene.GetTime().TargetFrameRate());
        double dt = target;
        // Headless frames advance by exactly the target step, whatever the real time spent, so a
        // run of n frames covers the same game time on a slow machine as on a fast one.
        if (!m_options.headless) {
            auto now = SteadyClock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        Frame(dt);
        // A frames option of zero or less sets no limit.
        bool lastFrame = m_options.frames > 0 && m_scene.GetTime().FrameCount() >= m_options.frames;
        if (lastFrame) {
            // Saved before Quit, so the picture shows the scene before its quit handlers run.
            if (!m_options.screenshot.empty() && !SaveScreenshot(m_options.screenshot)) {
                spdlog::error("cannot write the screenshot {}", m_options.screenshot);
            }
            Quit();
        }
        if (m_scene.QuitRequested()) {
            Quit();
        }
        if (!m_options.headless && m_running) {
            // Measured from the frame's start, so the work already done is taken off the sleep: at
            // 60 frames a second, 6 ms of work leaves about 10.7 ms. The next dt includes this
            // sleep.
            auto spent = std::chrono::duration<double>(SteadyClock::now() - last).count();
            if (spent < target) {
                std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
            }
        }
    }
    return 0;
}

void SdlApp::Frame(double dt) {
    if (m_videoStarted) {
        PollEvents();
    }
    // An event may just have quit the application; the scene has had its quit call by then and
    // must not tick again.
    if (!m_running) {
        return;
    }
    m_scene.Tick(dt);
    Render();
    if (m_window) {
        SDL_RenderPresent(m_renderer);
    }
}

// Paints without presenting, so SaveScreenshot can call it and read the pixels back before they
// are swapped away.
void SdlApp::Render() {
    SDL_SetRenderDrawColor(m_renderer, 20, 24, 48, 255);
    SDL_RenderClear(m_renderer);
    m_list.Clear();
    m_canvas->Build(m_list);
    m_painter->Draw(m_list);
}

bool SdlApp::SaveScreenshot(const std::string& path) {
    // The settled picture: every sprite painted at its exact size.
    m_painter->SetUnlimitedBudget(true);
    Render();
    m_painter->SetUnlimitedBudget(false);
    // Headless drawing already lies in the surface; a window's pixels must be read back from the
    // renderer.
    if (m_surface) {
        return IMG_SavePNG(m_surface, path.c_str()) == 0;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The chain stops at the first failure, and freeing afterwards covers each case because
    // SDL_FreeSurface accepts null.
    bool ok = shot &&
              SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

// A 540-wide window with 1080 pixels of output turns x = 100 into 200. Needs a window, which holds
// for its callers since only a started video subsystem polls events.
Vec2 SdlApp::MouseToPixels(int x, int y) const {
    // Window coordinates to renderer pixels (they differ on high-DPI screens).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    return {static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
            static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(std::max(1, wh))};
}

// Only one pointer is followed at a time: m_mouseDown and m_fingerActive shut each other out, and
// further fingers are ignored until the first one lifts. Each down passed on is thus matched with
// moves and an up from the same source.
void SdlApp::PollEvents() {
    Input& input = m_scene.GetInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Quit();
                // Events still queued are left unread, as the loop is over.
                return;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
                HandleKey(e.key);
                break;
            case SDL_TEXTINPUT:
                if (InputField* field = InputField::Focused()) {
                    field->InsertText(e.text.text);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !m_fingerActive) {
                    m_mouseDown = true;
                    input.InjectPointerDown(MouseToPixels(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Hovering is not passed on; only a drag that began with an accepted press moves
                // the pointer.
                if (m_mouseDown) {
                    input.InjectPointerMove(MouseToPixels(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    input.InjectPointerUp(MouseToPixels(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
                if (!m_fingerActive && !m_mouseDown) {
                    m_fingerActive = true;
                    m_finger = e.tfinger.fingerId;
                    // SDL gives finger positions as fractions of the window, so 0.5 across 1080
                    // pixels becomes 540.
                    input.InjectPointerDown(Vec2{e.tfinger.x * m_canvas->Mapping().pixelSize.x,
                                                 e.tfinger.y * m_canvas->Mapping().pixelSize.y});
                }
                break;
            case SDL_FINGERMOTION:
                if (m_fingerActive && e.tfinger.fingerId == m_finger) {
                    input.InjectPointerMove(Vec2{e.tfinger.x * m_canvas->Mapping().pixelSize.x,
                                                 e.tfinger.y * m_canvas->Mapping().pixelSize.y});
                }
                break;
            case SDL_FINGERUP:
                if (m_fingerActive && e.tfinger.fingerId == m_finger) {
                    m_fingerActive = false;
                    input.InjectPointerUp(Vec2{e.tfinger.x * m_canvas->Mapping().pixelSize.x,
                                               e.tfinger.y * m_canvas->Mapping().pixelSize.y});
                }
                break;
            default:
                break;
        }
    }
}

// Minimizing can bring both a minimize and a focus-loss event; SetPaused drops the repeat.
void SdlApp::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Quit();
            break;
        default:
            break;
    }
}

void SdlApp::HandleKey(const SDL_KeyboardEvent& e) {
    SDL_Keycode key = e.keysym.sym;
    // Tested before the focused field, so Escape means back even while text is being typed.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        m_scene.GetInput().InjectBack();
        return;
    }
    // The desktop's close shortcuts, for window managers (and X servers) that send none.
    bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0, alt = (e.keysym.mod & KMOD_ALT) != 0;
    if ((ctrl && key == SDLK_q) || (alt && key == SDLK_F4)) {
        Quit();
        return;
    }
    // Only the editing keys are handled here; typed characters arrive as SDL_TEXTINPUT in
    // PollEvents.
    InputField* field = InputField::Focused();
    if (!field) {
        return;
    }
    if (key == SDLK_BACKSPACE) {
        field->Backspace();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        field->Submit();
    }
}

// The scene hears only of changes, never the same state twice in a row.
void SdlApp::SetPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    m_scene.ApplicationPause(paused);
}

// Has an effect once per run: the flag is cleared before the handlers are called, so a second
// request, even from inside a handler, returns at once. Before Run sets the flag it does nothing.
void SdlApp::Quit() {
    if (!m_running) {
        return;
    }
    m_running = false;
    // What is in flight would only keep the exit waiting; the quit handlers
    // may still send what they must.
    CancelHttpRequests();
    m_scene.ApplicationQuit();
    spdlog::info("application quit handled");
}

}  // namespace engine
