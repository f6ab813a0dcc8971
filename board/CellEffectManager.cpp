/*
 * Lends pooled effect items to board cells and takes them back. Start() sets up a queue per effect
 * type, with QueueList, DurationList and m_made growing in step so that one index serves all
 * three. AddEffectToCell() takes an item from its queue and records it in the cell's CellEffects;
 * RemoveEffectFromCell() hides it and returns it. The auto-remove overloads join the two with a
 * timer. Idle items wait under TempContainer, which Awake() settles before Start() needs it.
 */
#include "board/CellEffectManager.h"

#include "board/BoardTemplates.h"
#include "board/Cell.h"
#include "board/CellEffectItem.h"
#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"

CellEffectManager::~CellEffectManager() {
    // Start() claims Instance only when it is empty, so another manager may hold it and must stay
    // registered.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void CellEffectManager::Awake() {
    if (!TempContainer) {
        TempContainer = &GetObject();
    }
}

void CellEffectManager::Start() {
    if (!Instance) {
        Instance = this;
    }
    QueueList.clear();
    DurationList.clear();
    m_made.clear();
    // Queues are appended in enum order because later lookups go by the type's index.
    for (int t = 0; t < CellEffectTypeCount; ++t) {
        const auto type = static_cast<CellEffectType>(t);
        if (type == CellEffectType::Flower) {
            PreLoad(type, FlowerList, standardDuration);
        } else {
            PreLoad(type, preloadCounts[t], standardDuration);
        }
    }
}

void CellEffectManager::Park(CellEffectItem& item) {
    engine::Object& o = item.GetObject();
    o.SetParent(TempContainer, false);
    o.SetLocalPosition({0, 0, 0});
    o.SetLocalScale(1.0f);
    o.SetActive(false);
}

void CellEffectManager::AddQueue(CellEffectType type, float duration) {
    QueueList.emplace_back([this, type] { return engine::Handle<CellEffectItem>(&Make(type)); });
    DurationList.push_back(duration);
    m_made.push_back(0);
}

CellEffectItem& CellEffectManager::Make(CellEffectType type) {
    const auto index = static_cast<std::size_t>(EffectIndex(type));
    // Fills any gap so that a prefab's position matches its type: asking for index 3 on an empty
    // list adds entries 0 to 3.
    while (m_prefabs.size() <= index) {
        const auto next = static_cast<CellEffectType>(m_prefabs.size());
        m_prefabs.emplace_back(std::string(BoardTemplates::EffectPrefab(next)));
    }
    CellEffectItem& item = CellEffectItem::Build(m_prefabs[index], *TempContainer);
    item.realType = type;
    ++m_made.at(index);
    return item;
}

void CellEffectManager::PreLoad(CellEffectType type, int count, float duration) {
    // Must come first: Make() increments this type's m_made entry, and the loop releases into
    // QueueList.back().
    AddQueue(type, duration);
    for (int i = 0; i < count; ++i) {
        CellEffectItem& item = Make(type);
        Park(item);
        QueueList.back().Release(&item);
    }
}

void CellEffectManager::PreLoad(CellEffectType type,
                                const std::vector<engine::SkeletonPlayer*>& list, float duration) {
    AddQueue(type, duration);
    for (engine::SkeletonPlayer* skeleton : list) {
        CellEffectItem& item = CellEffectItem::Wrap(skeleton->GetObject());
        item.realType = type;
        Park(item);
        QueueList.back().Release(&item);
    }
    // Wrapped flowers bypass Make(), so their count is set directly: five scene flowers give 5,
    // and a later Make() brings it to 6.
    m_made.back() = list.size();
}

CellEffectItem& CellEffectManager::Take(CellEffectType type) {
    auto& queue = QueueList.at(static_cast<std::size_t>(EffectIndex(type)));
    // Idle items destroyed with their scene are skipped.
    for (;;) {
        if (CellEffectItem* item = queue.Get().Get()) {
            item->GetObject().SetActive(true);
            return *item;
        }
    }
}

