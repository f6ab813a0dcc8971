// A pooled coin that spins along a curved path to the coin counter and
// credits its amount on arrival.
//
//   item.Fly(parent, counter, 3, 0.8f);   // from CoinsAniManager.PlayCoinsAni_Path
//
// Its object is owned by the coin-flight manager's pool. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Object;
class SkeletonPlayer;
}  // namespace engine

class CoinsAniItem : public engine::Component {
public:
    static constexpr float kPauseSeconds = 0.5f;
    static constexpr float kPathOffset = 0.15f;

    engine::SkeletonPlayer* CoinsAni = nullptr;
    std::int64_t coins = 0;

    // The flight runs as a routine on `host` (the screen manager's object),
    // so it outlives the screen that started it.
    void Fly(engine::Object& host, engine::Object& parent, engine::Object& counter,
             std::int64_t amount, float time);

protected:
    void Awake() override;

private:
    static engine::Routine Flight(engine::Handle<CoinsAniItem> self,
                                  engine::Handle<engine::Object> counter, float time);
};
