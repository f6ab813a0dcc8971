// One flying letter: a copy of a revealed cell's letter that rises from the
// cell and flies into the collector above the wheel. The play screen keeps a
// fixed set of them (CollectTexts) and reuses them in rotation.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class CellMoveAni : public engine::Component {
public:
    engine::Text* text = nullptr;

    engine::Routine Show(engine::Handle<engine::Object> CellParent,
                         engine::Handle<engine::Object> PassingWordParent, float LineScale,
                         std::string str, engine::Vec3 PassingWordPos,
                         engine::Handle<engine::Object> TargetParent);
    void Reset(engine::Object* TargetParent);

protected:
    void Awake() override;
};
