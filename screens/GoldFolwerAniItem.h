// A pooled gold flower that flies along a curved path to the flower counter
// and credits its amount on arrival.
//
//   item.Fly(parent, counter, 1, 0.8f);   // from CoinsAniManager.PlayGoldFlowerAni
//
// Its object is owned by the coin-flight manager's pool. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class GoldFolwerAniItem : public engine::Component {
public:
    static constexpr float kPathOffset = 0.15f;

    std::int64_t coins = 0;

    void Fly(engine::Object& parent, engine::Object& counter, std::int64_t amount, float time);
};
