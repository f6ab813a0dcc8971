// Script files from arbitrary text, played on a scene with no game on it:
// every command is parsed and run (or refused) without crashing, for a
// bounded number of frames. Screenshots are refused, so no file is written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "shell/ScriptRunner.h"

namespace {

constexpr int kFrames = 120;
constexpr double kFrameSeconds = 1.0 / 45.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ScopedPrefStore prefs(std::make_unique<engine::MemoryPrefStore>());
    {
        engine::SimulatedClock clock(engine::SimulatedClock::At(2026, 12, 22, 9, 15, 0));
        engine::Scene scene(clock);
        scene.MakeCurrent();
        ScriptRunner::Host host{[](int) {}, [](std::size_t) {},
                                [](const std::string&) { return false; },
                                [](const std::string&) {}};
        auto& runner = scene.Root().CreateChild("Script").AddComponent<ScriptRunner>(host);
        runner.Run(ScriptRunner::Split(text), 0);
        for (int frame = 0; frame < kFrames && !runner.Finished(); ++frame) {
            scene.Tick(kFrameSeconds);
        }
    }
    engine::Context::Current().Reset();
    return 0;
}
