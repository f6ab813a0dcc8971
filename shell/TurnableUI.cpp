/*
 * Runs a prize wheel whose spins are paid for in gold flowers. OnPressTurn takes the flowers and
 * asks the server for a draw, and FixedUpdate turns the disc at full speed until
 * OnReceiveTurnableResult or ComeToRestWithRefund sets an angle to stop at. The disc then slows
 * down, and StopTurning either opens the result popup after a delay or, after a refund, just frees
 * the button. The stage of a spin is held in isTurning, TargetIndex, m_refunded and
 * m_resultPending. Update separately drives the countdown between spins and the first-time
 * tutorial.
 */
#include "shell/TurnableUI.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "art/GameSounds.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/MathHelper.h"
#include "rewards/PrizeDrawDataManager.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"
#include "services/CourseHttpRequestHelper.h"
#include "shell/PopUpTurnCountDownUI.h"

namespace {

// Gives null both when the path is missing and when the object lacks the component, so one check
// on the stored pointer covers both cases.
template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// Show switches this off and Hide switches it back on, so the two have to stay paired.
void SetSwipeInput(bool on) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = on;
    }
}

void SetActive(engine::Object* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

int GoldFlowers() {
    return BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower);
}

// The slot number keeps an owner's subscriptions apart; SubscribeCounters and UnsubscribeCounters
// must use the same number for the same event.
engine::ObserverKey CounterKey(const TurnableUI* owner, std::uint64_t slot) {
    return engine::ObserverKey::Of(owner, slot);
}

// The slot's sprite and text by prize kind; other kinds show nothing.
const char* SlotSprite(int type) {
    switch (static_cast<TurnableType>(type)) {
        case TurnableType::Turnable_Coins:
            return "coin";
        case TurnableType::Turnable_Finger:
            return "golden_finger";
        case TurnableType::Turnable_Hint_Discount:
            return "icon_hint";
        default:
            return "";
    }
}

}  // namespace

// FindParts looks up most of these paths again, and FillSlot finds the template's Icon and Text
// relative to each copy, so a renamed part has to be changed in both places.
std::vector<std::string> TurnableUI::Required() {
    return {"Desc",
            "SpinBtn",
            "SpinBtn/Text",
            "SpinBtn/TimeText",
            "Coins/Icon",
            "Coins/Value",
            "GoldFlower/Icon",
            "GoldFlower/Value",
            "Wheel/Disc",
            "Wheel/Disc/SlotTemplate/Content/Icon",
            "Wheel/Disc/SlotTemplate/Content/Text",
            "TutorialBg",
            "TutorialTitleBg/Title",
            "TutorialArrow"};
}

// A count of 20 gives "20" for coins and fingers but "20% sale" for a hint discount; an unknown
// kind gives an empty text.
std::string TurnableUI::SlotText(const TurnableItemStruct& entry) {
    switch (static_cast<TurnableType>(entry.type)) {
        case TurnableType::Turnable_Coins:
        case TurnableType::Turnable_Finger:
            return std::to_string(entry.count);
        case TurnableType::Turnable_Hint_Discount:
            return std::to_string(entry.count) + "% sale";
        default:
            return "";
    }
}

std::string TurnableUI::SlotSpriteOf(const TurnableItemStruct& entry) {
    return SlotSprite(entry.type);
}

// ---- set-up ---------------------------------------------------------------------

void TurnableUI::Awake() {
    FullScreenUI::Awake();
    FindParts();
    // The template is only a pattern: BuildSlots copies it and activates the copies, while the
    // template itself stays hidden.
    SetActive(m_slotTemplate, false);
    if (m_disc != nullptr) {
        m_savedRotation = m_disc->LocalRotation();
    }
}

