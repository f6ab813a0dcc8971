/*
 * Drives the free-video icon by polling: Update runs CheckVideo at intervals, which shows, nudges
 * or hides the icon according to whether an ad is loaded and no video is playing. m_shown is the
 * icon's state, and showTime marks its last appearance or nudge. Clips run in a chain, a one-shot
 * clip handing over to the looping idle when it completes.
 */
#include "board/FreeCoins.h"

#include "ads/AdsManager.h"
#include "ads/RewardVideoManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/ClipPlayer.h"
#include "puzzle/Blog.h"

void FreeCoins::Awake() {
    m_clips = GetObject().GetComponent<engine::ClipPlayer>();
    if (m_clips != nullptr) {
        // After "appear" or "move" the icon breathes.
        m_clips->OnComplete().Add(engine::ObserverKey::Of(this), [this](const std::string& clip) {
            if (clip == "appear" || clip == "move") {
                m_clips->SetLoop(true);
                m_clips->Play("idle");
            }
        });
    }
}

void FreeCoins::Start() {
    HideAdsIcon();
}

float FreeCoins::Now() const {
    return static_cast<float>(GetScene().GetTime().GameTime());
}

bool FreeCoins::IconShown() const {
    return m_shown;
}

void FreeCoins::Update(float /*deltaTime*/) {
    const float now = Now();
    if (lastShowAdsIconTime >= 0 && !m_shown) {
        const float since = now - lastShowAdsIconTime;
        if (since < showAdsIconDeltaTime + 0.2f && since >= showAdsIconDeltaTime) {
            ShowAdsIcon();
        }
    }
    // A negative lastTime makes the first check run at once; later ones come at least 3 seconds
    // apart.
    if (lastTime < 0 || now - lastTime >= kCheckSeconds) {
        lastTime = now;
        CheckVideo(now);
    }
}

void FreeCoins::CheckVideo(float now) {
    if (AdsManager::Instance().isLoaded(AdsType::FREE_HINT_ICON) &&
        !RewardVideoManager::Instance().isVideoShowing) {
        if (!m_shown) {
            // An icon shown by a check at 0 s is passed over at 3 s and nudged at about 6 s.
            ShowAdsIcon();
        } else if (now - showTime > kNudgeAfterSeconds && m_clips != nullptr) {
            // Restarting the clock spaces the nudges; otherwise each later check would play one.
            showTime = now;
            m_clips->SetLoop(false);
            m_clips->Play("move");
        }
    } else if (m_shown) {
        HideAdsIcon();
    }
}

void FreeCoins::ShowAdsIcon() {
    m_shown = true;
    showTime = Now();
    lastShowAdsIconTime = showTime;
    GetObject().SetLocalScale(1.0f);
    if (m_clips != nullptr) {
        // Idle leaves looping on, and the one-shot clip has to end for idle to follow.
        m_clips->SetLoop(false);
        m_clips->Play("appear");
    }
}

void FreeCoins::HideAdsIcon() {
    m_shown = false;
    lastShowAdsIconTime = -1;
    // Shrunk to nothing rather than switched off, so the checks keep running.
    if (m_clips != nullptr) {
        m_clips->Stop();
    }
    GetObject().SetLocalScale(0.0f);
}

void FreeCoins::OnPressFreeHitAdsHandler() {
    AdsManager::Instance().ShowAd(AdsType::FREE_HINT_ICON);
    // Hidden without waiting for the next check; a later one brings it back if another ad is
    // loaded.
    HideAdsIcon();
    Blog::Instance().last_pause_time = Now();
}
