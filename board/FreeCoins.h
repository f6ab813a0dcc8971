// The play screen's free-video icon: it appears while a rewarded video for
// the icon slot is ready and none is playing, nudges the player now and then,
// and starts the video when pressed.
//
//   freeCoinsObject.AddComponent<FreeCoins>();   // the play screen, at build
//   FreeCoins::instance->ShowAdsIcon();
//
// Its object owns it; the last one created is the class-wide instance. Main
// thread only.
#pragma once

#include "ads/AdsViews.h"
#include "engine/core/Component.h"

namespace engine {
class ClipPlayer;
}

class FreeCoins : public engine::Component, public FreeHintIconView {
public:
    static constexpr float showAdsIconDeltaTime = 0.5f;
    static constexpr float kCheckSeconds = 3.0f;
    static constexpr float kNudgeAfterSeconds = 5.0f;

    FreeCoins() { FreeHintIconView::RegisterInstance(this); }

    float lastTime = -1;
    float showTime = -1;
    float lastShowAdsIconTime = -1;

    void ShowAdsIcon();
    void HideAdsIcon() override;
    void OnPressFreeHitAdsHandler();
    bool IconShown() const;

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

private:
    float Now() const;
    void CheckVideo(float now);

    engine::ClipPlayer* m_clips = nullptr;
    bool m_shown = false;
};
