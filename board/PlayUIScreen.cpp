// The play screen as a screen: finding its parts, showing and hiding, the
// layout for the screen shape, the counters and the hint discount.
#include <chrono>
#include <cstdio>

#include "board/BoardStage.h"
#include "board/Cell.h"
#include "board/ExtraWord.h"
#include "board/FreeCoins.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/TutorialManager.h"
#include "board/WordInfo.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/MathHelper.h"
#include "puzzle/PrizeDrawController.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"

namespace {

constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Gives null both when the path leads nowhere and when the object lacks the component, so the
// fields filled from it must be tested before use.
template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// Only x changes and y is read back, so the x and y helpers can be applied to a part independently
// of each other.
void SetAnchoredX(engine::Object* object, float x) {
    if (object != nullptr) {
        object->SetAnchoredPosition({x, object->AnchoredPosition().y});
    }
}

void SetAnchoredY(engine::Object* object, float y) {
    if (object != nullptr) {
        object->SetAnchoredPosition({object->AnchoredPosition().x, y});
    }
}

void SetScale(engine::Object* object, float k) {
    if (object != nullptr) {
        object->SetLocalScale(k);
    }
}

// The same screen and slot give the same key again, so a subscription can be removed without
// storing its key. Slot 1 is for fingers, 2 for gold flowers and 3 for coins; the slots must stay
// distinct within a screen.
engine::ObserverKey CounterKey(const PlayUI* play, std::uint64_t slot) {
    return engine::ObserverKey::Of(play, slot);
}

}  // namespace

// These strings must match the ones OnButton compares, letter for letter. A new button handler
// needs an entry here and a branch there.
std::vector<std::string> PlayUI::Handlers() {
    return {"HintClick",
            "OnPressHammer",
            "OnHammerCancel",
            "OnPressFoundWord",
            "OnPressExtraWordUI",
            "OnPressSettingUI",
            "OnPressTurn",
            "Shuffle",
            "ShowTutorialFinishUI",
            "HideTutorialFinishUI",
            "OnPressEndHome",
            "OnPressFreeHitAdsHandler"};
}

// Paths start at the screen's root and repeat those used by FindParts and BuildWheel, so a renamed
// object has to be changed in both places. EndOfLevels, FreeCoinsTF and the two particle effects
// are looked up but not listed; code that uses them allows for their absence.
std::vector<std::string> PlayUI::Required() {
    return {"PlayBG",
            "TitleTF/TitleText",
            "MenuTF/Coins/CoinsIcon",
            "MenuTF/Coins/TotalCoins",
            "NewBtnTF/GoldFlowerIcon",
            "NewBtnTF/TurnableText",
            "ExtraWordTF",
            "WordRegionTF/Board",
            "WordInfo/Text",
            "TextPreview/Content/Text",
            "TextPreview/Content/BG",
            "PanBG/Pan/CenterPoint",
            "PanBG/LineDrawer",
            "PassingWordTF/PassingWord_Ani",
            "HintTF/Price/HintCoins",
            "HintTF/Time/HintTimeText",
            "HammerTF/Icon",
            "HammerTF/Hammer_AddObj",
            "HammerTF/Hanmer_NormalObj/HammerText",
            "ResetTF",
            "HammerCover",
            "TutorialFinish"};
}

void PlayUI::Awake() {
    FullScreenUI::Awake();
    // Must come before BuildWheel and the board lookup, which read ExtraWordTF and WordRegionTF
    // from the fields filled here.
    FindParts();
    BuildWheel();
    engine::Object* board = WordRegionTF != nullptr ? WordRegionTF->Find("Board") : nullptr;
    // With no Board object there is nothing to attach a stage to, and the tutorial overlay is not
    // made either.
    if (board == nullptr || rt != nullptr) {
        return;
    }
    BoardStage::Attach(*this, *board);
    // The tutorial's overlay lies above everything else on the screen.
    engine::Object& tutorial = GetObject().CreateChild("Tutorial");
    tutorial.AddRectTransform() = engine::RectTransform::Stretch();
    tutorial.AddComponent<TutorialManager>();
}

