/*
 * Drives the look of one reward tile. Awake finds the parts by child name and leaves null for what
 * the layout lacks; the later steps check for that, so a tile with missing parts just shows less.
 * Fill puts the tile into its unopened state and has to follow Awake. After it the popup either
 * calls ShowReceived or plays the opening steps one by one; the tile keeps no record of which step
 * it has reached. A press on the tile is passed on to the popup, which does the claiming.
 */
#include "shell/DailyItem.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "shell/GameScene.h"
#include "shell/PopUpDailyRewardUI.h"

namespace {

// Above the popup's panel and its other tiles, below the coin flights.
constexpr int kLiftedOrder = 1;
// A claimed day stays readable but steps back.
constexpr float kReceivedAlpha = 0.6f;

// Gives null both when the child is missing and when it lacks the component, so callers need a
// single check.
template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void SetShown(engine::Object* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void Play(engine::ClipPlayer* player, std::string_view clip) {
    if (player != nullptr) {
        // The object is switched on before its clip is started, since the part may have been
        // hidden until now.
        player->GetObject().SetActive(true);
        player->Play(clip);
    }
}

void Burst(engine::ParticleSystem* particles) {
    if (particles != nullptr) {
        particles->GetObject().SetActive(true);
        particles->Play();
    }
}

}  // namespace

void DailyItem::Awake() {
    engine::Object& tile = GetObject();
    DayText = ComponentAt<engine::Text>(tile, "DayText");
    NumText = ComponentAt<engine::Text>(tile, "NumText");
    Icon = ComponentAt<engine::Image>(tile, "Icon");
    IconAni = ComponentAt<engine::ClipPlayer>(tile, "Icon");
    IconEct = ComponentAt<engine::ParticleSystem>(tile, "IconEct");
    m_cover = tile.Find("Cover");
    CoverAni = ComponentAt<engine::ClipPlayer>(tile, "Cover");
    CoverEct = ComponentAt<engine::ParticleSystem>(tile, "CoverEct");
    m_receive = tile.Find("ReceiveBtn");
    ReceiveAni = ComponentAt<engine::ClipPlayer>(tile, "ReceiveBtn");
    BgAni = tile.GetComponent<engine::ClipPlayer>();
    // The override is added once and kept disabled, so the tile draws in the popup's own order
    // until SetLifted turns it on. Order 1 puts it above content at order 0 of the same layer.
    BgDepth = &tile.AddComponent<engine::SortingOverride>(
        engine::SortingLayers::Index(GameScene::kPopupsLayer), kLiftedOrder);
    BgDepth->SetEnabled(false);
}

void DailyItem::Fill(const DailyGiftStruct& gift, const std::string& iconSprite,
                     const std::string& dayWord) {
    if (NumText != nullptr) {
        NumText->SetText(std::to_string(gift.num) +
                         (gift.type == PopUpDailyRewardUI::kDiscountGift ? "%" : ""));
    }
    if (Icon != nullptr) {
        Icon->SetSprite(iconSprite);
        Icon->GetObject().SetLocalScale(1.0f);
    }
    if (DayText != nullptr) {
        DayText->SetText(std::to_string(gift.id) + " " + dayWord);
    }
    SetShown(m_receive, false);
    // Undoes the 0.6 opacity of ShowReceived, so a tile can be filled again for another gift.
    SetFaded(false);
    // Scale, position and opacity are all put back, because a cover that was opened or hidden
    // earlier may not be in its starting state.
    if (m_cover != nullptr) {
        m_cover->SetLocalScale(1.0f);
        m_cover->SetLocalPosition(kCoverPosition);
        m_cover->SetActive(true);
        if (auto* fade = m_cover->GetComponent<engine::CanvasGroup>()) {
            fade->SetAlpha(1.0f);
        }
    }
    SetLifted(false);
}

void DailyItem::ShowReceived() {
    SetShown(m_receive, false);
    SetShown(m_cover, false);
    SetFaded(true);
}

void DailyItem::SetFaded(bool faded) {
    // The fade needs a CanvasGroup on the tile itself; without one a received day keeps full
    // opacity.
    if (auto* group = GetObject().GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(faded ? kReceivedAlpha : 1.0f);
    }
}

void DailyItem::ShowReceiveControl() {
    if (m_receive != nullptr) {
        // Active but at zero scale, the control stays unseen until PlayReceiveControl starts its
        // clip.
        m_receive->SetLocalScale(0.0f);
        m_receive->SetActive(true);
    }
}

void DailyItem::PlayCoverParticles() {
    Burst(CoverEct);
}

void DailyItem::OpenCover() {
    Play(CoverAni, "Mask");
}

void DailyItem::PlayIcon() {
    Play(IconAni, "icon");
    Burst(IconEct);
}

void DailyItem::PlayReceiveControl() {
    Play(ReceiveAni, "Scale");
}

void DailyItem::SetLifted(bool lifted) {
    if (BgDepth != nullptr) {
        BgDepth->SetEnabled(lifted);
    }
}

void DailyItem::PlayGetReceive() {
    if (BgAni != nullptr) {
        // This clip player sits on the tile itself, so unlike the Play helper nothing is activated
        // first.
        BgAni->Play("GetReceive");
    }
}

engine::Object& DailyItem::IconObject() {
    return Icon != nullptr ? Icon->GetObject() : GetObject();
}

void DailyItem::OnPressReceiveRewardHandler() {
    // The popup is held by handle: once it is gone, a press does nothing.
    if (PopUpDailyRewardUI* popup = DailyRewardUI.Get()) {
        popup->OnPressClaimHandler();
    }
}