void TurnableUI::FindParts() {
    engine::Object& root = GetObject();
    m_spinBtn = ComponentAt<engine::Button>(root, "SpinBtn");
    m_spinImage = ComponentAt<engine::Image>(root, "SpinBtn");
    m_spinLabel = root.Find("SpinBtn/Text");
    m_timeText = ComponentAt<engine::Text>(root, "SpinBtn/TimeText");
    m_title = ComponentAt<engine::Text>(root, "Desc");
    m_coinsText = ComponentAt<engine::Text>(root, "Coins/Value");
    m_flowerText = ComponentAt<engine::Text>(root, "GoldFlower/Value");
    m_coinsIcon = root.Find("Coins/Icon");
    m_flowerIcon = root.Find("GoldFlower/Icon");
    m_coinsTextAni = ComponentAt<engine::Animator>(root, "Coins/Value");
    m_flowerTextAni = ComponentAt<engine::Animator>(root, "GoldFlower/Value");
    m_disc = root.Find("Wheel/Disc");
    m_slotTemplate = root.Find("Wheel/Disc/SlotTemplate");
    m_tutorialBg = ComponentAt<engine::Image>(root, "TutorialBg");
    // The authored alpha has to be read before SetTutorialAlpha first overwrites it, because later
    // fades are scaled by this value.
    m_tutorialBgAlpha = m_tutorialBg != nullptr ? m_tutorialBg->Alpha() : 1.0f;
    m_tutorialTitleBg = root.Find("TutorialTitleBg");
    m_tutorialTitleBgImage = ComponentAt<engine::Image>(root, "TutorialTitleBg");
    m_tutorialTitle = ComponentAt<engine::Text>(root, "TutorialTitleBg/Title");
    m_tutorialArrow = root.Find("TutorialArrow");
}

// Covers a screen destroyed while still shown, when Hide has not yet removed the callbacks that
// point to this object.
void TurnableUI::OnDestroy() {
    UnsubscribeCounters();
}

// ---- show and hide -------------------------------------------------------------------

void TurnableUI::Show() {
    SetSwipeInput(false);
    FullScreenUI::Show();
    // Points the shared animation manager at this screen's icons and counters each time the screen
    // is shown.
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->CoinsIcon = m_coinsIcon;
        flights->CoinsTextAin = m_coinsTextAni;
        flights->GoldFlowerIcon = m_flowerIcon;
        flights->GoldFlowerTextAni = m_flowerTextAni;
    }
    SubscribeCounters();
    // The angle at rest is the zero point of a spin: FixedUpdate subtracts TurnAngle from it, and
    // Hide turns the disc back to it.
    if (m_disc != nullptr) {
        m_savedRotation = m_disc->LocalRotation();
    }
    InitUIShow();
    InitTurn();
    InitTutorial();
}

void TurnableUI::Hide() {
    SetSwipeInput(true);
    UnsubscribeCounters();
    SetWheelRotation(m_savedRotation);
    // Brings up the screen to return to. On the way to the play screen the level is set up first,
    // so that it is ready when the screen shows.
    if (UIManager* screens = UIManager::instance) {
        if (screens->IsMainUIShow) {
            screens->Show(UIManager::MainUIName);
        } else {
            GameLevelController::Instance().InitLevel();
            screens->Show(UIManager::PlayUIName);
        }
    }
    FullScreenUI::Hide();
}

// The flower event goes through RefreshTurnableText, which also judges the button anew, so flowers
// gained while the screen is open can enable it. The coin event changes only its text.
void TurnableUI::SubscribeCounters() {
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.OnGoldFlowerValueChanged.Add(CounterKey(this, 1),
                                          [this](std::int32_t n) { RefreshTurnableText(n); });
    backpack.OnCoinValueChanged.Add(CounterKey(this, 2), [this](std::int32_t n) {
        if (m_coinsText != nullptr) {
            m_coinsText->SetText(MathHelper::Get888Comma888FormatString(n));
        }
    });
}

void TurnableUI::UnsubscribeCounters() {
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.OnGoldFlowerValueChanged.Remove(CounterKey(this, 1));
    backpack.OnCoinValueChanged.Remove(CounterKey(this, 2));
}