void PlayUI::FindParts() {
    engine::Object& root = GetObject();
    TitleTF = root.Find("TitleTF");
    PlayBG = root.Find("PlayBG");
    PanBG = root.Find("PanBG");
    WordRegionTF = root.Find("WordRegionTF");
    HintTF = root.Find("HintTF");
    ResetTF = root.Find("ResetTF");
    HammerTF = root.Find("HammerTF");
    if (HammerTF != nullptr) {
        // Read during setup, so it records the button's place among its siblings before play can
        // change it.
        m_hammerSiblingIndex = HammerTF->SiblingIndex();
    }
    PassingWordTF = root.Find("PassingWordTF");
    MenuTF = root.Find("MenuTF");
    ExtraWordTF = root.Find("ExtraWordTF");
    NewBtnTF = root.Find("NewBtnTF");
    HammerCover = root.Find("HammerCover");
    TutorialFinishObj = root.Find("TutorialFinish");
    EndOfLevelsObj = root.Find("EndOfLevels");
    HintTimeObj = root.Find("HintTF/Time");
    Hammer_AddObj = root.Find("HammerTF/Hammer_AddObj");
    Hanmer_NormalObj = root.Find("HammerTF/Hanmer_NormalObj");
    CoinsIcon = root.Find("MenuTF/Coins/CoinsIcon");
    GoldFlowerIcon = root.Find("NewBtnTF/GoldFlowerIcon");

    TitleText = ComponentAt<engine::Text>(root, "TitleTF/TitleText");
    TotalCoins = ComponentAt<engine::Text>(root, "MenuTF/Coins/TotalCoins");
    TurnableText = ComponentAt<engine::Text>(root, "NewBtnTF/TurnableText");
    HintCoins = ComponentAt<engine::Text>(root, "HintTF/Price/HintCoins");
    HintTimeText = ComponentAt<engine::Text>(root, "HintTF/Time/HintTimeText");
    HammerText = ComponentAt<engine::Text>(root, "HammerTF/Hanmer_NormalObj/HammerText");
    HintPriceBadge = ComponentAt<engine::Image>(root, "HintTF/Price");
    HammerIcon = ComponentAt<engine::Image>(root, "HammerTF/Icon");
    // Same path as TotalCoins: one object carries both the text and the animator. Show hands the
    // animator to the coin flights; TurnableText is used in the same way for gold flowers.
    CoinsTextAni = ComponentAt<engine::Animator>(root, "MenuTF/Coins/TotalCoins");
    GoldFlowerTextAni = ComponentAt<engine::Animator>(root, "NewBtnTF/TurnableText");
    PassingWord_Ani = ComponentAt<engine::SkeletonPlayer>(root, "PassingWordTF/PassingWord_Ani");
    AddWordParticles = ComponentAt<engine::ParticleSystem>(root, "PassingWordTF/AddWordParticles");
    BucketParticles = ComponentAt<engine::ParticleSystem>(root, "PassingWordTF/BucketParticles");
}

// The wheel, the swipe input, the preview, the message strip and the
// extra-word collector are game components on the screen file's objects.
void PlayUI::BuildWheel() {
    engine::Object& root = GetObject();
    // The preview is built first because the drawer and the wheel below are each given its
    // pointer. Built later, it would reach them as whatever textPreview held before.
    if (engine::Object* preview = root.Find("TextPreview")) {
        textPreview = &preview->AddComponent<TextPreview>();
    }
    if (engine::Object* strip = root.Find("WordInfo")) {
        wordInfo = &strip->AddComponent<WordInfo>();
        // There is no message yet, so the strip starts hidden.
        strip->SetActive(false);
    }
    if (engine::Object* swipe = root.Find("PanBG/LineDrawer")) {
        swipe->AddComponent<LineDrawer>().textPreview = textPreview;
    }
    if (engine::Object* wheel = root.Find("PanBG/Pan")) {
        Pan& pan = wheel->AddComponent<Pan>();
        // Looked up from the wheel, not the root, so the path is short; seen from the root it is
        // PanBG/Pan/CenterPoint.
        pan.centerPoint = wheel->Find("CenterPoint");
        pan.textPreview = textPreview;
    }
    if (ExtraWordTF != nullptr) {
        ExtraWordTF->AddComponent<ExtraWord>();
    }
    if (engine::Object* icon = root.Find("FreeCoinsTF")) {
        freeCoins = &icon->AddComponent<FreeCoins>();
    }
}

void PlayUI::Show() {
    FullScreenUI::Show();
    // The flights manager is shared, so its targets are set again on each Show. Coins and flowers
    // then head for this screen's icons, even if something else changed the targets in between.
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->CoinsIcon = CoinsIcon;
        flights->CoinsTextAin = CoinsTextAni;
        flights->GoldFlowerIcon = GoldFlowerIcon;
        flights->GoldFlowerTextAni = GoldFlowerTextAni;
    }
    if (PassingWord_Ani != nullptr) {
        // Drops what was playing before, such as the looping idle that onAnswerRepeat starts and
        // that nothing here would otherwise end.
        PassingWord_Ani->ClearTracks();
    }
    const UIManager* screens = UIManager::instance;
    // Without a UI manager the layout falls back to the plain, unscaled shape.
    LayoutForScreenShape(screens != nullptr && screens->IsScale,
                         screens != nullptr ? screens->Scale : 0.0f);
    // A finger left armed when the screen went away is put down.
    DisarmFinger();
    SubscribeCounters();
    // A discount may have begun or run out while the screen was hidden, so the badge and price are
    // worked out afresh.
    RefrshHintsBtn();
}