CellEffectItem* CellEffectManager::AddEffectToCell(CellEffectType type, Cell* cell) {
    if (EffectIndex(type) < 0 || EffectIndex(type) >= static_cast<int>(QueueList.size())) {
        return nullptr;
    }
    CellEffectItem* item = nullptr;
    // A cell holds at most one effect per type, so a repeated request returns the item already
    // there.
    if (auto found = cell->CellEffects.find(type); found != cell->CellEffects.end()) {
        item = found->second;
    } else {
        item = &Take(type);
        item->type = type;
        item->realType = type;
        engine::Object& o = item->GetObject();
        o.SetParent(&cell->GetObject(), false);
        o.SetLocalPosition({0, 0, 0});
        o.SetActive(true);
        cell->CellEffects[type] = item;
    }
    // Removal leaves the scale that play() set, so it is reset here, even for an item already on
    // the cell. play() therefore has to come after this call.
    if (type == CellEffectType::Break || type == CellEffectType::Flower) {
        item->GetObject().SetLocalScale(1.0f);
    }
    return item;
}

CellEffectItem* CellEffectManager::AddEffectToCellAutoRemove(CellEffectType type, Cell* cell,
                                                             std::function<void()> onRemove) {
    const auto index = static_cast<std::size_t>(EffectIndex(type));
    // A negative index becomes a huge unsigned value and falls back to standardDuration;
    // AddEffectToCell() then rejects the type.
    const float delay = index < DurationList.size() ? DurationList[index] : standardDuration;
    return AddEffectToCellAutoRemove(type, cell, delay, std::move(onRemove));
}

CellEffectItem* CellEffectManager::AddEffectToCellAutoRemove(CellEffectType type, Cell* cell,
                                                             float delay,
                                                             std::function<void()> onRemove) {
    CellEffectItem* item = AddEffectToCell(type, cell);
    if (!item) {
        return nullptr;
    }
    engine::Handle<Cell> target(cell);
    engine::Handle<CellEffectManager> self(this);
    // The handles are checked again when the timer fires, as the manager or the cell may be gone
    // by then. onRemove runs either way, but not for a type rejected above.
    cell->GetObject().Invoke(
        [target, self, type, onRemove = std::move(onRemove)] {
            CellEffectManager* manager = self.Get();
            Cell* c = target.Get();
            if (manager && c) {
                manager->RemoveEffectFromCell(type, c, true);
            }
            if (onRemove) {
                onRemove();
            }
        },
        delay);
    return item;
}

void CellEffectManager::RemoveEffectFromCell(CellEffectType type, Cell* cell) {
    RemoveEffectFromCell(type, cell, true);
}

// With `remove` false the map entry stays and points to an item already back in its queue, so the
// caller has to drop that entry before the cell takes effects again.
void CellEffectManager::RemoveEffectFromCell(CellEffectType type, Cell* cell, bool remove) {
    auto found = cell->CellEffects.find(type);
    if (found == cell->CellEffects.end()) {
        return;
    }
    CellEffectItem* item = found->second;
    engine::Object& o = item->GetObject();
    o.SetActive(false);
    if (item->sAni) {
        item->sAni->SetEnabled(false);
        item->sAni->ClearTracks();
    }
    o.SetParent(TempContainer, false);
    o.SetLocalPosition({0, 0, 0});
    QueueList.at(static_cast<std::size_t>(EffectIndex(item->realType))).Release(item);
    if (remove) {
        cell->CellEffects.erase(found);
    }
}

std::size_t CellEffectManager::IdleCount(CellEffectType type) const {
    return QueueList.at(static_cast<std::size_t>(EffectIndex(type))).IdleCount();
}

// Items destroyed since Start() still count. An index out of range throws here, whereas
// AddEffectToCell() returns null.
std::size_t CellEffectManager::MadeCount(CellEffectType type) const {
    return m_made.at(static_cast<std::size_t>(EffectIndex(type)));
}
