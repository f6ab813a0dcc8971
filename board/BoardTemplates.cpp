/*
 * Turns the board's prefab names into objects: it maps effect types to prefabs, makes copies and
 * picks the parent for pooled ones. Failures that would leave no usable object, an unmapped effect
 * type or no scene at all, are thrown, not returned.
 */
#include "board/BoardTemplates.h"

#include <stdexcept>

#include "board/BoardSprites.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Prefab.h"

std::string_view BoardTemplates::EffectPrefab(CellEffectType type) {
    switch (type) {
        case CellEffectType::Active:
            return "CellEffect_Active";
        case CellEffectType::Break:
            return "CellEffect_Break";
        case CellEffectType::Smash:
            return "CellEffect_Smash";
        case CellEffectType::Flower:
            return FlowerPrefab;
        case CellEffectType::Smoke:
            return "CellEffect_Smoke";
        case CellEffectType::FlowerActive:
            return "CellEffect_FlowerActive";
        case CellEffectType::ActiveLine:
            return "CellEffect_ActiveLine";
        case CellEffectType::StarPar:
            return "CellEffect_StarPar";
        case CellEffectType::RewardAppear:
            return "CellEffect_RewardAppear";
        default:
            throw std::invalid_argument("no effect prefab for this type");
    }
}

engine::Object& BoardTemplates::Make(engine::Prefab& prefab, engine::Object& parent) {
    // Repeating this call is harmless, and it has to come before the copy because the templates
    // refer to the board's sprites by name.
    BoardSprites::Register();
    return prefab.Instantiate(parent);
}

engine::Object& BoardTemplates::Holder(engine::Object* preferred) {
    if (preferred) {
        return *preferred;
    }
    // The parking holder is preferred to the scene root because BoardStage makes it inactive,
    // which keeps idle copies out of sight.
    if (PlayUI* play = PlayUI::instance; play && play->StubsRt) {
        return *play->StubsRt;
    }
    if (engine::Scene* scene = engine::Scene::Current()) {
        return scene->Root();
    }
    throw std::logic_error("board objects need a scene");
}
