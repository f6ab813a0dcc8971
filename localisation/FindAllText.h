// Refreshes every localised text in its scene, hidden screens included, for
// callers that cannot wait for texts to register themselves.
//
//   if (FindAllText::instance) FindAllText::instance->FindText();
//
// The first one created is FindAllText::instance; later ones do not replace
// it. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"

namespace engine {
class Object;
}

class FindAllText : public engine::Component {
public:
    inline static constexpr engine::InstanceRef<FindAllText> instance{};
    // An object a scene may name beside it; nothing here reads it.
    engine::Object* gameobj = nullptr;

    FindAllText();
    ~FindAllText() override;

    // UpdateText on every LocalizationText under the scene's root.
    void FindText();
};
