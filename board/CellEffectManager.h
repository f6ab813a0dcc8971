// Pooled visual effects attached to board cells: sparks, smoke, sparkles, the
// gold flower. One manager per scene (the first to start becomes Instance);
// its object is the container idle items are parked under, and owns them.
//
//     CellEffectManager::Instance->AddEffectToCellAutoRemove(CellEffectType::Smoke, cell,
//     nullptr)->play(); CellEffectManager::Instance->RemoveEffectFromCell(CellEffectType::StarPar,
//     cell);
//
// A cell carries at most one effect of each type, in its CellEffects map.
// Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "board/CellEffectType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InstanceRef.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Prefab.h"

namespace engine {
class Object;
class SkeletonPlayer;
}  // namespace engine

class Cell;
class CellEffectItem;

class CellEffectManager : public engine::Component {
public:
    static constexpr float standardDuration = 1.3f;
    inline static constexpr engine::InstanceRef<CellEffectManager> Instance{};

    // Preloaded items per type, in type order 0 … 8 (the flower type takes the
    // scene's flowers instead).
    static constexpr int preloadCounts[CellEffectTypeCount] = {5, 14, 2, 0, 28, 3, 3, 3, 3};

    std::vector<engine::SkeletonPlayer*> FlowerList;
    engine::Object* TempContainer = nullptr;
    // New items of a type come from the type's prefab.
    std::vector<engine::ObjectPool<engine::Handle<CellEffectItem>>> QueueList;
    std::vector<float> DurationList;

    ~CellEffectManager() override;

    void PreLoad(CellEffectType type, int count, float duration);
    void PreLoad(CellEffectType type, const std::vector<engine::SkeletonPlayer*>& list,
                 float duration);

    CellEffectItem* AddEffectToCell(CellEffectType type, Cell* cell);
    CellEffectItem* AddEffectToCellAutoRemove(CellEffectType type, Cell* cell,
                                              std::function<void()> onRemove);
    CellEffectItem* AddEffectToCellAutoRemove(CellEffectType type, Cell* cell, float delay,
                                              std::function<void()> onRemove);
    void RemoveEffectFromCell(CellEffectType type, Cell* cell);
    void RemoveEffectFromCell(CellEffectType type, Cell* cell, bool remove);

    std::size_t IdleCount(CellEffectType type) const;
    std::size_t MadeCount(CellEffectType type) const;

protected:
    void Awake() override;
    void Start() override;

private:
    CellEffectItem& Take(CellEffectType type);
    void Park(CellEffectItem& item);
    void AddQueue(CellEffectType type, float duration);
    CellEffectItem& Make(CellEffectType type);

    std::vector<engine::Prefab> m_prefabs;
    std::vector<std::size_t> m_made;
};
