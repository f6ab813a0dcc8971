/*
 * Runs the level-pass screen from the reward display to the way out, with ChangeGoldFlowerNum and
 * m_autoMoveDue passing control between routines and frame updates. InitData must deliver the
 * gained flowers before Show, which draws the old count and lays out the icons. For a new level,
 * Reveal lights the icons and then lets Update count the bar up; the end of the count draws the
 * final state and starts the timer of the automatic move. An old level skips the reveal and the
 * count. Leaving goes through Hide, with OnHideFinish set or cleared first to decide what follows.
 */
#include "shell/PopupLevelPassUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "art/GameSounds.h"
#include "board/PlayUI.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/DailyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "shell/GoldFlowerItem.h"
#include "shell/TurnableUI.h"

namespace {

// Gives null for a missing object as well as a missing component, so callers need only one check.
template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// Show turns dragging off and Hide turns it on again; a new way out that bypasses Hide would leave
// the board without input.
void AllowSwipe(bool allowed) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = allowed;
    }
}

void SetActive(engine::Object* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Deactivates the object as well, because CountUp reads the active state to tell whether the
// trailing spark is already running.
void StopEffect(engine::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->Stop(true);
        effect->GetObject().SetActive(false);
    }
}

// The object is activated first, since StopEffect may have left it inactive.
void PlayEffect(engine::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->GetObject().SetActive(true);
        effect->Play();
    }
}

}  // namespace

std::vector<std::string> PopupLevelPassUI::Handlers() {
    return {"OnClose", "OnPressNextBtnEvent", "OnPressGoBtnEvent"};
}

std::vector<std::string> PopupLevelPassUI::Required() {
    return {"Panel/LevelText",
            "Panel/Progress/Fill",
            "Panel/Progress/ProgressText",
            "Panel/Progress/Trailing",
            "Panel/Progress/TrailingFinish",
            "Panel/Progress/Finish",
            "Panel/GoBtn/GoText",
            "Panel/GoBtn/TimeObj/TimeText",
            "Panel/NextBtn",
            "Panel/DesText",
            "Panel/GoldFlowerTF",
            "Panel/GoldFlowerItem"};
}

// ---- set-up -----------------------------------------------------------------

void PopupLevelPassUI::Awake() {
    BaseUI::Awake();
    FindParts();
    // The automatic move waits for the end of the frame, so that a button
    // pressed anywhere in the frame it falls due still wins over it.
    GetScene().PostFrameHooks().Add(engine::ObserverKey::Of(this), [this] { CommitAutoMove(); });
}

// The hook's callback holds this, so it has to be removed under the same key before the popup is
// gone.
void PopupLevelPassUI::OnDestroy() {
    GetScene().PostFrameHooks().Remove(engine::ObserverKey::Of(this));
}

// A part that is not found stays null, and the code that uses it checks for that.
void PopupLevelPassUI::FindParts() {
    engine::Object& root = GetObject();
    LevelText = ComponentAt<engine::Text>(root, "Panel/LevelText");
    ProgressIcon = ComponentAt<engine::Image>(root, "Panel/Progress/Fill");
    ProgressText = ComponentAt<engine::Text>(root, "Panel/Progress/ProgressText");
    ProgressEct_Trailing = ComponentAt<engine::ParticleSystem>(root, "Panel/Progress/Trailing");
    ProgressEct_Trailing_Finish =
        ComponentAt<engine::ParticleSystem>(root, "Panel/Progress/TrailingFinish");
    ProgressEct_Finish = ComponentAt<engine::ParticleSystem>(root, "Panel/Progress/Finish");
    GoBtn = ComponentAt<engine::Button>(root, "Panel/GoBtn");
    GoBtnIcon = ComponentAt<engine::Image>(root, "Panel/GoBtn");
    GoBtnAni = ComponentAt<engine::ClipPlayer>(root, "Panel/GoBtn");
    GoText = ComponentAt<engine::Text>(root, "Panel/GoBtn/GoText");
    TimeObj = root.Find("Panel/GoBtn/TimeObj");
    TimeText = ComponentAt<engine::Text>(root, "Panel/GoBtn/TimeObj/TimeText");
    NextAni = ComponentAt<engine::ClipPlayer>(root, "Panel/NextBtn");
    DesText = ComponentAt<engine::Text>(root, "Panel/DesText");
    GoldFlowerTF = root.Find("Panel/GoldFlowerTF");
    GoldFlowerItemTemplate = root.Find("Panel/GoldFlowerItem");
    // The template serves only as a source for copies; FlowerAt activates each copy itself.
    SetActive(GoldFlowerItemTemplate, false);
    // The bar's length and left end, in the bar's own units, come from its rectangle.
    if (ProgressIcon != nullptr) {
        const engine::Rect bar = ProgressIcon->GetObject().LocalRect();
        ProgressWidth = bar.size.x;
        ProgressEctStartPosX = bar.XMin();
    }
    // Keeps the authored sizes, because Show overwrites the effect's settings and must scale from
    // the same base each time.
    if (ProgressEct_Finish != nullptr) {
        m_glowBaseMin = ProgressEct_Finish->Settings().sizeMin;
        m_glowBaseMax = ProgressEct_Finish->Settings().sizeMax;
    }
}