// Writes the present balances, so that the counters do not have to wait for a change event to be
// right.
void TurnableUI::InitUIShow() {
    if (m_flowerText != nullptr) {
        m_flowerText->SetText(std::to_string(GoldFlowers()));
    }
    if (m_coinsText != nullptr) {
        m_coinsText->SetText(
            MathHelper::Get888Comma888FormatString(CurrencyController::getCoins()));
    }
    if (m_title != nullptr) {
        m_title->SetText(
            engine::FormatText(LocalizedLanguage::Instance().GetLocalStr("turnable_desc"),
                               {std::to_string(GoldKeyNeedForTurn)}));
    }
}

// ---- the slots ------------------------------------------------------------------------

void TurnableUI::InitTurn() {
    const std::vector<TurnableItemStruct>& table = PrizeDrawDataManager::Instance().itemList;
    // A table that arrived from the server since the last build replaces the
    // slots, so that what the server draws is on the wheel.
    if (!isTurning && (TurnableItems.empty() || table != itemList)) {
        // Held back during a turn because TargetIndex and its stopping angle were worked out from
        // the current list. If no slots were built, TurnableItems stays empty and the next call
        // tries again.
        itemList = table;
        if (itemList.empty()) {
            engine::log::Error("turnable item list is null");
        }
        BuildSlots();
    }
    RefrshBtnSpr();
}

// Destroys the old slots before making one copy of the template per entry. TurnableItems and
// itemList then share their indices, which are also what SlotOf and DefaultSlot return.
void TurnableUI::BuildSlots() {
    for (engine::Object* slot : TurnableItems) {
        slot->Destroy();
    }
    TurnableItems.clear();
    if (m_slotTemplate == nullptr || m_disc == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        engine::Object& slot = m_slotTemplate->Instantiate(m_disc);
        slot.SetName("Slot" + std::to_string(i));
        // Slot i sits at minus i slot angles on the disc. TargetAngleFor leaves the disc turned by
        // plus i slot angles, which cancels this and brings the slot to the same place whatever
        // its index.
        slot.SetLocalRotation(-kSlotAngle * static_cast<float>(i));
        slot.SetActive(true);
        FillSlot(slot, itemList[i]);
        TurnableItems.push_back(&slot);
    }
}

void TurnableUI::FillSlot(engine::Object& slot, const TurnableItemStruct& entry) {
    if (auto* icon = ComponentAt<engine::Image>(slot, "Content/Icon")) {
        const std::string sprite = SlotSpriteOf(entry);
        // A kind without a sprite hides the icon's object, and the text below is then empty too.
        icon->GetObject().SetActive(!sprite.empty());
        if (!sprite.empty()) {
            icon->SetSprite(sprite);
            // Comes after SetSprite because the native size is that of the sprite now set.
            icon->SetNativeSize();
        }
    }
    if (auto* text = ComponentAt<engine::Text>(slot, "Content/Text")) {
        text->SetText(SlotText(entry));
    }
}

// Gives the position on the wheel of the first entry with this id, or -1 if there is none.
int TurnableUI::SlotOf(int id) const {
    const auto it = std::find_if(itemList.begin(), itemList.end(),
                                 [id](const TurnableItemStruct& item) { return item.id == id; });
    return it != itemList.end() ? static_cast<int>(it - itemList.begin()) : -1;
}

// Gives the first entry whose attribute marks it as default, or -1. An entry without an attribute
// is passed over before isdefault is read.
int TurnableUI::DefaultSlot() const {
    const auto it = std::find_if(itemList.begin(), itemList.end(), [](const auto& item) {
        return item.attribute && item.attribute->isdefault > 0;
    });
    return it != itemList.end() ? static_cast<int>(it - itemList.begin()) : -1;
}

// ---- the spin button --------------------------------------------------------------------

