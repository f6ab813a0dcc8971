// The board's pooled parts are prefabs (resources "prefabs/NAME.json"): the
// cell (face, letter, three stubs with their white overlays, the gold ring
// with fill and shine, the click target), the word line, one per effect type
// and the flying letter. Make builds one copy under a parent, which owns it;
// the caller adds the game component that drives it.
//
//     engine::Prefab cell(BoardTemplates::CellPrefab);
//     engine::Object& copy = BoardTemplates::Make(cell, holder);
//
// Main thread only.
#pragma once

#include <string_view>

#include "board/CellEffectType.h"

namespace engine {
class Object;
class Prefab;
}  // namespace engine

class BoardTemplates {
public:
    static constexpr std::string_view CellPrefab = "Cell";
    static constexpr std::string_view LinePrefab = "LineWord";
    static constexpr std::string_view FlowerPrefab = "GoldFlower";
    static constexpr std::string_view FlyingLetterPrefab = "FlyingLetter";
    // The prefab of an effect type; the flower type's is the gold flower.
    static std::string_view EffectPrefab(CellEffectType type);

    // The board's sprites are registered before the first copy is made.
    static engine::Object& Make(engine::Prefab& prefab, engine::Object& parent);

    // Where pooled objects are made when their pool names no holder: the
    // holder if given, else the play screen's parking holder, else the root
    // of the current scene.
    static engine::Object& Holder(engine::Object* preferred);
};
