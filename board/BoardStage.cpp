/*
 * Builds the objects a board needs around it and wires them into the play screen and the pools.
 * Build makes the bare screen with its container, collector, hint button and counter icons, then
 * hands it to Attach, which adds the pool holders, flying letters and effect manager. The reward
 * flights come last because they copy the icon pointers. The objects are children of the screen,
 * and PlayUI and the managers hold plain pointers to them.
 */
#include "board/BoardStage.h"

#include <string>

#include "board/BoardTemplates.h"
#include "board/CellEffectManager.h"
#include "board/CellMoveAni.h"
#include "board/CellPoolManager.h"
#include "board/LineWordPoolManager.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Prefab.h"
#include "screens/CoinsAniItem.h"
#include "screens/CoinsAniManager.h"
#include "screens/GoldFolwerAniItem.h"

namespace {

engine::Object& Placed(engine::Object& parent, const char* name, engine::Vec2 at,
                       engine::Vec2 size) {
    engine::Object& o = parent.CreateChild(name);
    engine::RectTransform& r = o.AddRectTransform();
    r.sizeDelta = size;
    r.anchoredPosition = at;
    return o;
}

engine::Object& Flyer(engine::Object& parent, const char* name, const char* sprite, float size) {
    engine::Object& o = parent.CreateChild(name);
    o.AddRectTransform().sizeDelta = {size, size};
    o.AddComponent<engine::Image>(sprite);
    // A flyer starts hidden, so it is not seen before a flight makes use of it.
    o.SetActive(false);
    return o;
}

// Reward flights land on the counters the board's sparks start from.
void AddRewardFlights(PlayUI& play) {
    engine::Object& host = play.GetObject().CreateChild("CoinsAniManager");
    CoinsAniManager& flights = host.AddComponent<CoinsAniManager>();
    flights.CoinsIcon = play.CoinsIcon;
    flights.GoldFlowerIcon = play.GoldFlowerIcon;
    // Each pass adds one coin and one flower, so both lists end up with curvedItems entries.
    for (int i = 0; i < CoinsAniManager::curvedItems; ++i) {
        engine::Object& coin = Flyer(host, "CoinsAniItem", "coin", 48.0f);
        coin.AddComponent<engine::SkeletonPlayer>();
        flights.CoinsAniitem.push_back(&coin.AddComponent<CoinsAniItem>());
        engine::Object& flower = Flyer(host, "GoldFolwerAniItem", "gold_flower", 56.0f);
        flights.GoldFlowerItem.push_back(&flower.AddComponent<GoldFolwerAniItem>());
    }
}

}  // namespace

// Keeps a parking holder, letter parent or flying letters the screen already has and adds what is
// lacking. The idle-line holder and the effect manager are made anew on every call, so call it
// once per screen.
void BoardStage::Attach(PlayUI& play, engine::Object& boardContainer) {
    engine::Object& screen = play.GetObject();
    play.rt = &boardContainer;
    if (!play.StubsRt) {
        engine::Object& parking = screen.CreateChild("StubsRt");
        // An inactive parent hides whatever is parked under it, whatever the child's own active
        // flag says.
        parking.SetActive(false);
        play.StubsRt = &parking;
    }
    engine::Object& lines = screen.CreateChild("IdleLines");
    CellPoolManager::Instance().SetHolder(play.StubsRt);
    LineWordPoolManager::Instance().SetHolder(&lines);

    if (!play.CollectTextsParent) {
        play.CollectTextsParent = &screen.CreateChild("CollectTexts");
    }
    engine::Prefab flyingLetter{std::string(BoardTemplates::FlyingLetterPrefab)};
    // Tops the list up to flyingLetterObjects instead of filling it from zero, so letters already
    // in the list count towards the total.
    while (static_cast<int>(play.CollectTexts.size()) < PlayUI::flyingLetterObjects) {
        engine::Object& letter = BoardTemplates::Make(flyingLetter, *play.CollectTextsParent);
        play.CollectTexts.push_back(&letter.AddComponent<CellMoveAni>());
        letter.SetActive(false);
    }

    engine::Object& fx = screen.CreateChild("CellEffects");
    CellEffectManager& manager = fx.AddComponent<CellEffectManager>();
    manager.TempContainer = &fx;
    engine::Prefab flowerPrefab{std::string(BoardTemplates::FlowerPrefab)};
    for (int i = 0; i < sceneFlowers; ++i) {
        engine::Object& flower = BoardTemplates::Make(flowerPrefab, fx);
        // The flower prefab must bring its own SkeletonPlayer: none is added here, and the list
        // takes the pointer as it is found.
        manager.FlowerList.push_back(flower.GetComponent<engine::SkeletonPlayer>());
    }
}

PlayUI& BoardStage::Build(engine::Object& parent, engine::Vec2 boardSize, float boardTop) {
    engine::Object& screen = parent.CreateChild("PlayUI");
    screen.AddRectTransform() = engine::RectTransform::Stretch();
    PlayUI& play = screen.AddComponent<PlayUI>();

    // The board container's origin is its top-left corner: the board grows
    // rightwards and downwards from it.
    engine::Object& region =
        Placed(screen, "WordRegionTF", {-boardSize.x * 0.5f, boardTop}, boardSize);
    // With the pivot at the top left, the x of minus half the width centres the board: a width of
    // 640 runs from -320 to 320. A top of 500 and a height of 600 put the bottom edge at -100, and
    // the collector and hint button 120 below it, at -220.
    region.GetRectTransform()->pivot = {0.0f, 1.0f};

    engine::Object& collector =
        Placed(screen, "PassingWordTF", {0, boardTop - boardSize.y - 120}, {120, 90});
    engine::Object& bucket = Placed(collector, "PassingWord_Ani", {0, 0}, {120, 90});
    bucket.AddComponent<engine::Image>("collector").SetNativeSize();
    play.PassingWord_Ani = &bucket.AddComponent<engine::SkeletonPlayer>();

    engine::Object& hint = Placed(screen, "HintTF", {290, boardTop - boardSize.y - 120}, {84, 84});
    hint.AddComponent<engine::Image>("icon_hint");
    play.HintTF = &hint;

    engine::Object& coins = Placed(screen, "CoinsIcon", {-250, 590}, {56, 56});
    coins.AddComponent<engine::Image>("coin");
    play.CoinsIcon = &coins;
    engine::Object& flowers = Placed(screen, "GoldFlowerIcon", {250, 590}, {60, 60});
    flowers.AddComponent<engine::Image>("gold_flower");
    play.GoldFlowerIcon = &flowers;

    Attach(play, region);
    // Both icons must be set by now, since the flights take their targets from the play screen
    // once, here.
    AddRewardFlights(play);
    return play;
}