void PlayUI::Hide() {
    for (LineWord* line : lines) {
        // This loop ends routines on the lines and their cells only. Those started on the screen's
        // own object, such as the completion sequence or a delayed answer, are not touched by it.
        line->GetObject().StopAllRoutines();
        for (Cell* cell : line->cells) {
            cell->GetObject().StopAllRoutines();
        }
    }
    UIManager::IsPlay = false;
    FullScreenUI::Hide();
}

// The name is compared with each known handler in turn, and one that matches none is ignored. The
// last branch also needs freeCoins, which stays null if the screen has no FreeCoinsTF.
void PlayUI::OnButton(const std::string& handler) {
    if (handler == "HintClick") {
        HintClick();
    } else if (handler == "OnPressHammer") {
        OnPressHammer();
    } else if (handler == "OnHammerCancel") {
        OnHammerCancel();
    } else if (handler == "OnPressFoundWord") {
        OnPressFoundWord();
    } else if (handler == "OnPressExtraWordUI") {
        OnPressExtraWordUI();
    } else if (handler == "OnPressSettingUI") {
        OnPressSettingUI();
    } else if (handler == "OnPressTurn") {
        OnPressTurn();
    } else if (handler == "Shuffle") {
        if (Pan::instance != nullptr) {
            Pan::instance->Shuffle();
        }
    } else if (handler == "ShowTutorialFinishUI") {
        ShowTutorialFinishUI();
    } else if (handler == "HideTutorialFinishUI") {
        HideTutorialFinishUI();
    } else if (handler == "OnPressEndHome") {
        OnPressEndHome();
    } else if (handler == "OnPressFreeHitAdsHandler" && freeCoins != nullptr) {
        freeCoins->OnPressFreeHitAdsHandler();
    }
}

void PlayUI::LayoutForScreenShape(bool isScale, float extraScale) {
    // The extra scale counts only when isScale is set: 0.1 then gives k = 0.9, while without
    // isScale k is 1 whatever extraScale holds.
    const float k = isScale ? 1.0f - extraScale : 1.0f;
    const float titleY = isScale ? kTallTitleY : kShortTitleY;
    const float topOffset = isScale ? kTallTopOffset : 0.0f;
    SetAnchoredY(TitleTF, titleY);
    SetScale(PlayBG, k);
    SetScale(PanBG, k);
    SetScale(WordRegionTF, k);
    // The side columns are moved, not resized: they close in by the same factor as the scaled
    // board. Hint and reset take one sign and the finger and passing-word parts the other, so the
    // columns stay mirrored about the middle.
    SetAnchoredX(HintTF, kSideColumnX * k);
    SetAnchoredX(ResetTF, kSideColumnX * k);
    SetAnchoredX(HammerTF, -kSideColumnX * k);
    SetAnchoredX(PassingWordTF, -kSideColumnX * k);
    // The top rows share one offset, which is 0 on the unscaled shape, so their spacing is the
    // same on both shapes.
    SetAnchoredY(MenuTF, topOffset + kTopRowY);
    SetAnchoredY(ExtraWordTF, topOffset + kTopRowY);
    SetAnchoredY(NewBtnTF, topOffset + kNewBtnRowY);
}

void PlayUI::SubscribeCounters() {
    BackpackManager& backpack = BackpackManager::Instance();
    const engine::ObserverKey fingers = CounterKey(this, 1);
    const engine::ObserverKey flowers = CounterKey(this, 2);
    const engine::ObserverKey coins = CounterKey(this, 3);
    // Show runs this each time, so the old entry under the key is removed before the new one is
    // added. Otherwise repeated shows could pile up callbacks for one counter. On the first Show
    // there is simply nothing to remove.
    backpack.OnFingerValueChanged.Remove(fingers);
    // The callbacks capture the bare this pointer, so they must not outlive the screen; OnDestroy
    // removes them.
    backpack.OnFingerValueChanged.Add(fingers, [this](std::int32_t n) { RefreshHermerBtn(n); });
    backpack.OnGoldFlowerValueChanged.Remove(flowers);
    backpack.OnGoldFlowerValueChanged.Add(flowers,
                                          [this](std::int32_t n) { RefreshGoldFlowerText(n); });
    backpack.OnCoinValueChanged.Remove(coins);
    backpack.OnCoinValueChanged.Add(coins, [this](std::int32_t n) { RefreshCoinsText(n); });
}

