#include "board/CellPoolManager.h"

#include <algorithm>

#include "board/BoardTemplates.h"
#include "board/Cell.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"

CellPoolManager& CellPoolManager::Instance() {
    return engine::Context::Current().Get<CellPoolManager>();
}

void CellPoolManager::SetHolder(engine::Object* holder) {
    m_holder = holder;
}

void CellPoolManager::DropExpired() {
    std::erase_if(unUsedCellList, [](const engine::Handle<Cell>& h) { return h.Expired(); });
}

std::size_t CellPoolManager::IdleCount() {
    DropExpired();
    return unUsedCellList.size();
}

bool CellPoolManager::IsQueued(const Cell& cell) const {
    return std::any_of(unUsedCellList.begin(), unUsedCellList.end(),
                       [&](const engine::Handle<Cell>& h) { return h.Get() == &cell; });
}

Cell& CellPoolManager::Make() {
    engine::Object& o = BoardTemplates::MakeCell(BoardTemplates::Holder(m_holder.Get()));
    ++m_made;
    return *o.GetComponent<Cell>();
}

Cell& CellPoolManager::getItem() {
    while (!unUsedCellList.empty()) {
        Cell* cell = unUsedCellList.front().Get();
        unUsedCellList.pop_front();
        if (cell) {
            cell->GetObject().SetActive(true);
            return *cell;
        }
    }
    return Make();
}

void CellPoolManager::DestroyItem(Cell& cell) {
    if (IsQueued(cell)) {
        return;
    }
    cell.ResetState();
    unUsedCellList.emplace_back(&cell);
}

void CellPoolManager::preLoad(int count) {
    for (int i = 0; i < count; ++i) {
        Cell& cell = Make();
        cell.GetObject().SetActive(false);
        unUsedCellList.emplace_back(&cell);
    }
}
