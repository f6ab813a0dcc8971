/*
 * Caches the coin's skeleton player when the pooled item wakes.
 */
#include "shell/CoinsAniItem.h"

#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"

void CoinsAniItem::Awake() {
    CoinsAni = GetObject().GetComponentInChildren<engine::SkeletonPlayer>(true);
}