// Hide leaves the subscriptions in place, so the counters keep following changes while the screen
// is hidden. Here they must go, and the keys are rebuilt from the same pointer and slots that
// SubscribeCounters used.
void PlayUI::OnDestroy() {
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.OnFingerValueChanged.Remove(CounterKey(this, 1));
    backpack.OnGoldFlowerValueChanged.Remove(CounterKey(this, 2));
    backpack.OnCoinValueChanged.Remove(CounterKey(this, 3));
}

void PlayUI::RefreshCoinsText(int count) {
    if (TotalCoins != nullptr) {
        TotalCoins->SetText(MathHelper::Get888Comma888FormatString(count));
    }
}

void PlayUI::RefreshGoldFlowerText(int count) {
    if (TurnableText != nullptr) {
        TurnableText->SetText(std::to_string(count));
    }
}

void PlayUI::RefreshHermerBtn(int count) {
    // A count of 0 shows the add icon and Hammer_AddObj; a count of 3 shows the normal icon and
    // Hanmer_NormalObj with the text 3. The two objects are never both switched on here.
    const bool none = count <= 0;
    if (HammerIcon != nullptr) {
        HammerIcon->SetSprite(none ? Hammer_AddIcon : Hammer_NormalIcon);
        // Called after the sprite is set, so that the size is taken from the new sprite.
        HammerIcon->SetNativeSize();
    }
    if (Hammer_AddObj != nullptr) {
        Hammer_AddObj->SetActive(none);
    }
    if (Hanmer_NormalObj != nullptr) {
        Hanmer_NormalObj->SetActive(!none);
    }
    if (HammerText != nullptr) {
        HammerText->SetText(std::to_string(count));
    }
}

void PlayUI::RefrshHintsBtn() {
    const PrizeDrawController& prizes = PrizeDrawController::Instance();
    // Stored first because the test below reads it, and Update counts down to the same value, so
    // badge and countdown agree on the end.
    Dis_EndTime = prizes.getHintDiscountEndTime();
    // The stored start is a float of Unix seconds, coarser than a second:
    // the countdown's own end decides, so the badge never outlives it.
    IsDis = prizes.isHintInDiscount() &&
            DiscountCountdown(GetScene().GetClock().Now(), Dis_EndTime).has_value();
    if (HintTimeObj != nullptr) {
        HintTimeObj->SetActive(IsDis);
    }
    if (HintPriceBadge != nullptr) {
        HintPriceBadge->SetSprite(IsDis ? HintBadgeDiscountSprite : HintBadgeNormalSprite);
    }
    if (HintCoins != nullptr) {
        HintCoins->SetColor(IsDis ? HintDiscountTextColor : kBlack);
        // The price is asked for, not worked out from IsDis. With 0.6 seconds of discount left the
        // badge is already back to normal while the controller may still give the lower price,
        // which is why a second refresh follows later.
        HintCoins->SetText(std::to_string(CurrencyController::getCoinsPerHint()));
    }
}

void PlayUI::Update(float /*deltaTime*/) {
    // Outside a discount there is no clock to read or text to build, so the frame costs only this
    // test.
    if (IsDis) {
        UpdateDiscountCountdown();
    }
}

void PlayUI::UpdateDiscountCountdown() {
    const std::optional<std::string> left =
        DiscountCountdown(GetScene().GetClock().Now(), Dis_EndTime);
    // While a whole second or more remains, only the text changes; the badge and price were set
    // when the discount was found.
    if (left) {
        if (HintTimeText != nullptr) {
            HintTimeText->SetText(*left);
        }
        return;
    }
    // RefrshHintsBtn works the flag out again. Unless a later end time has been stored meanwhile,
    // it stays false, Update stops coming here and the delayed refresh below is queued just once.
    IsDis = false;
    RefrshHintsBtn();
    if (HintTimeText != nullptr) {
        HintTimeText->SetText("");
    }
    // The countdown ends with under a second left; the price follows once
    // the discount itself is over.
    Invoke([this] { RefrshHintsBtn(); }, 1.0f);
}

// Gives no value once the time is up. RefrshHintsBtn uses that to decide whether the discount
// shows at all, and UpdateDiscountCountdown to notice its end, so the two cannot disagree about
// the last second.
std::optional<std::string> PlayUI::DiscountCountdown(engine::WallTime now, engine::WallTime end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    // Below one second every part reads 0, and a negative time has run out.
    if (left < 1000) {
        return std::nullopt;
    }
    // Part seconds are dropped: 3,725,900 ms becomes 3725 seconds, which prints as 01:02:05.
    const long long seconds = left / 1000;
    char text[32];
    // Hours are not wrapped into days, so 90,000 seconds read 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return std::string(text);
}
