// Per-frame input state: one pointer (the mouse or the first touch) with
// down, held and up flags and its position, and the Back key. Front ends and
// tests inject events at any time; the scene folds them into the state at the
// start of each frame, so every component of a frame sees the same input.
//
//     input.InjectPointerDown({360, 640});           // screen pixels
//     if (scene.GetInput().PointerDown()) Press(scene.GetInput().PointerWorldPosition());
//
// Owned by the Scene. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Converts between screen pixels (origin top-left, y down) and world units.
// The renderer that owns the canvas scale installs its own; the default maps
// a 720 x 1280 screen 1:1 onto a canvas centred on the origin with y up.
struct ScreenMapping {
    std::function<Vec2(Vec2)> screenToWorld;
    std::function<Vec2(Vec2)> worldToScreen;

    static ScreenMapping Reference(Vec2 screenSize = {720, 1280});
};

class Input {
public:
    Input();

    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    void InjectBack();

    // Went down this frame / is down / went up this frame. A press and release
    // inside one frame sets both PointerDown and PointerUp.
    bool PointerDown() const { return m_down; }
    bool PointerHeld() const { return m_held; }
    bool PointerUp() const { return m_up; }
    Vec2 PointerPosition() const { return m_position; }
    Vec2 PointerWorldPosition() const;
    bool BackPressed() const { return m_back; }

    void SetScreenMapping(ScreenMapping mapping);
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    // Scene internal: applies the events queued since the last frame.
    void BeginFrame();

private:
    enum class EventKind { Down, Move, Up, Back };
    struct Event {
        EventKind kind;
        Vec2 position;
    };

    std::vector<Event> m_pending;
    ScreenMapping m_mapping;
    Vec2 m_position;
    bool m_down = false;
    bool m_held = false;
    bool m_up = false;
    bool m_back = false;
};

}  // namespace engine
