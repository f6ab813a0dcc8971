// A pooled gold flower that flies on a curved path to the flower counter.
#pragma once

#include "engine/core/Component.h"

class GoldFolwerAniItem : public engine::Component {
public:
    int coins = 0;
};
