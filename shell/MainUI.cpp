/*
 * Runs the home screen as a chain of animation callbacks and delayed calls. Awake looks up the
 * children and registers the completion listeners; Show resets the stones, fills the labels and
 * counters and starts the entrance, whose second half, ShowStones, arrives through a delayed
 * Invoke. Leaving goes through PlayHide_Ani, and the end of the title's exit clip reaches Hide by
 * way of OnTitleFinished. Show, PlayHide_Ani and Hide each cancel pending Invokes, so a step of
 * one showing cannot act in the next. The daily guide is a small state machine beside this,
 * stepped by FixedUpdate.
 */
#include "shell/MainUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/core/ObserverList.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/MathHelper.h"
#include "screens/CoinsAniManager.h"
#include "screens/SwipeSwitch.h"
#include "screens/UIManager.h"
#include "shell/PopUpCommonUI.h"

namespace {

// A missing child and a child without the component both give null, so callers have a single
// pointer to test.
template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// A listener is found again by the pair of screen and slot, so each subscription of one screen
// needs a slot of its own.
enum Slot : std::uint64_t { kFlowers = 1, kCoins, kTitle, kTopLeaves, kPlayStone };

engine::ObserverKey Key(const MainUI* screen, Slot slot) {
    return engine::ObserverKey::Of(screen, slot);
}

// The guide arrow swings in x from -50 to -20 (rest plus reach) and keeps y at -380.
constexpr engine::Vec2 kArrowRest{-50.0f, -380.0f};
constexpr float kArrowReach = 30.0f;
constexpr float kArrowSeconds = 1.3f;
constexpr float kArrowDelay = 1.0f;
constexpr float kPlateFadeSeconds = 0.1f;

void SetScale(engine::Object* object, float scale) {
    if (object != nullptr) {
        object->SetLocalScale(scale);
    }
}

void SetShown(engine::Object* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Both overloads accept null, so a layout that lacks one part still plays the rest of a sequence.
void Play(engine::SkeletonPlayer* skeleton, const char* clip, bool loop) {
    if (skeleton != nullptr) {
        skeleton->SetAnimation(clip, loop);
    }
}

// Players on an inactive object are skipped. ShowStones and PlayHide_Ani rely on this: they
// address both looks of the daily button, and only the one switched on by refreshDailyButton
// moves.
void Play(engine::ClipPlayer* player, const char* clip) {
    if (player != nullptr && player->GetObject().ActiveSelf()) {
        player->Play(clip);
    }
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void MainUI::Awake() {
    FullScreenUI::Awake();
    FindParts();
    ListenToAnimations();
    // Both stones wait at zero scale until ShowStones gives them their size.
    SetScale(m_playStone, 0.0f);
    SetScale(DailyBtn != nullptr ? &DailyBtn->GetObject() : nullptr, 0.0f);
    // A group already on the root is reused. From here on m_input is set, which is why TakeInput
    // uses it without a test.
    m_input = GetObject().GetComponent<engine::CanvasGroup>();
    if (m_input == nullptr) {
        m_input = &GetObject().AddComponent<engine::CanvasGroup>();
    }
}

// The screen goes on drawing its exit under the next screen, which lets a
// tap through where it has nothing to press: on its way out it takes none.
void MainUI::TakeInput(bool on) {
    m_input->SetInteractable(on);
    m_input->SetBlocksRaycasts(on);
}

// The paths must match the child hierarchy exactly. A part that is not found stays null and the
// code using it skips that part.
void MainUI::FindParts() {
    engine::Object& root = GetObject();
    TotalCoinsText = ComponentAt<engine::Text>(root, "LeftTop/Coins/TotalCoinsText");
    TurnableText = ComponentAt<engine::Text>(root, "RightTop/GoldFlower/TurnableText");
    LanguageText = ComponentAt<engine::Text>(root, "Center/LanguageText");
    CoinsIcon = root.Find("LeftTop/Coins/Icon");
    CoinsTextAin = ComponentAt<engine::Animator>(root, "LeftTop/Coins/TotalCoinsText");
    GoldFlowerIcon = root.Find("RightTop/GoldFlower/Icon");
    GoldFlowerTextAni = ComponentAt<engine::Animator>(root, "RightTop/GoldFlower/TurnableText");
    LeftTopTF = root.Find("LeftTop");
    RIghtTopTF = root.Find("RightTop");
    LeftTop_Ani = ComponentAt<engine::ClipPlayer>(root, "LeftTop");
    RightTop_Ani = ComponentAt<engine::ClipPlayer>(root, "RightTop");
    BG_Top_Ani = ComponentAt<engine::SkeletonPlayer>(root, "BG_Top");
    BG_Bottom_Ani = ComponentAt<engine::SkeletonPlayer>(root, "BG_Bottom");
    m_title = root.Find("Center/Title");
    Center_Ani = ComponentAt<engine::SkeletonPlayer>(root, "Center/Title/Figure");
    m_playStone = root.Find("PlayBtn");
    PlayBtn_Ani = ComponentAt<engine::SkeletonPlayer>(root, "PlayBtn/Stone");
    DailyBtn = ComponentAt<engine::Button>(root, "DailyBtn");
    DailyPuzzle_Ani = ComponentAt<engine::SkeletonPlayer>(root, "DailyBtn/Stone");
    Challenge_Ani = ComponentAt<engine::ClipPlayer>(root, "DailyBtn/Stone/Challenge");
    No_Challenge_Ani = ComponentAt<engine::ClipPlayer>(root, "DailyBtn/Stone/No_Challenge");
    DaluPuzzle = root.Find("DailyBtn/Stone/DaluPuzzle");
    FinishDalyPuzzle = root.Find("DailyBtn/Stone/FinishDalyPuzzle");
    GuideBG = root.Find("Guide/GuideBG");
    GuideTitleBG = root.Find("Guide/GuideTitleBG");
    GuideTitle = ComponentAt<engine::Text>(root, "Guide/GuideTitleBG/GuideTitle");
    GuideArraw = root.Find("Guide/GuideArraw");
    GuideBtn = ComponentAt<engine::Button>(root, "Guide/GuideTitleBG/GuideBtn");
    m_guideFade = ComponentAt<engine::CanvasGroup>(root, "Guide/GuideBG");
    m_guidePlateFade = ComponentAt<engine::CanvasGroup>(root, "Guide/GuideTitleBG");
    if (DailyBtn != nullptr) {
        // The override starts at order 0; StartDailyGuide raises it to 1 and DismissDailyGuide
        // lowers it again.
        m_dailyLift = &DailyBtn->GetObject().AddComponent<engine::SortingOverride>(
            engine::SortingLayers::Index("Default"), 0);
    }
}

// One callback hears the end of different clips on its skeleton, so each listener tests the clip
// name before it acts.
void MainUI::ListenToAnimations() {
    if (Center_Ani != nullptr) {
        Center_Ani->OnComplete().Add(Key(this, kTitle),
                                     [this](const std::string& clip) { OnTitleFinished(clip); });
    }
    if (BG_Top_Ani != nullptr) {
        // The top leaves lead: when their stone clip ends, both halves start to idle in the same
        // call, which keeps them in step.
        BG_Top_Ani->OnComplete().Add(Key(this, kTopLeaves), [this](const std::string& clip) {
            if (clip == "leaf_bg_stone_up") {
                Play(BG_Top_Ani, "leaf_bg_idle_up", true);
                Play(BG_Bottom_Ani, "leaf_bg_idle_down", true);
            }
        });
    }
    if (PlayBtn_Ani != nullptr) {
        // Likewise the end of the big stone's entrance sets both stones idling; the small stone
        // has no listener of its own.
        PlayBtn_Ani->OnComplete().Add(Key(this, kPlayStone), [this](const std::string& clip) {
            if (clip == "stone_big_appear") {
                Play(PlayBtn_Ani, "stone_big_idle", true);
                Play(DailyPuzzle_Ani, "stone_small_idle", true);
            }
        });
    }
}

// The title's clips mark two turning points: the end of the entrance starts its idle loop, and the
// end of the exit is what finally switches the screen off.
void MainUI::OnTitleFinished(const std::string& clip) {
    if (clip == "title_appear") {
        Play(Center_Ani, "title_idle", true);
    } else if (clip == "title_disappear") {
        StopAnimations();
        Hide();
    }
}

void MainUI::StopAnimations() {
    for (engine::SkeletonPlayer* skeleton :
         {BG_Top_Ani, BG_Bottom_Ani, Center_Ani, PlayBtn_Ani, DailyPuzzle_Ani}) {
        if (skeleton != nullptr) {
            skeleton->SetLooping(false);
        }
    }
    if (PlayBtn_Ani != nullptr) {
        PlayBtn_Ani->ClearTracks();
    }
}

void MainUI::Show() {
    // Paired with the Set(true) in Hide, made under the same object.
    SwipeSwitch::Set(false, &GetObject());
    // A second Show inside the first second would otherwise leave the earlier ShowStones pending
    // and run it twice.
    CancelAllInvokes();
    // Undoes the TakeInput(false) of PlayHide_Ani; without it a screen shown again would ignore
    // taps.
    TakeInput(true);
    FullScreenUI::Show();
    SetScale(m_playStone, 0.0f);
    SetScale(DailyBtn != nullptr ? &DailyBtn->GetObject() : nullptr, 0.0f);
    // Must be cleared before refreshDailyButton, which would otherwise play the button's clip now,
    // a second ahead of the stones.
    m_stonesShown = false;
    refreshDailyButton();
    UpdateLanguageIcon();
    LendCounters();
    FitToScreen();
    // The current balances are written directly, so the labels are right before any change event
    // arrives.
    RefreshCoinsText(CurrencyController::getCoins());
    SubscribeCounters();
    RefreshTurnableText(
        BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower));
    PlayEntrance();
    CheckDailyGuide();
    // This falls due before the stones appear. Leaving within the half second cancels it, and that
    // showing then asks for no gift.
    Invoke([this] { RequestDailyLogin(); }, kDailyLoginDelay);
}

// Reached from OnTitleFinished when the exit clip ends, or straight from PlayHide_Ani when there
// is no title.
void MainUI::Hide() {
    SwipeSwitch::Set(true, &GetObject());
    CancelAllInvokes();
    FullScreenUI::Hide();
}

// Two separate questions decide the look: isDailyEnable picks the challenge or no-challenge art,
// while the done mark depends only on whether today's puzzle is still available. An unlocked but
// finished day therefore shows the challenge art together with the done mark.
void MainUI::refreshDailyButton() {
    const bool enabled = isDailyEnable();
    SetShown(DaluPuzzle, enabled);
    SetShown(FinishDalyPuzzle, !DailyController::isTodayAvailable());
    engine::ClipPlayer* shown = enabled ? Challenge_Ani : No_Challenge_Ani;
    engine::ClipPlayer* hidden = enabled ? No_Challenge_Ani : Challenge_Ani;
    if (hidden != nullptr) {
        hidden->GetObject().SetActive(false);
    }
    if (shown != nullptr) {
        // The object has to be active before Play, which skips inactive ones. At zero scale it
        // stays unseen until its show clip grows it, here or in ShowStones.
        shown->GetObject().SetActive(true);
        shown->GetObject().SetLocalScale(0.0f);
        // After the entrance nothing else would grow the new look in (a
        // language change while the screen shows).
        if (m_stonesShown) {
            Play(shown, "DailyPuzzle_Show");
        }
    }
}

bool MainUI::isDailyEnable() {
    return DailyController::isDailyEnable();
}

// Repeated at each Show, because it overwrites whatever targets the flight manager held until
// then.
void MainUI::LendCounters() {
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->CoinsIcon = CoinsIcon;
        flights->CoinsTextAin = CoinsTextAin;
        flights->GoldFlowerIcon = GoldFlowerIcon;
        flights->GoldFlowerTextAni = GoldFlowerTextAni;
    }
}

void MainUI::FitToScreen() {
    const UIManager* screens = UIManager::instance;
    const bool narrow = screens != nullptr && screens->IsScale;
    // Scale is the part taken away, not the factor: 0.2 draws the title at 0.8, and with no
    // manager it stays at 1.
    SetScale(m_title, 1.0f - (screens != nullptr ? screens->Scale : 0.0f));
    for (engine::Object* corner : {LeftTopTF, RIghtTopTF}) {
        if (engine::RectTransform* rect =
                corner != nullptr ? corner->GetRectTransform() : nullptr) {
            // Both cases write y, so a corner moved down for a narrow screen returns to 0 when the
            // screen is no longer narrow.
            rect->anchoredPosition.y = narrow ? kNarrowTopOffset : 0.0f;
        }
    }
}

// The leaves run at 0.3 speed until ShowStones restores 1.0, so in the one second between the two
// calls their clips advance by only 0.3 s of their own time.
void MainUI::PlayEntrance() {
    if (BG_Top_Ani != nullptr) {
        BG_Top_Ani->SetSpeed(kBackgroundAppearSpeed);
    }
    if (BG_Bottom_Ani != nullptr) {
        BG_Bottom_Ani->SetSpeed(kBackgroundAppearSpeed);
    }
    Play(BG_Top_Ani, "leaf_bg_appear_up", false);
    Play(Center_Ani, "title_appear", false);
    Play(BG_Bottom_Ani, "leaf_bg_appear_down", false);
    Play(LeftTop_Ani, "LeftTop_Show");
    Play(RightTop_Ani, "RightTop_Show");
    Invoke([this] { ShowStones(); }, kStonesDelay);
}

void MainUI::ShowStones() {
    const float scale = 1.0f - (UIManager::instance != nullptr ? UIManager::instance->Scale : 0.0f);
    // The stones get their size before their clips start, with the same reduction FitToScreen
    // applies to the title.
    SetScale(m_playStone, scale);
    SetScale(DailyBtn != nullptr ? &DailyBtn->GetObject() : nullptr, scale);
    Play(PlayBtn_Ani, "stone_big_appear", false);
    Play(DailyPuzzle_Ani, "stone_small_appear", false);
    for (engine::SkeletonPlayer* skeleton : {BG_Top_Ani, BG_Bottom_Ani, Center_Ani}) {
        if (skeleton != nullptr) {
            // Normal speed has to be back before the stone clips below, or the leaves would play
            // them at the slow entrance rate.
            skeleton->SetSpeed(1.0f);
            skeleton->SetLooping(false);
        }
    }
    Play(BG_Top_Ani, "leaf_bg_stone_up", false);
    Play(BG_Bottom_Ani, "leaf_bg_stone_down", false);
    // Only the look that is active responds; the other is skipped by Play.
    Play(Challenge_Ani, "DailyPuzzle_Show");
    Play(No_Challenge_Ani, "DailyPuzzle_Show");
    // From now on refreshDailyButton must grow in a changed look itself, as the entrance will not
    // come round again.
    m_stonesShown = true;
}

void MainUI::PlayHide_Ani() {
    // Comes first: when the player leaves within a second of Show, a pending ShowStones would
    // otherwise replace the exit clips with entrance ones.
    CancelAllInvokes();
    TakeInput(false);
    // A refresh during the exit then leaves the new look at zero scale instead of growing it into
    // a departing screen.
    m_stonesShown = false;
    Play(BG_Top_Ani, "leaf_bg_disppear_up", false);
    Play(Center_Ani, "title_disappear", false);
    Play(BG_Bottom_Ani, "leaf_bg_disppear_down", false);
    Play(PlayBtn_Ani, "stone_big_disappear", false);
    Play(DailyPuzzle_Ani, "stone_small_disappear", false);
    Play(Challenge_Ani, "DailyPuzzle_Hide");
    Play(No_Challenge_Ani, "DailyPuzzle_Hide");
    Play(LeftTop_Ani, "LeftTop_Hide");
    Play(RightTop_Ani, "RightTop_Hide");
    // Without the title no clip end would ever call Hide, so the screen goes off at once.
    if (Center_Ani == nullptr) {
        Hide();
    }
}

void MainUI::RequestDailyLogin() {
    if (UIManager* screens = UIManager::instance) {
        // On the manager's object: the gift may still come once this screen is left.
        screens->PopupDailyLoginUI();
    }
}

// ---- counters and label ---------------------------------------------------------

void MainUI::SubscribeCounters() {
    // Show runs many times and Hide leaves the listeners in place, so each is removed before it is
    // added. That keeps one listener per counter, and the labels go on following the wallet while
    // the screen is hidden.
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.OnGoldFlowerValueChanged.Remove(Key(this, kFlowers));
    backpack.OnGoldFlowerValueChanged.Add(Key(this, kFlowers),
                                          [this](std::int32_t n) { RefreshTurnableText(n); });
    backpack.OnCoinValueChanged.Remove(Key(this, kCoins));
    backpack.OnCoinValueChanged.Add(Key(this, kCoins),
                                    [this](std::int32_t n) { RefreshCoinsText(n); });
}

// The lambdas hold a plain this, so they must leave the backpack before the screen is gone.
void MainUI::OnDestroy() {
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.OnGoldFlowerValueChanged.Remove(Key(this, kFlowers));
    backpack.OnCoinValueChanged.Remove(Key(this, kCoins));
}

void MainUI::RefreshCoinsText(int count) {
    if (TotalCoinsText != nullptr) {
        TotalCoinsText->SetText(MathHelper::Get888Comma888FormatString(count));
    }
}

void MainUI::RefreshTurnableText(int count) {
    if (TurnableText != nullptr) {
        TurnableText->SetText(std::to_string(count));
    }
}

void MainUI::UpdateLanguageIcon() {
    if (LanguageText == nullptr) {
        return;
    }
    // With no language stored, the code for "English" is used.
    std::string label = JsonManager::InterfaceLanguageCode(
        engine::Prefs().GetString(JsonManager::PrefKeyLan, "English"));
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char may hold. A code of "en" becomes "En".
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    LanguageText->SetText(label);
}

// ---- the daily guide ------------------------------------------------------------

void MainUI::CheckDailyGuide() {
    // The guide needs all three: the puzzle on offer, the guide not yet dismissed on this device,
    // and no login gift due, since the gift request follows half a second after Show.
    if (!isDailyEnable() || engine::Prefs().GetInt(PrefKey_TutorialMainDaily, 0) != 0 ||
        DailyLoginController::isDailyLoginAvailable()) {
        GuideState = GuideNone;
        return;
    }
    StartDailyGuide();
}

void MainUI::StartDailyGuide() {
    GuideState = GuideFadingIn;
    // The start lies 1.5 s ahead. Until then FixedUpdate computes a negative elapsed time, which
    // FadeInGuide clamps to fully transparent.
    lastShowBackGroundTime = static_cast<float>(GetScene().GetTime().FixedTime()) + kGuideDelay;
    for (engine::Object* part : {GuideBG, GuideTitleBG, GuideArraw}) {
        SetShown(part, true);
    }
    // The parts have just been switched on, so they are made transparent here rather than at the
    // next fixed step, before which they could flash up.
    FadeInGuide(0.0f);
    if (GuideTitle != nullptr) {
        GuideTitle->SetText(LocalizedLanguage::Instance().GetLocalStr(
            "daily_hint", "Play puzzle each day can earn more reward!"));
    }
    if (GuideArraw != nullptr) {
        if (engine::RectTransform* rect = GuideArraw->GetRectTransform()) {
            rect->anchoredPosition = kArrowRest;
        }
        // The bounce loops forever; one left from an earlier showing would go on moving the same
        // arrow beside the new one.
        GetScene().Tweens().Kill(*GuideArraw);
        // Out and back twice per pass: a bounce with two peaks.
        engine::tween::Value(*GuideArraw, 0.0f, 1.0f, kArrowSeconds,
                             [arrow = GuideArraw](float t) {
                                 // Squaring turns both halves of the sine wave outward. At t =
                                 // 0.25 and 0.75 the square is 1 and x is -20; at 0, 0.5 and 1 it
                                 // is 0 and x is -50, so passes join without a jump.
                                 const float wave = std::sin(2.0f * std::numbers::pi_v<float> * t);
                                 arrow->GetRectTransform()->anchoredPosition.x =
                                     kArrowRest.x + kArrowReach * wave * wave;
                             })
            .SetEase(engine::Ease::Linear)
            .SetDelay(kArrowDelay)
            .SetLoops(engine::Tween::kForever);
    }
    if (m_dailyLift != nullptr) {
        m_dailyLift->Set(engine::SortingLayers::Index("Default"), 1);
    }
}

void MainUI::FixedUpdate(float /*fixedDeltaTime*/) {
    if (GuideState != GuideFadingIn) {
        return;
    }
    // Seconds since the guide's planned start, on the fixed-step clock that StartDailyGuide used.
    const float t = static_cast<float>(GetScene().GetTime().FixedTime()) - lastShowBackGroundTime;
    // With the default fields this is 1.0 s, well after the plate is complete at 0.4 s. The last
    // FadeInGuide call still matters: after a long step it is the one that writes the final
    // values.
    if (t >= showHintTextTime + showBackGroundTimeDeltaTime) {
        GuideState = GuideShown;
        FadeInGuide(t);
        return;
    }
    FadeInGuide(t);
}

// The backdrop fades first, then the plate fades and grows together. By default, at 0.15 s the
// backdrop is at 0.5 and the plate at 0; at 0.35 s the backdrop is at 1 and the plate at 0.5.
// showBackGroundTimeDeltaTime is a divisor and must stay above zero.
void MainUI::FadeInGuide(float elapsed) {
    if (m_guideFade != nullptr) {
        m_guideFade->SetAlpha(Clamp01(elapsed / showBackGroundTimeDeltaTime));
    }
    const float plate = Clamp01((elapsed - showBackGroundTimeDeltaTime) / kPlateFadeSeconds);
    if (m_guidePlateFade != nullptr) {
        m_guidePlateFade->SetAlpha(plate);
    }
    SetScale(GuideTitleBG, plate);
}

void MainUI::DismissDailyGuide() {
    // Saved at once, so CheckDailyGuide finds it at the next Show and after a restart, and does
    // not start the guide again.
    engine::Prefs().SetInt(PrefKey_TutorialMainDaily, 1);
    engine::Prefs().Save();
    for (engine::Object* part : {GuideBG, GuideTitleBG, GuideArraw}) {
        SetShown(part, false);
    }
    if (GuideArraw != nullptr) {
        // The arrow's tween has no end of its own, so hiding the arrow is not enough.
        GetScene().Tweens().Kill(*GuideArraw);
    }
    if (m_dailyLift != nullptr) {
        m_dailyLift->Set(engine::SortingLayers::Index("Default"), 0);
    }
    // Ends the fading in FixedUpdate and keeps a later daily press from dismissing the guide
    // again.
    GuideState = GuideDone;
}

// ---- buttons ----------------------------------------------------------------------

void MainUI::OnButton(const std::string& handler) {
    // The strings must match Handlers() letter for letter, including the "Hanlder" spelling; an
    // unknown name does nothing.
    if (handler == "OnPressPlayHanlder") {
        OnPressPlayHanlder();
    } else if (handler == "OnPressDailyHanlder") {
        OnPressDailyHanlder();
    } else if (handler == "OnPressMainSetting") {
        OnPressMainSetting();
    } else if (handler == "OnPressLanguage") {
        OnPressLanguage();
    } else if (handler == "OnPressTurnableBtnEvent") {
        OnPressTurnableBtnEvent();
    } else if (handler == "OnPressGuideBtn") {
        OnPressGuideBtn();
    }
}

void MainUI::OnBack() {
    UIManager::instance->Show(UIManager::QuitGameDialogName);
}

void MainUI::StartLevel(bool daily) {
    GameLevelController& session = GameLevelController::Instance();
    // Written for both kinds of level, so a normal game clears the flag a daily one left, and
    // before InitLevel, so the level is set up with it in place.
    session.mIsDaily = daily;
    session.InitLevel();
}

void MainUI::OnPressPlayHanlder() {
    // The level is initialised before the play screen is asked to show.
    StartLevel(false);
    PlayHide_Ani();
    UIManager::instance->Show(UIManager::PlayUIName);
}

void MainUI::OnPressDailyHanlder() {
    // The locked case is tested before the finished one, so a player without access is told that
    // rather than that today is done. Both leave the screen as it is.
    if (!isDailyEnable()) {
        ShowMessage("MainUI_DailyPuzzle_No");
        return;
    }
    if (!DailyController::isTodayAvailable()) {
        ShowMessage("MainUI_DailyPuzzle_Finish");
        return;
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    StartLevel(true);
    UIManager::instance->Show(UIManager::PlayUIName);
    // Starting the puzzle counts as having followed the guide, even while it is still fading in.
    if (GuideState == GuideFadingIn || GuideState == GuideShown) {
        DismissDailyGuide();
    }
    PlayHide_Ani();
}

void MainUI::ShowMessage(const char* key) {
    // If a message is already on its way, Init drops this one, so repeated taps do not queue up.
    if (auto* message = UIManager::instance->Get<PopUpCommonUI>(UIManager::PopUpCommonUIName)) {
        message->Init(LocalizedLanguage::Instance().GetLocalStr(key));
    }
}

// Settings and the language list open without PlayHide_Ani, so this screen stays active beneath
// them.
void MainUI::OnPressMainSetting() {
    UIManager::instance->Show(UIManager::SettingUIName);
}

void MainUI::OnPressLanguage() {
    UIManager::instance->Show(UIManager::PopupMainLanguageUIName);
}

void MainUI::OnPressTurnableBtnEvent() {
    PlayHide_Ani();
    // Closing the wheel comes back here.
    UIManager::instance->IsMainUIShow = true;
    UIManager::instance->Show(UIManager::TurnableUIName);
}

// Only closes the guide; the daily puzzle still needs its own press.
void MainUI::OnPressGuideBtn() {
    DismissDailyGuide();
}
