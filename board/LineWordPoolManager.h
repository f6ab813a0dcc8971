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

#include "board/BoardTemplates.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Prefab.h"

namespace engine {
class Object;
}

class LineWord;

class LineWordPoolManager {
public:
    static constexpr engine::Vec3 parkedPosition{1008611.0f, 0.0f, 0.0f};

    LineWordPoolManager();

    static LineWordPoolManager& Instance();

    // New lines come from the line prefab. The pool is process-wide, so its
    // factory asks the live instance.
    engine::ObjectPool<engine::Handle<LineWord>> unUsedLineList;

    void SetHolder(engine::Object* holder);

    LineWord& getItem();
    void DestroyItem(LineWord& line);
    void preLoad(int count);

    std::size_t IdleCount();
    std::size_t MadeCount() const { return m_made; }

private:
    LineWord& Make();
    void Park(LineWord& line);

    engine::Prefab m_prefab{std::string(BoardTemplates::LinePrefab)};
    engine::Handle<engine::Object> m_holder;
    std::size_t m_made = 0;
};
