// One engine frame at the load of a busy screen: 2,000 objects (a quarter of
// them with a per-frame component), 500 running tweens, 300 waiting routines
// and 200 pending delayed calls. Target: at most 0.25 ms per frame (median)
// in the release build.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kTweens = 500;
constexpr int kRoutines = 300;
constexpr int kTimers = 200;
constexpr double kFrame = 1.0 / 45.0;

class Spin : public engine::Component {
protected:
    void Update(float dt) override {
        GetObject().SetLocalRotation(GetObject().LocalRotation() + 30 * dt);
    }
};

// Half the routines sleep on game time, half poll a condition every frame.
engine::Routine Sleeper(bool poll, const bool* never) {
    for (;;) {
        if (poll) {
            co_await engine::WaitUntil{[never] { return *never; }};
        } else {
            co_await engine::WaitForSeconds{1e6f};
        }
    }
}

struct Load {
    engine::Scene scene;
    std::vector<engine::Object*> objects;
    bool never = false;

    Load() {
        // Screens of panels of widgets: a tree about four levels deep.
        engine::Object& canvas = scene.Root().CreateChild("Canvas");
        canvas.AddRectTransform().sizeDelta = {720, 1280};
        objects.push_back(&canvas);
        while (static_cast<int>(objects.size()) < kObjects) {
            engine::Object& parent = *objects[(objects.size() - 1) / 8];
            engine::Object& o = parent.CreateChild("node");
            o.AddRectTransform().sizeDelta = {60, 60};
            if (objects.size() % 4 == 0) {
                o.AddComponent<Spin>();
            }
            objects.push_back(&o);
        }
        for (int i = 0; i < kTweens; ++i) {
            engine::Object& o = *objects[static_cast<std::size_t>(i * 3 + 1)];
            engine::tween::MoveLocal(o, {100, 50, 0}, 1.5f)
                .SetEase(engine::Ease::InOutCubic)
                .SetLoops(engine::Tween::kForever, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < kRoutines; ++i) {
            objects[static_cast<std::size_t>(i * 5 + 2)]->StartRoutine(Sleeper(i % 2 == 0, &never));
        }
        for (int i = 0; i < kTimers; ++i) {
            objects[static_cast<std::size_t>(i * 7 + 3)]->Invoke([] {},
                                                                 1e6f + static_cast<float>(i));
        }
        scene.Tick(kFrame);  // everything started
    }
};

void BM_EngineFrame(benchmark::State& state) {
    auto load = std::make_unique<Load>();
    for (auto _ : state) {
        load->scene.Tick(kFrame);
    }
    state.counters["tweens"] = static_cast<double>(load->scene.Tweens().Count());
    state.counters["routines"] = static_cast<double>(load->scene.Routines().Count());
    state.counters["timers"] = static_cast<double>(load->scene.Timers().PendingCount());
}
BENCHMARK(BM_EngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
