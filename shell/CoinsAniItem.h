// A pooled coin that flies on a curved path to the coin counter.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SkeletonPlayer;
}

class CoinsAniItem : public engine::Component {
public:
    engine::SkeletonPlayer* CoinsAni = nullptr;
    int coins = 0;

protected:
    void Awake() override;
};