void TurnableUI::RefrshBtnSpr() {
    // The call also stores its text in result, which is what the waiting branch below puts on the
    // button.
    const bool waiting = !LotteryCountdown().empty();
    // Set before RefreshTurnableText is called, since that method leaves the button alone while
    // this flag is up.
    m_countingDown = waiting;
    SetActive(m_timeText != nullptr ? &m_timeText->GetObject() : nullptr, waiting);
    SetActive(m_spinLabel, !waiting);
    if (waiting) {
        if (m_timeText != nullptr) {
            m_timeText->SetText(result);
        }
        if (m_spinImage != nullptr) {
            m_spinImage->SetSprite(m_waitingSpr);
        }
        if (m_spinBtn != nullptr) {
            m_spinBtn->SetInteractable(false);
        }
        return;
    }
    RefreshTurnableText(GoldFlowers());
}

void TurnableUI::RefreshTurnableText(int flowers) {
    if (m_flowerText != nullptr) {
        m_flowerText->SetText(std::to_string(flowers));
    }
    // The flower count above is still updated during a wait, but the button belongs to the
    // countdown until RefrshBtnSpr clears the flag.
    if (m_countingDown) {
        return;
    }
    // A turn in progress keeps the button off whatever the flowers do.
    const bool enabled = flowers >= GoldKeyNeedForTurn && !isTurning && !m_resultPending;
    if (m_spinImage != nullptr) {
        m_spinImage->SetSprite(enabled ? m_enabledSpr : m_disabledSpr);
    }
    if (m_spinBtn != nullptr) {
        m_spinBtn->SetInteractable(enabled);
    }
}

void TurnableUI::OnButton(const std::string& handler) {
    if (handler == "OnPressBack") {
        OnPressBack();
    } else if (handler == "OnPressTurn") {
        OnPressTurn();
    } else {
        BaseUI::OnButton(handler);
    }
}

void TurnableUI::OnBack() {
    OnPressBack();
}

