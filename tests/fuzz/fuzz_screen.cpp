// Screen and prefab files from arbitrary text: parsing and building a tree
// either succeed or throw ScreenError listing the problems; nothing else
// escapes and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        engine::SimulatedClock clock(engine::SimulatedClock::At(2026, 12, 22, 9, 15, 0));
        engine::Scene scene(clock);
        engine::ScreenBindings bindings;
        bindings.Handler("OnPress", [] {});
        try {
            const engine::ScreenDefinition definition =
                engine::ScreenLoader::ParseText(text, "screens/Fuzz.json");
            engine::ScreenLoader::Instantiate(definition, scene.Root(), bindings);
            scene.Tick(1.0 / 45.0);
        } catch (const engine::ScreenError&) {
        }
    }
    engine::Context::Current().Reset();
    return 0;
}