// Has to run before Show, which may save AddGoldFlower as the first-pass result. If the stored
// current level is already 12, the text names level 11.
void PopupLevelPassUI::InitData(int /*wordNum*/, int gotFlower) {
    const std::int32_t next = GameLevelController::getCurLevel(false);
    if (LevelText != nullptr) {
        const LocalizedLanguage& strings = LocalizedLanguage::Instance();
        // A daily puzzle leaves the regular counter alone: its number would
        // name the level before the one the player is on.
        LevelText->SetText(GameLevelController::Instance().mIsDaily
                               ? strings.GetLocalStr("MainUI_DailyPuzzle")
                               : strings.GetLocalStr("level") + " " + std::to_string(next - 1));
    }
    AddGoldFlower = gotFlower;
}

// Reads the level counter that belongs to the current language. With a counter of 12 and language
// 5 the key is CurrLevelGoldFlowerNum_12_5; a daily puzzle puts its date directly before the 12.
// Changing this format would orphan the results already saved.
std::string PopupLevelPassUI::FirstPassKey(bool daily) {
    const int language = JsonManager::GetLanguageIndex();
    const int next = engine::Prefs().GetInt("CurrLevel" + std::to_string(language), 1);
    return "CurrLevelGoldFlowerNum_" + (daily ? DailyController::getTodayDateString() : "") +
           std::to_string(next) + "_" + std::to_string(language);
}

// ---- show and hide ---------------------------------------------------------------

void PopupLevelPassUI::Show() {
    // State left by an earlier show is reset before anything is drawn: a pending count, a due move
    // or an old start time would otherwise carry over. The wheel is looked up here because Refrsh
    // needs it for the countdown.
    flowerNeed = TurnableUI::GoldKeyNeedForTurn;
    ChangeGoldFlowerNum = false;
    m_autoMoveDue = false;
    Lasttime = -1.0f;
    UIManager* screens = UIManager::instance;
    turnableUI = screens != nullptr ? screens->Get<TurnableUI>(UIManager::TurnableUIName) : nullptr;
    playui = PlayUI::instance;
    if (ProgressEct_Finish != nullptr) {
        // The authored size stands for a start size of 2 on a 720 × 1280 screen.
        const float enlarge = (screens != nullptr ? screens->Enlarge : 0.0f) + 1.0f;
        // Multiplies the saved base, not the current value, so repeated shows do not compound. An
        // Enlarge of 0.25 gives 1.25 times the base size.
        ProgressEct_Finish->Settings().sizeMin = m_glowBaseMin * enlarge;
        ProgressEct_Finish->Settings().sizeMax = m_glowBaseMax * enlarge;
    }
    BaseUI::Show();
    AllowSwipe(false);

    const bool daily = playui != nullptr && playui->mIsDaily;
    engine::PrefStore& prefs = engine::Prefs();
    const std::string key = FirstPassKey(daily);
    // The default of -1 marks a key that was never written, so a stored 0 still counts as a
    // result. Only the first show under a key saves its flowers: if 2 were saved and the next show
    // brings 3, firstPass stays 2.
    if (prefs.GetInt(key, -1) == -1) {
        prefs.SetInt(key, AddGoldFlower);
        prefs.Save();
    }
    const int firstPass = prefs.GetInt(key, 0);
    // Draws the count without the new flowers, which is where CountUp starts from.
    Refrsh(0);

    CurrLevelGoldFlowerNum =
        playui != nullptr ? static_cast<int>(playui->curGameLevel.connection3.size()) : 0;
    const bool oldLevel = IsOldLevel();
    LayoutFlowers(oldLevel, firstPass);
    if (NextAni != nullptr) {
        // On a new level the Next button starts at scale zero and CountUp brings it in with its
        // clip. An old level has no count-up, so the button has to be at full size right away.
        NextAni->GetObject().SetLocalScale(oldLevel ? 1.0f : 0.0f);
    }
    if (!oldLevel) {
        StartRoutine(Reveal(firstPass));
    }
}