void TurnableUI::OnPressBack() {
    // Leaving is refused until the wheel has stopped and the result popup has been asked for, as
    // Hide would turn the disc back in the middle of a spin.
    if (isTurning || m_resultPending) {
        return;
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    Hide();
}

// ---- the spin ---------------------------------------------------------------------------

void TurnableUI::OnPressTurn() {
    // Tests the conditions afresh instead of relying on the button's state, so a press that still
    // gets through cannot start a second spin or one that is not paid for.
    if (isTurning || m_resultPending || !LotteryCountdown().empty() ||
        GoldFlowers() < GoldKeyNeedForTurn) {
        return;
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    // The price is taken before the request goes out; ComeToRestWithRefund gives it back if no
    // prize comes of it.
    BackpackManager::Instance().ConsumeItem(BackpackManager::ItemType::GoldFlower,
                                            GoldKeyNeedForTurn);
    // -1 stands for no slot chosen yet, which together with m_refunded being false makes
    // FixedUpdate keep turning at full speed.
    TargetIndex = -1;
    TurnSpeed = DefaultSpeedMax;
    TurnAngle = 0.0f;
    isTurning = true;
    m_refunded = false;
    // After an earlier spin the disc still stands at its stop. TurnAngle is 0 again, so the disc
    // has to go back to the rest angle to agree with it.
    SetWheelRotation(m_savedRotation);
    // Must follow isTurning = true: the button then goes off even if enough flowers for another
    // spin remain.
    RefreshTurnableText(GoldFlowers());
    if (TutorialState == 1 || TutorialState == 2) {
        EndTutorial();
    }
    // The answer may come at once (no server), so the turn is set up first.
    PrizeDrawController& draw = PrizeDrawController::Instance();
    // The answer may arrive after the screen is gone, so the callbacks hold a handle and do
    // nothing once it is empty.
    const engine::Handle<TurnableUI> self(this);
    draw.OnReceiveResultDelegate = [self](const TurnableItemStruct& entry) {
        if (TurnableUI* wheel = self.Get()) {
            wheel->OnReceiveTurnableResult(entry);
        }
    };
    draw.OnNoPrizeDelegate = [self] {
        if (TurnableUI* wheel = self.Get()) {
            wheel->ComeToRestWithRefund();
        }
    };
    draw.drawPrizeStartTime = static_cast<float>(GetScene().GetTime().GameTime());
    CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::DO_PRIZE_DRAW);
}

// Rounds the angle so far up to the next full turn, adds minRounds turns and then steps back to a
// point inside the chosen slot. With turnAngle 800, minRounds 3, index 0 and a 0, rounds is 3 + 2
// + 1 = 6, and the target is 2160 - 22.5 = 2137.5.
float TurnableUI::TargetAngleFor(float turnAngle, int index, int a, int minRounds) {
    const float rounds = static_cast<float>(minRounds) + std::floor(turnAngle / 360.0f) + 1.0f;
    return rounds * 360.0f - kSlotAngle * static_cast<float>(index) -
           22.5f * (1.0f + static_cast<float>(a) / 43.0f);
}

void TurnableUI::OnReceiveTurnableResult(const TurnableItemStruct& entry) {
    // An answer is dropped if the wheel has already stopped or a slot has already been chosen, so
    // a second result cannot move the target.
    if (!isTurning || TargetIndex != -1) {
        return;
    }
    int index = SlotOf(entry.id);
    if (index < 0) {
        // Not on the wheel: the wheel stops on, and pays, its default entry.
        engine::log::Debug("draw result {} is not on the wheel; stopping on the default entry",
                           entry.id);
        index = DefaultSlot();
    }
    // No default entry either, so there is nothing the wheel could pay and the flowers go back.
    if (index < 0) {
        ComeToRestWithRefund();
        return;
    }
    TargetIndex = index;
    // Varies the resting point within the slot: at -17 the offset in TargetAngleFor is about 13.6
    // degrees, at 0 it is 22.5 and at 17 about 31.4.
    const int a = engine::Random::Shared().Range(-17, 17);
    TargetTurnAngle = TargetAngleFor(TurnAngle, TargetIndex, a, RotateMinRound);
    TurnStopDeltaAngle = 270.0f;
}

// Ends a spin without a prize, either because the draw gave none or because its result has no slot
// to stop on. The guards let the refund happen once per spin and not after a slot has been chosen.
void TurnableUI::ComeToRestWithRefund() {
    if (!isTurning || m_refunded || TargetIndex != -1) {
        return;
    }
    engine::log::Debug("no prize for this spin; {} gold flowers refunded", GoldKeyNeedForTurn);
    m_refunded = true;
    BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, GoldKeyNeedForTurn);
    TurnStopDeltaAngle = 270.0f;
    // The stop lies just one slow-down distance ahead, so the wheel starts to slow almost at once
    // instead of making further full rounds.
    TargetTurnAngle = TurnAngle + TurnStopDeltaAngle;
}

// Moves the disc by one step. TurnSpeed is in degrees per fixed step, not per second, so changing
// the step rate changes how fast the wheel turns.
void TurnableUI::FixedUpdate(float /*fixedDeltaTime*/) {
    if (!isTurning) {
        return;
    }
    const bool waiting = TargetIndex == -1 && !m_refunded;
    if (waiting) {
        TurnAngle += TurnSpeed;
    } else if (TurnAngle >= TargetTurnAngle) {
        StopTurning();
        return;
    } else if (TurnAngle > TargetTurnAngle - TurnStopDeltaAngle) {
        // x falls from 1 to 0 over the slow-down, and the speed above the minimum falls with x to
        // the power 1.25. Halfway, at x = 0.5, about 42 percent of the range between the two
        // speeds is left.
        const float x = (TargetTurnAngle - TurnAngle) / TurnStopDeltaAngle;
        TurnSpeed = DefaultSpeedMin + x * (DefaultSpeedMax - DefaultSpeedMin) * std::pow(x, 0.25f);
        // The last step lands on the stop itself rather than past it.
        TurnAngle = std::min(TurnAngle + TurnSpeed, TargetTurnAngle);
    } else {
        TurnAngle += TurnSpeed;
    }
    // TurnAngle only grows during a spin, so subtracting it turns the disc towards smaller angles.
    SetWheelRotation(m_savedRotation - TurnAngle);
}

