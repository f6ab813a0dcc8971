// The spin wheel screen: the prize wheel with one slot per prize-table entry,
// its fixed marker, the spin button with the wait until the next spin, the
// coin and gold-flower counters and the first-time tutorial. A spin costs
// GoldKeyNeedForTurn gold flowers; the server draws the prize, the wheel
// turns at full speed until the answer comes and then slows down onto the
// won slot, on the fixed step. The result popup pays the prize; the
// countdown popup, or the wheel itself when no wait runs, then leaves.
// Leaving returns to where the player came from: the main screen, or the
// current level (re-initialised) on the play screen. Back is ignored while
// the wheel turns.
//
//   UIManager::instance->IsMainUIShow = true;   // opened from the main screen
//   UIManager::instance->Show("TurnableUI");
//
// Its screen object owns it and the slot objects. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/StaticRef.h"
#include "puzzle/PrizeDrawController.h"
#include "screens/BaseUI.h"
#include "services/TurnableConfig.h"

namespace engine {
class Animator;
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class TurnableUI : public FullScreenUI {
public:
    // Gold flowers a spin costs.
    static constexpr int GoldKeyNeedForTurn = 10;
    static constexpr const char* PrefKey_TurnableButtonClicked = "Pref_TurnableButtonClicked";
    // Degrees between neighbouring slots.
    static constexpr float kSlotAngle = 45.0f;
    static constexpr float kResultPopupDelay = 0.5f;
    static constexpr float kCoinsCountDownDelay = 2.4f;
    static constexpr float kOtherCountDownDelay = 1.8f;
    // Slack after the fade-out before the tutorial layer goes.
    static constexpr float kTutorialHideAfter = 0.35f;
    // When the next spin becomes possible; set from the prize draw's wait.
    inline static constexpr engine::StaticRef<PrizeDrawEndTimeField> EndTime{};

    int RotateMinRound = 3;
    float TurnStopDeltaAngle = 270.0f;
    float DefaultSpeedMax = 17.0f;
    float DefaultSpeedMin = 0.8f;
    float TurnSpeed = 3.0f;
    float showBackGroundTimeDeltaTime = 0.5f;
    float hideBackGroundTimeDeltaTime = 0.3f;
    float showHintTextTime = 0.7f;
    float lastShowBackGroundTime = -10.0f;
    float lastHideBackGroundTime = -10.0f;

    std::vector<TurnableItemStruct> itemList;
    std::vector<engine::Object*> TurnableItems;
    int TargetIndex = -1;
    bool isTurning = false;
    float TurnAngle = 0.0f;
    float TargetTurnAngle = 0.0f;
    int TutorialState = 0;
    // The last countdown text.
    std::string result;

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    // The Back key: as the back button.
    void OnBack() override;
    // Ignored while the wheel turns or its prize is on the way.
    void OnPressBack();
    void OnPressTurn();
    // Counters and title as the wallet and language stand now.
    void InitUIShow();
    // Builds the slots from the prize table (again when the table changed).
    void InitTurn();
    void InitTutorial();
    // The spin button's look and state: waiting while a countdown runs,
    // else enabled with at least GoldKeyNeedForTurn gold flowers.
    void RefrshBtnSpr();
    void RefreshTurnableText(int flowers);
    // The draw's answer: the wheel slows down onto the entry's slot, or onto
    // the default entry when the answer is not on the wheel.
    void OnReceiveTurnableResult(const TurnableItemStruct& entry);
    // After a prize was received: the countdown popup, or leaving, a moment
    // later (longer for coins, whose flight has to land).
    void DelayShowTurnCountDownUI(const TurnableItemStruct& entry);

    // "" when the wheel can be spun now, else the wait as "hh:mm:ss" (the
    // hours of the day part, 0-23). Stored in result.
    std::string LotteryCountdown();
    static std::string CountdownText(engine::WallTime endTime, engine::WallTime now);
    // Where the turn stops for slot `index`, with `a` in -17..16 moving the
    // stop about the slot's middle.
    static float TargetAngleFor(float turnAngle, int index, int a, int minRounds);
    // What a slot, and the result popup, show for an entry: coins and
    // fingers their count, a hint discount its percentage; other kinds
    // nothing.
    static std::string SlotText(const TurnableItemStruct& entry);
    static std::string SlotSpriteOf(const TurnableItemStruct& entry);

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressBack", "OnPressTurn"}; }
    static std::vector<std::string> Required();

protected:
    void Awake() override;
    void FixedUpdate(float fixedDeltaTime) override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void FindParts();
    void SubscribeCounters();
    void UnsubscribeCounters();
    void BuildSlots();
    void FillSlot(engine::Object& slot, const TurnableItemStruct& entry);
    int SlotOf(int id) const;
    int DefaultSlot() const;
    void ComeToRestWithRefund();
    void StopTurning();
    void ShowCountdown();
    void AdvanceTutorial();
    void SetTutorialAlpha(float background, float title);
    void EndTutorial();
    float FixedSeconds() const;
    void SetWheelRotation(float degrees);

    std::string m_enabledSpr = "button_green";
    std::string m_disabledSpr = "button_grey";
    std::string m_waitingSpr = "button_blue";
    engine::Button* m_spinBtn = nullptr;
    engine::Image* m_spinImage = nullptr;
    engine::Object* m_spinLabel = nullptr;
    engine::Text* m_timeText = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_coinsText = nullptr;
    engine::Text* m_flowerText = nullptr;
    engine::Object* m_coinsIcon = nullptr;
    engine::Object* m_flowerIcon = nullptr;
    engine::Animator* m_coinsTextAni = nullptr;
    engine::Animator* m_flowerTextAni = nullptr;
    engine::Object* m_disc = nullptr;
    engine::Object* m_slotTemplate = nullptr;
    engine::Image* m_tutorialBg = nullptr;
    engine::Object* m_tutorialTitleBg = nullptr;
    engine::Image* m_tutorialTitleBgImage = nullptr;
    engine::Text* m_tutorialTitle = nullptr;
    engine::Object* m_tutorialArrow = nullptr;
    float m_tutorialBgAlpha = 1.0f;
    float m_savedRotation = 0.0f;
    // The draw failed with nothing to pay: the flowers went back and the
    // wheel only slows down to rest.
    bool m_refunded = false;
    // From the stop until the result popup opens: Back would lose the prize.
    bool m_resultPending = false;
    bool m_countingDown = false;
};