void PopupLevelPassUI::Hide() {
    // The two trailing effects are deactivated too, while the finish glow below is only stopped.
    for (engine::ParticleSystem* effect : {ProgressEct_Trailing_Finish, ProgressEct_Trailing}) {
        StopEffect(effect);
    }
    if (ProgressEct_Finish != nullptr) {
        ProgressEct_Finish->Stop(true);
    }
    AllowSwipe(true);
    BaseUI::Hide();
}

void PopupLevelPassUI::OnButton(const std::string& handler) {
    if (handler == "OnPressNextBtnEvent") {
        OnPressNextBtnEvent();
    } else if (handler == "OnPressGoBtnEvent") {
        OnPressGoBtnEvent();
    } else {
        BaseUI::OnButton(handler);
    }
}

bool PopupLevelPassUI::IsOldLevel() const {
    return playui != nullptr && playui->isOldLevel;
}

// ---- the flower row -----------------------------------------------------------------

PopupLevelPassUI::RowLayout PopupLevelPassUI::LayoutFor(int n, int itemWidth) {
    const auto width = static_cast<float>(itemWidth);
    switch (n) {
        case 1:
            return {0.0f, width, 1.0f};
        case 2:
            return {-65.0f, width + 41.0f, 1.0f};
        case 3:
            return {-130.0f, width + 41.0f, 1.0f};
        case 4:
            return {-150.0f, width + 11.0f, 1.0f};
        case 5:
            return {-190.0f, width + 6.0f, 1.0f};
        case 6:
            return {-250.0f, width + 11.0f, 0.8f};
        case 7:
            return {-300.0f, width + 11.0f, 0.7f};
        default:
            return {0.0f, width, n < 6 ? 1.0f : 0.0f};
    }
}

// Grows the pool until the index exists and reuses icons on later shows. The template must not be
// null; LayoutFlowers checks that before calling. The copies hang under GoldFlowerTF, and the list
// only points to them.
GoldFlowerItem& PopupLevelPassUI::FlowerAt(std::size_t index) {
    while (GoldFlowerList.size() <= index) {
        engine::Object& copy = GoldFlowerItemTemplate->Instantiate(GoldFlowerTF);
        copy.SetName("GoldFlower" + std::to_string(GoldFlowerList.size()));
        copy.SetActive(true);
        copy.SetLocalScale(1.0f);
        GoldFlowerList.push_back(&copy.AddComponent<GoldFlowerItem>());
    }
    return *GoldFlowerList[index];
}

void PopupLevelPassUI::LayoutFlowers(bool oldLevel, int firstPass) {
    if (GoldFlowerTF == nullptr || GoldFlowerItemTemplate == nullptr) {
        return;
    }
    const int n = CurrLevelGoldFlowerNum;
    const RowLayout row = LayoutFor(n, GoldFlowerItemWidth);
    if (row.scale > 0.0f) {
        GoldFlowerTF->SetLocalScale(row.scale);
    }
    for (int i = 0; i < n; ++i) {
        GoldFlowerItem& item = FlowerAt(static_cast<std::size_t>(i));
        item.GetObject().SetActive(true);
        // On an old level the first firstPass icons are lit at once. On a new level all start
        // unlit, and FlowerSequence lights them one by one.
        item.SetCollected(oldLevel && i < firstPass);
    }
    // Hides icons left from a longer row: after a row of 5, a row of 3 hides indexes 3 and 4. The
    // max keeps a negative count from turning into a huge unsigned index.
    for (std::size_t i = static_cast<std::size_t>(std::max(n, 0)); i < GoldFlowerList.size(); ++i) {
        GoldFlowerList[i]->GetObject().SetActive(false);
    }
    for (std::size_t i = 0; i < GoldFlowerList.size(); ++i) {
        GoldFlowerList[i]->GetObject().SetLocalPosition(
            {row.firstX + row.step * static_cast<float>(i), 0.0f, 0.0f});
    }
}