void TurnableUI::StopTurning() {
    isTurning = false;
    // A refunded spin has no result to show; the button is refreshed at once because isTurning no
    // longer holds it off.
    if (m_refunded) {
        RefrshBtnSpr();
        return;
    }
    // Keeps both spinning and leaving blocked during the delay, when isTurning is already false
    // but the popup is not yet open.
    m_resultPending = true;
    Invoke(
        [this] {
            m_resultPending = false;
            if (UIManager* screens = UIManager::instance) {
                screens->Show(UIManager::PopUpTurnResultUIName);
            }
        },
        kResultPopupDelay);
}

void TurnableUI::SetWheelRotation(float degrees) {
    if (m_disc != nullptr) {
        m_disc->SetLocalRotation(degrees);
    }
}

// ---- after the prize --------------------------------------------------------------------

void TurnableUI::DelayShowTurnCountDownUI(const TurnableItemStruct& entry) {
    const int kind = PrizeDrawController::convertType(entry.type);
    // The kind is compared after convertType, not as the raw entry type; it decides only how long
    // to wait before the countdown.
    const bool coins = kind == static_cast<int>(TurnableType::Turnable_Coins);
    Invoke([this] { ShowCountdown(); }, coins ? kCoinsCountDownDelay : kOtherCountDownDelay);
}

void TurnableUI::ShowCountdown() {
    UIManager* screens = UIManager::instance;
    auto* popup = screens != nullptr
                      ? screens->Get<PopUpTurnCountDownUI>(UIManager::PopUpTurnCountDownUIName)
                      : nullptr;
    // With no wait running, or no popup to show it, the screen closes directly. Otherwise it
    // closes through OnPressBack once the popup has finished hiding.
    if (LotteryCountdown().empty() || popup == nullptr) {
        Hide();
        return;
    }
    const engine::Handle<TurnableUI> self(this);
    popup->OnHideFinish = [self] {
        if (TurnableUI* wheel = self.Get()) {
            wheel->OnPressBack();
        }
    };
    screens->Show(UIManager::PopUpTurnCountDownUIName);
}

// ---- every frame ------------------------------------------------------------------------

void TurnableUI::Update(float /*deltaTime*/) {
    AdvanceTutorial();
    const std::string left = LotteryCountdown();
    if (!left.empty()) {
        if (m_timeText != nullptr) {
            m_timeText->SetText(left);
        }
        // A wait that began while the screen is open shows on the button.
        if (!m_countingDown) {
            RefrshBtnSpr();
        }
    } else if (m_timeText != nullptr && !m_timeText->GetText().empty()) {
        // Text left in the label marks a wait that has just ended. Clearing it makes this branch
        // run once, and RefrshBtnSpr then gives the button back to the flower count.
        m_timeText->SetText("");
        RefrshBtnSpr();
    }
}

// Formats the time left, so 3725 seconds become "01:02:05", or gives an empty text once the end is
// reached. Fractions are cut off, so less than a second left already counts as over. Each part has
// at most two digits, which fits the buffer.
std::string TurnableUI::CountdownText(engine::WallTime endTime, engine::WallTime now) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(endTime - now).count();
    if (left <= 0) {
        return "";
    }
    const long long hours = (left / 3600) % 24;
    const long long minutes = (left / 60) % 60;
    const long long seconds = left % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

// Gives the text for the wait until EndTime; callers take an empty one to mean that no wait is
// running.
std::string TurnableUI::LotteryCountdown() {
    result = CountdownText(EndTime, GetScene().GetClock().Now());
    return result;
}

// ---- the first-time tutorial ------------------------------------------------------------

float TurnableUI::FixedSeconds() const {
    return static_cast<float>(GetScene().GetTime().FixedTime());
}

