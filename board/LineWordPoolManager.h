// Idle word lines, first in first out. An idle line stays active but is
// parked far off-screen under the pool's holder, which owns it; lines are
// made from the line template and reused rather than destroyed.
//
//     LineWord& line = LineWordPoolManager::Instance().getItem();
//     LineWordPoolManager::Instance().DestroyItem(line);
//
// Process-wide; main thread only.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
}

class LineWord;

class LineWordPoolManager {
public:
    static constexpr engine::Vec3 parkedPosition{1008611.0f, 0.0f, 0.0f};

    static LineWordPoolManager& Instance();

    std::deque<engine::Handle<LineWord>> unUsedLineList;

    void SetHolder(engine::Object* holder);

    LineWord& getItem();
    void DestroyItem(LineWord& line);
    void preLoad(int count);

    std::size_t IdleCount();
    std::size_t MadeCount() const { return m_made; }

private:
    LineWord& Make();
    bool IsQueued(const LineWord& line) const;
    void Park(LineWord& line);

    engine::Handle<engine::Object> m_holder;
    std::size_t m_made = 0;
};