// Waits for the whole row, not just the collected flowers, before it lets the count start. Three
// cells give 0.8 + 3 × 0.3, about 1.7 s after the show. The min keeps a larger saved result from
// playing icons hidden beyond this row.
engine::Routine PopupLevelPassUI::Reveal(int firstPass) {
    co_await engine::WaitForSeconds{kRevealDelay};
    StartRoutine(FlowerSequence(std::min(firstPass, CurrLevelGoldFlowerNum)));
    co_await engine::WaitForSeconds{static_cast<float>(CurrLevelGoldFlowerNum) * kFlowerStep};
    ChangeGoldFlowerNum = true;
}

engine::Routine PopupLevelPassUI::FlowerSequence(int count) {
    // The size check covers a list that stayed short because LayoutFlowers found no row or
    // template.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < GoldFlowerList.size(); ++i) {
        GoldFlowerItem* item = GoldFlowerList[static_cast<std::size_t>(i)];
        item->PlayShow();
        // Runs as a routine of its own because the sparkle comes 0.5 s after the icon, later than
        // the 0.3 s step to the next one.
        StartRoutine(SparkleAfter(item, kSparkleDelay));
        co_await engine::WaitForSeconds{kFlowerStep};
    }
}

engine::Routine PopupLevelPassUI::SparkleAfter(GoldFlowerItem* item, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    item->PlaySparkle();
}

// ---- the bar ------------------------------------------------------------------------

void PopupLevelPassUI::SetGoEnabled(bool enabled, bool receiveColour) {
    if (GoBtn != nullptr) {
        GoBtn->SetInteractable(enabled);
    }
    if (GoText != nullptr) {
        GoText->SetColor(receiveColour ? ReceiveColor : DisableColor);
    }
    if (GoBtnIcon != nullptr) {
        GoBtnIcon->SetSprite(enabled ? GoBtnReceiveSpr : GoBtnDisableSpr);
    }
}

void PopupLevelPassUI::SetTrailingX(float x) {
    if (ProgressEct_Trailing == nullptr) {
        return;
    }
    engine::Object& spark = ProgressEct_Trailing->GetObject();
    engine::Vec3 position = spark.LocalPosition();
    position.x = x;
    spark.SetLocalPosition(position);
}

