/*
 * Shows one flower icon as collected or not, using parts that Awake looks up once; a part the
 * object lacks stays null and the methods skip it.
 */
#include "shell/GoldFlowerItem.h"

#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"

void GoldFlowerItem::Awake() {
    engine::Object& item = GetObject();
    GoldFlower_Ani = item.GetComponent<engine::ClipPlayer>();
    GoldFlowerIcon = item.GetComponent<engine::Image>();
    engine::Object* sparkle = item.Find("Sparkle");
    GoldlowerEct = sparkle != nullptr ? sparkle->GetComponent<engine::ParticleSystem>() : nullptr;
}

void GoldFlowerItem::SetCollected(bool collected) {
    if (GoldFlowerIcon != nullptr) {
        // Only the image turns transparent; the item's object itself stays active.
        GoldFlowerIcon->SetAlpha(collected ? 1.0f : 0.0f);
    }
    if (collected) {
        PlaySparkle();
    } else if (GoldlowerEct != nullptr) {
        GoldlowerEct->Stop(true);
        GoldlowerEct->GetObject().SetActive(false);
    }
}

void GoldFlowerItem::PlayShow() {
    if (GoldFlower_Ani != nullptr) {
        GoldFlower_Ani->Play("GoldFlowerShow");
    }
}

void GoldFlowerItem::PlaySparkle() {
    if (GoldlowerEct != nullptr) {
        // SetCollected(false) switches the sparkle's object off, so it has to be switched on again
        // before playing.
        GoldlowerEct->GetObject().SetActive(true);
        GoldlowerEct->Play();
    }
}
