// Idle board cells, first in first out. Cells are made from the cell template
// under the holder they are parked in (the play screen's StubsRt) and are
// reused rather than destroyed; the holder's object owns them.
//
//     Cell& cell = CellPoolManager::Instance().getItem();
//     CellPoolManager::Instance().DestroyItem(cell);   // back to the queue
//
// Process-wide; main thread only.
#pragma once

#include <cstddef>

#include "board/BoardTemplates.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Prefab.h"

namespace engine {
class Object;
}

class Cell;

class CellPoolManager {
public:
    CellPoolManager();

    static CellPoolManager& Instance();

    // New cells come from the cell prefab. The pool is process-wide, so its
    // factory asks the live instance.
    engine::ObjectPool<engine::Handle<Cell>> unUsedCellList;

    // Where new and idle cells are parked.
    void SetHolder(engine::Object* holder);
    engine::Object* Holder() const { return m_holder.Get(); }

    Cell& getItem();
    void DestroyItem(Cell& cell);
    void preLoad(int count);

    std::size_t IdleCount();
    std::size_t MadeCount() const { return m_made; }

private:
    Cell& Make();

    engine::Prefab m_prefab{std::string(BoardTemplates::CellPrefab)};
    engine::Handle<engine::Object> m_holder;
    std::size_t m_made = 0;
};