// Draws the settled state for GoldFlowerNum plus add without changing GoldFlowerNum. Show and
// WatchCooldown pass 0, the end of the count passes the gained flowers. flowerNeed and the wheel
// must be set first, as both decide which branch is taken.
void PopupLevelPassUI::Refrsh(int add) {
    const int total = GoldFlowerNum + add;
    if (ProgressText != nullptr) {
        ProgressText->SetText(std::to_string(total) + "/ " + std::to_string(flowerNeed));
    }
    LocalizedLanguage& strings = LocalizedLanguage::Instance();
    if (total < flowerNeed) {
        SetActive(GoText != nullptr ? &GoText->GetObject() : nullptr, true);
        SetActive(TimeObj, false);
        const float fill = static_cast<float>(total) / static_cast<float>(flowerNeed);
        if (ProgressIcon != nullptr) {
            ProgressIcon->SetFillAmount(fill);
        }
        SetGoEnabled(false, false);
        // An empty bar gets no spark. Otherwise the spark sits at the end of the fill: with a bar
        // 300 long starting at -150 and 4 of 10 flowers, x is -150 + 4 × 30 = -30.
        if (fill != 0.0f) {
            PlayEffect(ProgressEct_Trailing);
            SetTrailingX(ProgressEctStartPosX +
                         static_cast<float>(total) *
                             (ProgressWidth / static_cast<float>(flowerNeed)));
        }
        if (DesText != nullptr) {
            DesText->SetText(engine::FormatText(strings.GetLocalStr("LevelPass_Des1"),
                                                {std::to_string(flowerNeed)}));
        }
        return;
    }
    if (ProgressIcon != nullptr) {
        ProgressIcon->SetFillAmount(1.0f);
    }
    SetGoEnabled(true, true);
    // True only when this add crosses the threshold, as with 8 flowers, 3 added and 10 needed;
    // that earns the finish burst and a delayed glow. A count that had reached the need before
    // glows at once.
    if (GoldFlowerNum < flowerNeed) {
        StopEffect(ProgressEct_Trailing);
        PlayEffect(ProgressEct_Trailing_Finish);
        // The routine is started on the screen manager's object where there is one, so it does not
        // depend on this popup staying active.
        engine::Object& owner =
            UIManager::instance != nullptr ? UIManager::instance->GetObject() : GetObject();
        owner.StartRoutine(GlowAfter(ProgressEct_Finish, kGlowDelay));
    } else {
        PlayEffect(ProgressEct_Finish);
    }
    if (DesText != nullptr) {
        DesText->SetText(strings.GetLocalStr("LevelPass_Des2"));
    }
    // During a cooldown the countdown replaces the button's caption. Disabling the button here
    // also holds back the automatic move, which asks whether it is interactable.
    if (!Countdown().empty()) {
        SetActive(GoText != nullptr ? &GoText->GetObject() : nullptr, false);
        SetActive(TimeObj, true);
        SetGoEnabled(false, true);
        return;
    }
    SetActive(GoText != nullptr ? &GoText->GetObject() : nullptr, true);
    SetActive(TimeObj, false);
    // Plays only at the end of a count that added flowers, not on a plain redraw.
    if (add > 0 && GoBtnAni != nullptr) {
        GoBtnAni->Play("LevelPass_GoScale");
    }
}

// Static and given a handle instead of this, because its owner may be another object than the
// popup; PlayEffect accepts a null result.
engine::Routine PopupLevelPassUI::GlowAfter(engine::Handle<engine::ParticleSystem> glow,
                                            float seconds) {
    co_await engine::WaitForSeconds{seconds};
    PlayEffect(glow.Get());
}

// ---- every frame ----------------------------------------------------------------------

void PopupLevelPassUI::Update(float /*dt*/) {
    if (ChangeGoldFlowerNum) {
        CountUp();
    }
    WatchCooldown();
}

// Called on each frame while ChangeGoldFlowerNum is set; a negative Lasttime means the clock has
// not started. From 8 flowers with 2 added, 0.5 s gives t = 1.5, so the text shows 9 and the bar
// stands at 9.5 of the need; the count ends after about 0.67 s. With nothing added it ends on its
// first call, so Next and the automatic move still follow.
void PopupLevelPassUI::CountUp() {
    if (Lasttime < 0.0f) {
        Lasttime = GameSeconds();
    }
    const float running = GameSeconds() - Lasttime;
    const float t = running * kFlowersPerSecond;
    if (t >= static_cast<float>(AddGoldFlower)) {
        Lasttime = -1.0f;
        ChangeGoldFlowerNum = false;
        // Must come before AddGoldFlower is cleared below, since the final total is built from it.
        Refrsh(AddGoldFlower);
        if (NextAni != nullptr) {
            NextAni->Play("Scale");
        }
        StartRoutine(AutoMove());
        AddGoldFlower = 0;
        return;
    }
    const float shown = t + static_cast<float>(GoldFlowerNum);
    if (ProgressText != nullptr) {
        ProgressText->SetText(std::to_string(static_cast<int>(shown)) + "/ " +
                              std::to_string(flowerNeed));
    }
    if (ProgressIcon != nullptr) {
        ProgressIcon->SetFillAmount(std::min(1.0f, shown / static_cast<float>(flowerNeed)));
    }
    if (GoldFlowerNum < flowerNeed) {
        if (ProgressEct_Trailing != nullptr && !ProgressEct_Trailing->GetObject().ActiveSelf()) {
            PlayEffect(ProgressEct_Trailing);
        }
        // The spark moves at its own fixed speed, not one derived from the fill. The two keep pace
        // only where three flower steps of the bar make about 97 units, so a change to the
        // counting rate, the need or the bar's width calls for a new kTrailingSpeed.
        if (shown <= static_cast<float>(flowerNeed)) {
            SetTrailingX(ProgressEctStartPosX +
                         static_cast<float>(GoldFlowerNum) *
                             (ProgressWidth / static_cast<float>(flowerNeed)) +
                         running * kTrailingSpeed);
        }
    }
}

