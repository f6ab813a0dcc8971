/*
 * Assembles the scene under one canvas, in an order the later steps rely on. Screens are
 * registered and the services connected first, then the stored sound and music settings are
 * applied. Next come the layers, the screen manager that is handed two of them, the coin flights
 * with their icon pools and the ad overlay. The start-up screen is loaded last, so that when its
 * component is added everything it may lead to is already in place.
 */
#include "shell/GameScene.h"

#include "board/PlayScreens.h"
#include "engine/core/Object.h"
#include "engine/platform/AdOverlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/SortingLayers.h"
#include "localisation/LocalizationText.h"
#include "puzzle/PrizeDrawController.h"
#include "rewards/PrizeDrawDataManager.h"
#include "screens/CoinsAniItem.h"
#include "screens/CoinsAniManager.h"
#include "screens/GoldFolwerAniItem.h"
#include "screens/ParticleSystemMove.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "shell/Music.h"
#include "shell/ServerHooks.h"
#include "shell/ShellScreens.h"
#include "shell/Sound.h"

namespace {

engine::Object& Layer(engine::Object& canvas, const char* name) {
    engine::Object& layer = canvas.CreateChild(name);
    layer.AddRectTransform() = engine::RectTransform::Stretch();
    return layer;
}

// Popups, and the coin flights above them, draw and take touches above
// everything a screen lifts for itself (the tutorial's overlay and what it
// highlights), so a popup opened during a lesson can still be used.
void DrawAboveScreens(engine::Object& layer, const char* sortingLayer) {
    layer.AddComponent<engine::SortingOverride>(engine::SortingLayers::Index(sortingLayer), 0);
}

// Icons are made hidden and sized 64 by 64; they wait in the pools until a flight shows them.
engine::Object& Icon(engine::Object& parent, const char* name, const char* sprite) {
    engine::Object& icon = parent.CreateChild(name);
    icon.AddRectTransform().sizeDelta = {GameScene::kIconSize, GameScene::kIconSize};
    icon.AddComponent<engine::Image>(sprite);
    icon.SetActive(false);
    return icon;
}

}  // namespace

void GameScene::Build(engine::Object& canvas) {
    // Registration has to come before the first screen is loaded by name further down.
    RegisterShellScreens();
    RegisterPlayScreens();
    PrizeDrawDataManager::Connect();
    PrizeDrawController::Connect();
    ServerHooks::Connect();
    // The player's sound and music switches, as stored.
    Sound::Apply();
    Music::Apply();
    engine::Object& screens = Layer(canvas, "Screens");
    engine::Object& popups = Layer(canvas, "Popups");
    DrawAboveScreens(popups, kPopupsLayer);
    engine::Object& manager = Layer(canvas, "UIManager");
    UIManager& ui = manager.AddComponent<UIManager>();
    // The manager gets its two layers here, before the launcher exists, so no screen can be asked
    // for while they are still null.
    ui.CanvasTrans = &screens;
    ui.Canvas1Trans = &popups;
    engine::Object& flights = Layer(canvas, "CoinsAni");
    DrawAboveScreens(flights, kCoinFlightsLayer);
    BuildCoinFlights(flights);
    // The ad networks' own screens cover everything the game draws.
    canvas.CreateChild("AdOverlay").AddComponent<engine::platform::AdOverlay>();
    // The launcher hangs directly under the canvas, not in the Screens layer. Its texts are given
    // their localisation before the Luancher component is added.
    engine::Object& launcher = engine::ScreenLoader::Load("Luancher", canvas, {});
    LocalizationText::AttachAll(launcher);
    launcher.AddComponent<Luancher>();
}

void GameScene::BuildCoinFlights(engine::Object& top) {
    CoinsAniManager& flights = top.AddComponent<CoinsAniManager>();
    for (int i = 0; i < kStraightCoinIcons; ++i) {
        // The pools hold plain pointers; the objects belong to the flights layer and live as long
        // as it does.
        flights.CoinsTF.push_back(&Icon(top, "Coin", "coin"));
    }
    // Each pass adds one coin and one flower, so both pools have the same length and an index
    // valid for one is valid for the other.
    for (int i = 0; i < kCurvedIcons; ++i) {
        flights.CoinsAniitem.push_back(&Icon(top, "PathCoin", "coin").AddComponent<CoinsAniItem>());
        flights.GoldFlowerItem.push_back(
            &Icon(top, "PathFlower", "gold_flower").AddComponent<GoldFolwerAniItem>());
    }
    engine::Object& burst = top.CreateChild("CoinsParticle");
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    particles.Settings().sprite = "coin";
    particles.Settings().maxParticles = ParticleSystemMove::kMaxParticles;
    particles.Settings().bursts = {{0.0f, 30}};
    // Lifetimes spread from 1.0 to 1.4 let the coins disappear gradually instead of all at once.
    particles.Settings().lifetimeMin = 1.0f;
    particles.Settings().lifetimeMax = 1.4f;
    particles.Settings().sizeMin = 28.0f;
    particles.Settings().sizeMax = 40.0f;
    flights.CoinsParticle = &burst.AddComponent<ParticleSystemMove>();
    // Switched off only after it is fully set up, so the burst does not show while the scene is
    // being built.
    burst.SetActive(false);
}
