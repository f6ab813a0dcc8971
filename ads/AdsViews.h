// The screens the ad layer drives, known by these faces only: the popup that
// lays out a native ad (PopupAdsUI) and the play screen's free-video icon
// (FreeCoins). Each registers itself as the class-wide instance when created.
//
//   if (NativeAdPopupView* popup = NativeAdPopupView::instance) popup->Open(AdsType::GAME_RESULT);
//
// Main thread only.
#pragma once

#include "ads/AdsType.h"
#include "engine/core/ClassInstance.h"

class NativeAdPopupView : public engine::ClassInstance<NativeAdPopupView> {
public:
    // Opens the popup filled with the slot's ad.
    virtual void Open(AdsType slot) = 0;
    // Fills it again when it is open for that slot.
    virtual void RefreshAds(AdsType slot) = 0;

protected:
    NativeAdPopupView() = default;
    ~NativeAdPopupView() = default;
};

class FreeHintIconView : public engine::ClassInstance<FreeHintIconView> {
public:
    virtual void HideAdsIcon() = 0;

protected:
    FreeHintIconView() = default;
    ~FreeHintIconView() = default;
};
