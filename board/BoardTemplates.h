// The templates the board's pools copy from: the cell (face, letter, three
// stubs with their white overlays, the gold ring with fill and shine, the
// click target), the word line, every effect type and the flying letter.
// Each Make call builds one fresh copy under a parent, which owns it.
//
//     engine::Object& cell = BoardTemplates::MakeCell(holder);
//
// Main thread only.
#pragma once

#include "board/CellEffectType.h"

namespace engine {
class Object;
}

class BoardTemplates {
public:
    static constexpr float letterSize = 46.0f;

    static engine::Object& MakeCell(engine::Object& parent);
    static engine::Object& MakeLine(engine::Object& parent);
    static engine::Object& MakeEffect(CellEffectType type, engine::Object& parent);
    // A gold flower as the scene places them for the flower pool.
    static engine::Object& MakeFlower(engine::Object& parent);
    static engine::Object& MakeFlyingLetter(engine::Object& parent);

    // Where pooled objects are made when their pool names no holder: the
    // holder if given, else the play screen's parking holder, else the root
    // of the current scene.
    static engine::Object& Holder(engine::Object* preferred);
};