// Starts the tutorial only if no spin has ended it before and one is possible now; otherwise its
// parts are hidden. TutorialState is 0 when off, 1 while fading in, 2 while waiting for the press
// and 3 while fading out.
void TurnableUI::InitTutorial() {
    const bool first = engine::Prefs().GetInt(PrefKey_TurnableButtonClicked, 0) == 0;
    if (!first || GoldFlowers() < GoldKeyNeedForTurn || !LotteryCountdown().empty()) {
        TutorialState = 0;
        SetActive(m_tutorialBg != nullptr ? &m_tutorialBg->GetObject() : nullptr, false);
        SetActive(m_tutorialTitleBg, false);
        SetActive(m_tutorialArrow, false);
        return;
    }
    TutorialState = 1;
    // Lies one fade time ahead, so AdvanceTutorial first sees a negative time and the clamp keeps
    // the screen clear for that long.
    lastShowBackGroundTime = FixedSeconds() + showBackGroundTimeDeltaTime;
    if (m_tutorialTitle != nullptr) {
        m_tutorialTitle->SetText(engine::FormatText(
            LocalizedLanguage::Instance().GetLocalStr("click_button_to_start_turn"),
            {std::to_string(GoldKeyNeedForTurn)}));
    }
    SetActive(m_tutorialBg != nullptr ? &m_tutorialBg->GetObject() : nullptr, true);
    SetActive(m_tutorialTitleBg, true);
    SetActive(m_tutorialArrow, false);
    // Starts fully transparent, so that the parts just activated do not flash before the first
    // AdvanceTutorial.
    SetTutorialAlpha(0.0f, 0.0f);
}

// Alphas are fractions of the authored ones (the dim layer is authored
// part-transparent).
void TurnableUI::SetTutorialAlpha(float background, float title) {
    if (m_tutorialBg != nullptr) {
        m_tutorialBg->SetAlpha(background * m_tutorialBgAlpha);
    }
    if (m_tutorialTitle != nullptr) {
        m_tutorialTitle->SetAlpha(title);
    }
    if (m_tutorialTitleBgImage != nullptr) {
        m_tutorialTitleBgImage->SetAlpha(title);
    }
}

void TurnableUI::AdvanceTutorial() {
    if (TutorialState == 1) {
        const float t = FixedSeconds() - lastShowBackGroundTime;
        // The title starts only when the background has finished its fade, and takes 0.1 seconds.
        // The same value is used as its scale, so it grows as it appears.
        const float title = std::clamp((t - showBackGroundTimeDeltaTime) / 0.1f, 0.0f, 1.0f);
        SetTutorialAlpha(std::clamp(t / showBackGroundTimeDeltaTime, 0.0f, 1.0f), title);
        if (m_tutorialTitleBg != nullptr) {
            m_tutorialTitleBg->SetLocalScale(title);
        }
        if (t >= showBackGroundTimeDeltaTime + showHintTextTime + 0.05f) {
            SetActive(m_tutorialArrow, true);
            // State 2 has no branch here, so everything stays as it is until OnPressTurn calls
            // EndTutorial.
            TutorialState = 2;
        }
    } else if (TutorialState == 3) {
        const float since = FixedSeconds() - lastHideBackGroundTime;
        if (since <= kTutorialHideAfter) {
            const float alpha = std::clamp(1.0f - since / hideBackGroundTimeDeltaTime, 0.0f, 1.0f);
            SetTutorialAlpha(alpha, alpha);
            return;
        }
        // The objects are switched off once the time is up, so that they do not stay active while
        // invisible.
        SetActive(m_tutorialBg != nullptr ? &m_tutorialBg->GetObject() : nullptr, false);
        SetActive(m_tutorialTitleBg, false);
        TutorialState = 0;
    }
}

// Called on the first spin with the tutorial showing. The preference is written here and not when
// the tutorial starts, so a player who leaves without spinning gets it again.
void TurnableUI::EndTutorial() {
    TutorialState = 3;
    lastHideBackGroundTime = FixedSeconds();
    SetActive(m_tutorialArrow, false);
    engine::Prefs().SetInt(PrefKey_TurnableButtonClicked, 1);
    engine::Prefs().Save();
}