void PopupLevelPassUI::WatchCooldown() {
    const std::string left = Countdown();
    if (!left.empty()) {
        if (TimeText != nullptr) {
            TimeText->SetText(left);
        }
        return;
    }
    // Text still in the label with no time left means the cooldown has just ended. Clearing it
    // makes this branch run once; the count is then read afresh from the backpack and the button
    // redrawn.
    if (TimeText != nullptr && !TimeText->GetText().empty()) {
        TimeText->SetText("");
        GoldFlowerNum =
            BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower);
        Refrsh(0);
    }
}

engine::Routine PopupLevelPassUI::AutoMove() {
    co_await engine::WaitForSeconds{kAutoMoveDelay};
    // Only raises the flag, and not for a popup already closed; CommitAutoMove does the move.
    m_autoMoveDue = IsShowing();
}

void PopupLevelPassUI::CommitAutoMove() {
    // Takes the flag and clears it in one step, so a move that is refused below is dropped and not
    // retried on the next frame.
    if (!std::exchange(m_autoMoveDue, false)) {
        return;
    }
    // A press since it fell due has the popup on its way out already.
    if (!IsShowing() || !Countdown().empty() || GoBtn == nullptr || !GoBtn->Interactable()) {
        return;
    }
    // Clears a callback left by an earlier Next press, which would otherwise run the play screen's
    // hand-off after this hide.
    OnHideFinish = nullptr;
    Hide();
    if (UIManager* screens = UIManager::instance) {
        screens->IsMainUIShow = false;
        screens->Show(UIManager::TurnableUIName);
        screens->Hide(UIManager::PlayUIName);
    }
}

// ---- buttons --------------------------------------------------------------------------

void PopupLevelPassUI::OnPressGoBtnEvent() {
    // Ignored while the bar counts, once the popup is closing and during a cooldown, so a second
    // press cannot open the wheel twice.
    if (ChangeGoldFlowerNum || !IsShowing() || !Countdown().empty()) {
        return;
    }
    // Withdraws an automatic move that fell due earlier in this frame; the hook would otherwise
    // act on it too.
    m_autoMoveDue = false;
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    if (UIManager* screens = UIManager::instance) {
        screens->IsMainUIShow = false;
        screens->Show(UIManager::TurnableUIName);
        screens->Hide(UIManager::PlayUIName);
    }
    OnHideFinish = nullptr;
    Hide();
}

void PopupLevelPassUI::OnPressNextBtnEvent() {
    if (ChangeGoldFlowerNum || !IsShowing()) {
        return;
    }
    m_autoMoveDue = false;
    // Ends the daily mode before the hand-off runs, so that what follows no longer sees a daily
    // puzzle.
    GameLevelController::Instance().mIsDaily = false;
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    // The play screen's hand-off decides between the free-hints offer, a
    // help page and the next level.
    OnHideFinish = [] {
        if (PlayUI::instance != nullptr) {
            PlayUI::instance->FreeHintsAndStarsUIShow();
        }
    };
    Hide();
}

// An empty result means no cooldown, and the callers rely on that. Without a wheel screen the text
// is worked out from the static end time and the scene's clock.
std::string PopupLevelPassUI::Countdown() {
    return turnableUI != nullptr
               ? turnableUI->LotteryCountdown()
               : TurnableUI::CountdownText(TurnableUI::EndTime, GetScene().GetClock().Now());
}

float PopupLevelPassUI::GameSeconds() const {
    return static_cast<float>(GetScene().GetTime().GameTime());
}
