#include "board/CellPoolManager.h"

#include "board/BoardTemplates.h"
#include "board/Cell.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"

// The pool is process-wide, so its factory asks the live instance.
CellPoolManager::CellPoolManager()
    : unUsedCellList([] { return engine::Handle<Cell>(&Instance().Make()); }) {}

CellPoolManager& CellPoolManager::Instance() {
    return engine::Context::Current().Get<CellPoolManager>();
}

void CellPoolManager::SetHolder(engine::Object* holder) {
    m_holder = holder;
}

std::size_t CellPoolManager::IdleCount() {
    unUsedCellList.DropIf([](const engine::Handle<Cell>& h) { return h.Expired(); });
    return unUsedCellList.IdleCount();
}

Cell& CellPoolManager::Make() {
    engine::Object& o = BoardTemplates::Make(m_prefab, BoardTemplates::Holder(m_holder.Get()));
    ++m_made;
    return o.AddComponent<Cell>();
}

Cell& CellPoolManager::getItem() {
    // Idle cells destroyed with their scene are skipped.
    for (;;) {
        if (Cell* cell = unUsedCellList.Get().Get()) {
            cell->GetObject().SetActive(true);
            return *cell;
        }
    }
}

void CellPoolManager::DestroyItem(Cell& cell) {
    // One scan of the queue: a cell already queued is ignored.
    if (unUsedCellList.Release(&cell)) {
        cell.ResetState();
    }
}

void CellPoolManager::preLoad(int count) {
    for (int i = 0; i < count; ++i) {
        Cell& cell = Make();
        cell.GetObject().SetActive(false);
        unUsedCellList.Release(&cell);
    }
}
