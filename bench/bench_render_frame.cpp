// Renders a busy play frame at 720 x 1280 with SDL's software renderer: a
// board of 40 lettered cells, a 7-letter wheel, the swipe trail, 200
// particles and a popup over a dim mask. Reports the median and the 99th
// percentile of the frame time (tree walk plus drawing).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "art/GameArt.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"

namespace {

using namespace engine;

// Returns the new child so that callers can hang further parts on it; pos is relative to the
// parent, which lets the cells follow the board and the letters follow the wheel.
Object& Add(Object& parent, const char* name, Vec2 pos, Vec2 size, const char* sprite,
            Color color = Color::White()) {
    Object& o = parent.CreateChild(name);
    RectTransform& r = o.AddRectTransform();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    auto& image = o.AddComponent<Image>(sprite);
    image.SetColor(color);
    return o;
}

void AddText(Object& parent, const char* text, float size, Color color) {
    Object& o = parent.CreateChild("Text");
    // Stretches over the parent's whole rectangle, so the label needs no size of its own.
    o.AddRectTransform() = RectTransform::Stretch();
    auto& t = o.AddComponent<Text>(text, size);
    t.SetBold(true);
    t.SetColor(color);
}

// Builds the static tree that every timed frame draws. The order of creation matters: the dim mask
// and the popup come last so that they lie over the board, wheel and particles.
void BuildFrame(Object& canvas) {
    Add(canvas, "Background", {0, 0}, {720, 1280}, "bg_main");
    Object& board = canvas.CreateChild("Board");
    board.AddRectTransform().anchoredPosition = {0, 260};
    // Must hold at least 40 characters, since the loop indexes it with no bounds check; it has 41.
    const char* letters = "WORDGAMESPUZZLEHEXAGONLETTERSWHEELCOINSFL";
    for (int i = 0; i < 40; ++i) {
        int col = i % 8, row = i / 8;
        // Gold is tested first, so cell 31, which meets both conditions, is gold. The result is 4
        // gold, 5 silver and 31 normal cells.
        const char* face = i % 9 == 4 ? "cell_gold" : (i % 7 == 3 ? "cell_silver" : "cell_normal");
        // Odd rows shift right by 38, half the column pitch of 76, to interlock like a honeycomb.
        // Cell 9 is column 1 of row 1 and lands at x = -290 + 76 + 38 = -176, y = -130 + 66 = -64.
        Object& cell =
            Add(board, "Cell", {-290.0f + col * 76.0f + (row % 2) * 38.0f, -130.0f + row * 66.0f},
                {74, 74}, face);
        Add(cell, "Stub", {37, 0}, {28, 28}, "stub_0");
        char letter[2] = {letters[i], 0};
        AddText(cell, letter, 40, {0.42f, 0.25f, 0.07f, 1});
    }
    Object& wheel = Add(canvas, "Wheel", {0, -330}, {340, 340}, "wheel_bg");
    std::vector<Vec3> trail;
    for (int k = 0; k < 7; ++k) {
        // Spreads seven letters evenly around a circle of radius 120, starting at 90 degrees, so k
        // = 0 lies at (0, 120). The first four are styled as already swiped.
        float a = (90.0f + k * 360.0f / 7.0f) * 3.14159265f / 180.0f;
        Vec2 p{std::cos(a) * 120.0f, std::sin(a) * 120.0f};
        Object& l = Add(wheel, "Letter", p, {70, 70}, "circle",
                        k < 4 ? Color{1, 0.62f, 0.26f, 1} : Color{1, 1, 1, 0});
        char letter[2] = {"GARDENS"[k], 0};
        AddText(l, letter, 48, k < 4 ? Color::White() : Color{0.29f, 0.23f, 0.54f, 1});
        if (k < 4) {
            // Adds the wheel's own offset of -330 to turn wheel positions into canvas positions;
            // the first point becomes (0, -210).
            trail.emplace_back(p.x, p.y - 330.0f, 0.0f);
        }
    }
    // Cuts each of the three segments into eight steps, 24 points in all. s / 8 stops at 7/8
    // because the next segment begins with the joint, which would otherwise appear twice.
    std::vector<Vec3> smooth;
    for (std::size_t i = 0; i + 1 < trail.size(); ++i) {
        for (int s = 0; s < 8; ++s) {
            smooth.push_back(Vec3::Lerp(trail[i], trail[i + 1], s / 8.0f));
        }
    }
    auto& line = wheel.CreateChild("Trail").AddComponent<LineRenderer>();
    line.SetWidth(18);
    line.SetPositions(smooth);
    line.SetColors({1, 0.62f, 0.26f, 0.9f}, {1, 0.77f, 0.42f, 0.9f});
    Object& fx = canvas.CreateChild("Particles");
    fx.AddRectTransform();
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.Settings().maxParticles = 200;
    ps.Settings().sprite = "sparkle";
    // The scene is never ticked in this benchmark, so particles neither age nor appear over time.
    // They are emitted in one burst below, and fadeIn is zero because they would otherwise stay at
    // the start of their fade.
    ps.Settings().lifetimeMin = ps.Settings().lifetimeMax = 100.0f;
    ps.Settings().sizeMin = 12;
    ps.Settings().sizeMax = 12;
    ps.Settings().radius = 300;
    ps.Settings().fadeIn = 0.0f;
    ps.Play();
    ps.EmitParticles(200);
    for (std::size_t i = 0; i < ps.Particles().size(); ++i) {
        // Replaces the uniform size of 12 with a repeating 10, 14, 18, 22, so the sprite is drawn
        // at several scales.
        ps.Particles()[i].startSize = 10.0f + static_cast<float>(i % 4) * 4.0f;
    }
    Add(canvas, "Dim", {0, 0}, {720, 1280}, "", {0, 0, 0, 0.5f});
    Object& panel = Add(canvas, "Popup", {0, 60}, {600, 520}, "panel");
    Add(panel, "Ribbon", {0, 240}, {380, 84}, "ribbon");
    Add(panel, "Flower", {0, 80}, {120, 120}, "gold_flower");
    Object& bar = Add(panel, "Bar", {0, -40}, {420, 36}, "bar_track");
    Add(bar, "Fill", {0, 0}, {420, 36}, "bar_fill")
        .GetComponent<Image>()
        ->SetFill(Image::FillMethod::Horizontal, 0.7f);
    Object& next = Add(panel, "Next", {0, -170}, {240, 90}, "button_green");
    AddText(next, "Next", 40, Color::White());
}

void BM_RenderBusyFrame(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SdlFonts fonts;
    // Registers a pointer to the local fonts, set before the tree with its texts is built.
    TextMetrics::Set(&fonts);
    GameArt::Register(SpriteCatalog::Instance());
    Scene scene;
    Object& canvasObject = scene.Root().CreateChild("Canvas");
    auto& canvas = canvasObject.AddComponent<UiCanvas>();
    canvas.Resize(720, 1280);
    BuildFrame(canvasObject);
    SdlCanvas painter(renderer, fonts, surface);
    DrawList list;
    // One full frame: the list is emptied before the walk refills it, or items would pile up from
    // frame to frame.
    auto frame = [&] {
        SDL_RenderClear(renderer);
        list.Clear();
        canvas.Build(list);
        painter.Draw(list);
    };
    // The budget is lifted only for this untimed frame, then restored so the timed frames run
    // under the normal limit.
    painter.SetUnlimitedBudget(true);
    frame();  // paint every sprite once, as a running game has
    painter.SetUnlimitedBudget(false);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        // UseManualTime makes the benchmark rely on this value, so it must be set in each
        // iteration.
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        // Indexes into the sorted times: with 200 frames the median is ms[100] and the 99th
        // percentile ms[198].
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["draw_items"] = static_cast<double>(list.Items().size());
    }
    // Clears the global pointer before fonts goes out of scope.
    TextMetrics::Set(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The library may call the function several times while it looks for an iteration count that fills
// two seconds, so the setup has to bear repeating.
BENCHMARK(BM_RenderBusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
