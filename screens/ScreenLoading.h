// Loads a packaged screen resource, gives it its class (ScreenClasses) and
// its localised texts, registers it by name and attaches it under its layer
// without moving or resizing it. Polls the load every 0.1 s with one shared
// wait rather than every frame.
//
//   ScreenLoading loading{ownerComponent, registry};
//   owner.StartRoutine(loading.LoadUIAsync("PlayUI", onLoaded, layer));
//
// The routines use the owner's object and must run on it. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "screens/ScreenRegistry.h"

class ScreenLoading {
public:
    static constexpr float kLoadPollSeconds = 0.1f;

    ScreenLoading(engine::Component& owner, ScreenRegistry& registry)
        : m_owner(owner), m_registry(registry) {}

    // father nullptr: under the owner's object.
    engine::Routine LoadUIAsync(std::string name, std::function<void()> success,
                                engine::Object* father);

private:
    static void AttachKeepingLayout(engine::Object& screen, engine::Object& father);

    engine::Component& m_owner;
    ScreenRegistry& m_registry;
    engine::WaitForSeconds m_loadWait{kLoadPollSeconds};
};
