/*
 * Queues pointer and back events as they arrive and folds them into per-frame state in BeginFrame,
 * so that state stays steady between two calls. World positions go through a replaceable mapping.
 */
#include "engine/core/Input.h"

namespace engine {

ScreenMapping ScreenMapping::Reference(Vec2 screenSize) {
    // The origin moves to the centre and y points up: on an 800 by 600 screen, (0, 0) maps to
    // (-400, 300).
    const Vec2 half = screenSize * 0.5f;
    return {[half](Vec2 s) {
                return Vec2{s.x - half.x, half.y - s.y};
            },
            [half](Vec2 w) {
                return Vec2{w.x + half.x, half.y - w.y};
            }};
}

Input::Input() : m_mapping(ScreenMapping::Reference()) {}

void Input::InjectPointerDown(Vec2 screen) {
    m_pending.push_back({EventKind::Down, screen});
}

void Input::InjectPointerMove(Vec2 screen) {
    m_pending.push_back({EventKind::Move, screen});
}

void Input::InjectPointerUp(Vec2 screen) {
    m_pending.push_back({EventKind::Up, screen});
}

void Input::InjectBack() {
    m_pending.push_back({EventKind::Back, {}});
}

Vec2 Input::PointerWorldPosition() const {
    return ScreenToWorld(m_position);
}

void Input::SetScreenMapping(ScreenMapping mapping) {
    // A mapping lacking either direction is ignored and the current one stays, so neither
    // conversion calls an empty function.
    if (mapping.screenToWorld && mapping.worldToScreen) {
        m_mapping = std::move(mapping);
    }
}

Vec2 Input::ScreenToWorld(Vec2 screen) const {
    return m_mapping.screenToWorld(screen);
}

Vec2 Input::WorldToScreen(Vec2 world) const {
    return m_mapping.worldToScreen(world);
}

void Input::BeginFrame() {
    // These last one frame; the held state and position carry over.
    m_down = m_up = m_back = false;
    for (const Event& e : m_pending) {
        switch (e.kind) {
            case EventKind::Down:
                // A repeated down while held is no new press, but an earlier press this frame is
                // kept. A down and up in one frame report both, with nothing held afterwards.
                m_down = !m_held || m_down;
                m_held = true;
                m_position = e.position;
                break;
            case EventKind::Move:
                m_position = e.position;
                break;
            case EventKind::Up:
                m_up = m_held || m_up;
                m_held = false;
                m_position = e.position;
                break;
            case EventKind::Back:
                m_back = true;
                break;
        }
    }
    m_pending.clear();
}

}  // namespace engine
