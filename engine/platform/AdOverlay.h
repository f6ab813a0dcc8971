// What the simulated ad networks put on screen, above everything the game
// draws: the full-screen placeholder of a shown interstitial or rewarded video
// (a countdown until the video has earned its reward, a close button, and a
// button that follows the ad out of the app) and the banner strip at the
// bottom. It also pumps the networks once a frame.
//
//   canvas.CreateChild("AdOverlay").AddComponent<engine::platform::AdOverlay>();
//   engine::platform::AdOverlay::Close();   // what a press of its close button does
//
// Buttons are found by their handler names (kCloseHandler, kClickHandler), as
// a script or the player bot presses them. Its object owns it; without a
// network it draws nothing. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace engine::platform {

class AdNetwork;

class AdOverlay : public Component {
public:
    static constexpr const char* kFullScreenName = "SimAd";
    static constexpr const char* kBannerName = "SimBanner";
    static constexpr const char* kCloseHandler = "CloseAd";
    static constexpr const char* kClickHandler = "ClickAd";
    static constexpr const char* kSortingLayer = "AdNetworkOverlay";

    // The network whose full-screen ad is up, if any.
    static AdNetwork* ShowingNetwork();
    static void Close();
    static void Click();

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    void BuildFullScreen();
    void BuildBanner();
    void Refresh();

    Object* m_fullScreen = nullptr;
    Object* m_banner = nullptr;
    Text* m_title = nullptr;
    Text* m_info = nullptr;
    Object* m_closeButton = nullptr;
};

}  // namespace engine::platform
