/*
 * Wraps an effect object so that one call starts it, whichever kind of animation it carries.
 * Build() clones a prefab and hands the copy to Wrap(), which caches the object's players through
 * Collect(). play() relies on those pointers and on `type`, which CellEffectManager sets when it
 * gives the item to a cell.
 */
#include "board/CellEffectItem.h"

#include "board/BoardTemplates.h"
#include "board/Cell.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Prefab.h"

namespace {
constexpr float kAnimatorScale = 100.0f;
constexpr float kFlowerScale = 28.0f;
constexpr float kParticleScale = 0.7f;
}  // namespace

CellEffectItem& CellEffectItem::Build(engine::Prefab& prefab, engine::Object& parent) {
    engine::Object& copy = BoardTemplates::Make(prefab, parent);
    copy.SetActive(false);
    return Wrap(copy);
}

CellEffectItem& CellEffectItem::Wrap(engine::Object& object) {
    // Wrapping an object again reuses its component and only refreshes the cached pointers.
    CellEffectItem* item = object.GetComponent<CellEffectItem>();
    if (!item) {
        item = &object.AddComponent<CellEffectItem>();
    }
    item->Collect();
    return *item;
}

void CellEffectItem::Collect() {
    go = &GetObject();
    ps = go->GetComponentInChildren<engine::ParticleSystem>(true);
    sAni = go->GetComponentInChildren<engine::SkeletonPlayer>(true);
    ani = go->GetComponentInChildren<engine::Animator>(true);
    if (sAni) {
        sAni->SetClearOnDisable(true);
    }
}

void CellEffectItem::play() {
    go->SetActive(true);
    // The first player found wins: animator, then skeleton, then particles.
    if (ani) {
        go->SetLocalScale(kAnimatorScale);
        ani->SetEnabled(true);
        return;
    }
    if (sAni) {
        if (type == CellEffectType::Flower) {
            sAni->SetEnabled(true);
            go->SetLocalScale(kFlowerScale);
            sAni->SetAnimation("open", false);
        }
        return;
    }
    if (ps) {
        // With LineScale at 1, smoke plays at 0.35 and other particle effects at 0.7.
        const float factor = type == CellEffectType::Smoke ? kParticleScale * 0.5f : kParticleScale;
        go->SetLocalScale(Cell::LineScale * factor);
        ps->Play();
    }
}
