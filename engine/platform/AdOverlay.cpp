/*
 * Draws the placeholders for whatever the simulated networks are showing and gives the networks
 * their clock. Awake builds a full-screen card and a banner strip, both hidden; each Update then
 * pumps the networks and lets Refresh switch the two on or off from the networks' state. The
 * buttons go through the static Close and Click, which look up the showing network afresh and
 * change only its state, so the screen follows at the next Refresh.
 */
#include "engine/platform/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"

namespace engine::platform {

namespace {

Object& Child(Object& parent, const char* name, RectTransform rect) {
    Object& child = parent.CreateChild(name);
    child.AddRectTransform() = rect;
    return child;
}

RectTransform Centred(Vec2 position, Vec2 size) {
    RectTransform rect;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(Object& parent, const char* name, Vec2 position, Vec2 size, float fontSize) {
    Text& text = Child(parent, name, Centred(position, size)).AddComponent<Text>("", fontSize);
    text.SetColor({1, 1, 1, 1});
    return text;
}

// The handler name only makes the button findable; what a press does is added by the caller
// through OnClick.
Object& ButtonOf(Object& parent, const char* name, const char* handler, const char* caption,
                 Vec2 position, Color color) {
    Object& object = Child(parent, name, Centred(position, {260, 90}));
    Image& image = object.AddComponent<Image>("");
    image.SetColor(color);
    image.SetRaycastTarget(true);
    Button& button = object.AddComponent<Button>();
    button.SetHandlerName(handler);
    Label(object, "Text", {0, 0}, {260, 90}, 34).SetText(caption);
    return object;
}

// Only two formats can get here: Show refuses native ads and keeps banners apart from the
// full-screen ad.
std::string FormatName(AdFormat format) {
    return format == AdFormat::RewardedVideo ? "Rewarded video" : "Interstitial";
}

}  // namespace

AdNetwork* AdOverlay::ShowingNetwork() {
    // Both networks may have an ad up at once; the first network's is presented, and the second's
    // follows once that is closed.
    for (AdNetwork* network : AdNetworks::All()) {
        if (network->Showing() != nullptr) {
            return network;
        }
    }
    return nullptr;
}

void AdOverlay::Close() {
    if (AdNetwork* network = ShowingNetwork()) {
        network->CloseShowing();
    }
}

void AdOverlay::Click() {
    if (AdNetwork* network = ShowingNetwork()) {
        network->ClickShowing();
    }
}

void AdOverlay::Awake() {
    GetObject().AddRectTransform() = RectTransform::Stretch();
    GetObject().AddComponent<SortingOverride>(SortingLayers::Index(kSortingLayer), 0);
    BuildFullScreen();
    BuildBanner();
}

void AdOverlay::BuildFullScreen() {
    Object& screen = Child(GetObject(), kFullScreenName, RectTransform::Stretch());
    Image& back = screen.AddComponent<Image>("");
    back.SetColor({0.08f, 0.09f, 0.12f, 1});
    back.SetRaycastTarget(true);  // the game below takes no touch while an ad is up
    Object& card = Child(screen, "Card", Centred({0, 80}, {600, 600}));
    card.AddComponent<Image>("").SetColor({0.2f, 0.36f, 0.66f, 1});
    Label(card, "Badge", {0, 250}, {560, 60}, 30).SetText("Advertisement");
    m_title = &Label(card, "Title", {0, 60}, {560, 120}, 48);
    m_info = &Label(card, "Info", {0, -120}, {560, 140}, 32);
    ButtonOf(screen, "ClickBtn", kClickHandler, "Learn more", {0, -380}, {0.2f, 0.65f, 0.3f, 1})
        .GetComponent<Button>()
        ->OnClick()
        .Add([] { Click(); });
    m_closeButton =
        &ButtonOf(screen, "CloseBtn", kCloseHandler, "Close", {0, -500}, {0.45f, 0.45f, 0.5f, 1});
    m_closeButton->GetComponent<Button>()->OnClick().Add([] { Close(); });
    m_fullScreen = &screen;
    screen.SetActive(false);
}

void AdOverlay::BuildBanner() {
    // Anchored along the full width of the bottom edge, with no extra width and a height of 100
    // that grows upwards from the pivot.
    RectTransform rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, 100};
    Object& banner = Child(GetObject(), kBannerName, rect);
    banner.AddComponent<Image>("").SetColor({0.95f, 0.95f, 0.85f, 1});
    Text& text = Child(banner, "Text", RectTransform::Stretch()).AddComponent<Text>("", 30);
    text.SetColor({0.2f, 0.2f, 0.2f, 1});
    text.SetText("Banner advertisement (simulated)");
    m_banner = &banner;
    banner.SetActive(false);
}

void AdOverlay::Update(float /*deltaTime*/) {
    const double now = GetScene().GetTime().UnscaledTime();
    // Pumping comes before Refresh, so the screen shows the answers and rewards of this same
    // frame.
    for (AdNetwork* network : AdNetworks::All()) {
        network->Pump(now);
    }
    Refresh();
}

void AdOverlay::Refresh() {
    const AdNetwork* showing = ShowingNetwork();
    bool banner = false;
    for (AdNetwork* network : AdNetworks::All()) {
        banner = banner || network->ShownBanner().has_value();
    }
    m_banner->SetActive(banner && showing == nullptr);
    m_fullScreen->SetActive(showing != nullptr);
    if (showing == nullptr) {
        return;
    }
    // Repeated every frame an ad is up, so a sibling created meanwhile does not stay above it.
    GetObject().SetAsLastSibling();
    const AdNetwork::Presented& ad = *showing->Showing();
    m_title->SetText(FormatName(ad.format));
    const double left = showing->VideoSecondsLeft();
    if (ad.format != AdFormat::RewardedVideo) {
        m_info->SetText("from the " + showing->Name() + " network");
    } else if (left > 0) {
        // Rounded up, so 4.2 seconds left reads "5" and the countdown does not reach 0 before the
        // reward is due.
        m_info->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) +
                        " s\nclosing now gives nothing");
    } else {
        m_info->SetText("Reward earned");
    }
}

}  // namespace engine::platform
