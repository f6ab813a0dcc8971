// One gold-flower icon of the level-pass popup's row: its image, whose
// opacity marks a collected flower, its "GoldFlowerShow" clip and its
// sparkle.
//
//   item.SetCollected(true);  item.PlayShow();
//
// A component of the icon's object, copied from the popup's template; the
// popup's row owns the objects. Main thread only.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class ClipPlayer;
class Image;
class ParticleSystem;
}  // namespace engine

class GoldFlowerItem : public engine::Component {
public:
    engine::ClipPlayer* GoldFlower_Ani = nullptr;
    engine::ParticleSystem* GoldlowerEct = nullptr;
    engine::Image* GoldFlowerIcon = nullptr;

    // Opaque with its sparkle on, or transparent with the sparkle off.
    void SetCollected(bool collected);
    void PlayShow();
    void PlaySparkle();

protected:
    void Awake() override;
};
