/*
 * Plays the game unattended for a given number of levels, as coroutines that wait on game time and
 * then tap or swipe through ScriptRunner. Run drives each round: it clears ads and popups, gets
 * from the main screen to the board, lets SolveLevel swipe the words, waits for the pass and calls
 * MoveOn. Since a popup, an ad or a lesson can appear during any wait, the loops read the game's
 * state again after each one instead of remembering it. Ad counts gather in m_ads over the whole
 * run, swipe and button counts in a Tally per level. The outcome leaves through m_host as text
 * lines and an exit code.
 */
#include "shell/AutoPlayer.h"

#include <algorithm>

#include "ads/RewardVideoManager.h"
#include "board/Cell.h"
#include "board/ExtraWord.h"
#include "board/FreeCoins.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/TutorialManager.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Utf8.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/ui/Button.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/ScriptRunner.h"

namespace {

bool OnMainScreen() {
    const UIManager* ui = UIManager::instance;
    return ui != nullptr && ui->isPopupActive(UIManager::MainUIName);
}

// 0 while no level is loaded. MoveOn compares two readings to see that the next level has arrived.
int LevelNumber() {
    const auto& level = GameLevelController::Instance().curGameLevel;
    return level ? level->level : 0;
}

bool SecondLineHidden() {
    const PlayUI* play = PlayUI::instance;
    return play != nullptr && play->lines.size() > 1 && !play->lines[1]->isShown();
}

// An empty board counts as not shown: all_of is true for an empty list, and SolveLevel would then
// stop before the lines exist.
bool AllShown() {
    if (PlayUI::instance == nullptr || PlayUI::instance->lines.empty()) {
        return false;
    }
    const auto& lines = PlayUI::instance->lines;
    return std::all_of(lines.begin(), lines.end(), [](const LineWord* l) { return l->isShown(); });
}

}  // namespace

// Returns at once; the play itself goes on in the started routine, and m_finished turns true when
// that ends, whether it succeeded or not.
void AutoPlayer::Play(int levels) {
    m_finished = false;
    StartRoutine(Run(levels));
}

// Polled from wait conditions while screens come and go, so each instance is tested before it is
// used. The board must be active with lines, the wheel must have letter positions and LineDrawer
// must have IsDrag set.
bool AutoPlayer::ReadyToSwipe() {
    return PlayUI::instance != nullptr && PlayUI::instance->GetObject().ActiveInHierarchy() &&
           !PlayUI::instance->lines.empty() && Pan::instance != nullptr &&
           !Pan::instance->letterPositions.empty() && LineDrawer::instance != nullptr &&
           LineDrawer::instance->IsDrag;
}

// Takes the first hidden line in board order, or null when none is left. PlayUI must exist.
LineWord* AutoPlayer::NextUnsolvedLine() {
    for (LineWord* line : PlayUI::instance->lines) {
        if (!line->isShown()) {
            return line;
        }
    }
    return nullptr;
}

std::string AutoPlayer::WrongWord() {
    // Two wheel letters reversed: short, spellable, rarely a word.
    const std::string wheel = ScriptRunner::Describe("wheel").front().substr(6);
    // With the wheel letters CAT the word is AC. An empty result, for fewer than two letters or a
    // word that is an answer of this level, makes SolveLevel use the turn for something else.
    if (engine::utf8::Length(wheel) < 2) {
        return {};
    }
    const std::string word = engine::utf8::CharAt(wheel, 1) + engine::utf8::CharAt(wheel, 0);
    for (const LineWord* line : PlayUI::instance->lines) {
        if (engine::utf8::ToUpper(line->answer) == word) {
            return {};
        }
    }
    return word;
}

// The first of the level's extra words that is neither found already nor impossible to spell on
// the wheel; empty when there is none. Words are put in upper case before both tests.
std::string AutoPlayer::NewExtraWord() {
    const auto& level = GameLevelController::Instance().curGameLevel;
    if (!level || ExtraWord::instance == nullptr) {
        return {};
    }
    for (const std::string& extra : level->extraWords) {
        const std::string word = engine::utf8::ToUpper(extra);
        if (!ExtraWordStore::IsFound(ExtraWord::instance->extraWords, word) &&
            ScriptRunner::SlotsFor(word)) {
            return word;
        }
    }
    return {};
}

// One line of what the game shows before the bot touches anything: the shown
// progress in the stored form (a cell "1" or "0" each, "_", the line's flag).
void AutoPlayer::ReportStart() {
    std::string extras;
    if (ExtraWord::instance != nullptr) {
        for (const std::string& word : ExtraWord::instance->extraWords) {
            extras += (extras.empty() ? "" : ",") + word;
        }
    }
    // Two lines of three cells, the first solved and the second with only its middle letter open,
    // give "111_1,010_0".
    std::string shown;
    for (const LineWord* line : PlayUI::instance->lines) {
        shown += shown.empty() ? "" : ",";
        for (const Cell* cell : line->cells) {
            shown += cell->isLetterShown() ? '1' : '0';
        }
        shown += line->isShown() ? "_1" : "_0";
    }
    m_host.output("autoplay start: " + ScriptRunner::Describe("items").front() + "; " +
                  ScriptRunner::Describe("level").front() + "; extras=" + extras +
                  "; shown=" + shown);
}

// Taps the first interactable button under the play screen whose handler name matches, and does
// nothing when there is none. The counter rises only when a button is found; it is written from
// inside the routine, so it must live until the caller's co_await returns.
engine::Routine AutoPlayer::TapButton(const char* handler, int* counter) {
    engine::Object* play = PlayUI::instance != nullptr ? &PlayUI::instance->GetObject() : nullptr;
    if (play == nullptr) {
        co_return;
    }
    for (engine::Button* button : play->GetComponentsInChildren<engine::Button>()) {
        if (button->HandlerName() == handler && button->Interactable()) {
            ++*counter;
            co_await ScriptRunner::Tap(&GetScene(), ScriptRunner::CentreOf(button->GetObject()));
            co_return;
        }
    }
}

// Translates the tutorial's state into what the bot has to do. State is judged before type: only
// WAITING_ACT asks for an action, and only then does the type choose which one. Watch means keep
// the hands off until the tutorial moves.
AutoPlayer::Lesson AutoPlayer::CurrentLesson() {
    const TutorialManager* tutorial = TutorialManager::instance;
    if (tutorial == nullptr || tutorial->mType == TutorialType::NONE ||
        tutorial->mType == TutorialType::WORD_0) {
        // The idle pointer only suggests; it holds nothing back.
        return Lesson::None;
    }
    switch (tutorial->mState) {
        case TutorialState::SHOWING:
        case TutorialState::DONE:
            return Lesson::Watch;
        case TutorialState::RESET:
            // The first word's lesson leads on to the second one shortly.
            return tutorial->mType == TutorialType::WORD_1 && SecondLineHidden() ? Lesson::Watch
                                                                                 : Lesson::None;
        case TutorialState::INIT:
            return Lesson::None;
        case TutorialState::WAITING_ACT:
            break;
    }
    switch (tutorial->mType) {
        case TutorialType::HINT_RESET:
            return Lesson::TapHint;
        case TutorialType::FINGER_BTN:
            return Lesson::TapFinger;
        case TutorialType::FINGER_CLICK:
            return Lesson::TapCell;
        // The remaining lesson types are answered by swiping the tutorial's current line.
        default:
            return Lesson::SwipeWord;
    }
}

// Carries out the lessons answered by a tap; SolveLevel swipes the word lessons itself. It relies
// on a tutorial being present, which holds because CurrentLesson gives None without one.
engine::Routine AutoPlayer::FollowLesson(Lesson lesson, Tally* tally) {
    const TutorialManager* tutorial = TutorialManager::instance;
    // Remembered before the tap, so that the wait at the end can tell when the tutorial has left
    // this step.
    const TutorialType type = tutorial->mType;
    const TutorialState state = tutorial->mState;
    switch (lesson) {
        case Lesson::TapHint:
            co_await TapButton(kHintHandler, &tally->hints);
            break;
        case Lesson::TapFinger: {
            // Counted apart and dropped: the tally's fingers rise when the cell is tapped, so one
            // use of the finger is not counted twice.
            int presses = 0;
            co_await TapButton(kFingerHandler, &presses);
            break;
        }
        case Lesson::TapCell:
            if (const Cell* cell = tutorial->curHammerCell.Get()) {
                ++tally->fingers;
                co_await ScriptRunner::Tap(&GetScene(), ScriptRunner::CentreOf(cell->GetObject()));
            }
            break;
        default:
            break;
    }
    engine::Scene* scene = &GetScene();
    const double tapped = scene->GetTime().GameTime();
    // Without this wait SolveLevel would see the same lesson and tap again at once. If the
    // tutorial has not moved within kLessonPatience the wait ends anyway, and the next pass
    // repeats the tap.
    engine::WaitUntil movedOn{[scene, tapped, type, state] {
        const TutorialManager* now = TutorialManager::instance;
        return now == nullptr || now->mType != type || now->mState != state ||
               scene->GetTime().GameTime() - tapped > kLessonPatience;
    }};
    co_await movedOn;
}

// Each pass takes one step and starts over, because the board may have changed during the wait.
// What covers the board comes first: ads, then popups, then lessons, and only then a swipe. It
// reports nothing about success; Run decides that from the game's own signs.
engine::Routine AutoPlayer::SolveLevel(Tally* tally) {
    engine::Scene* scene = &GetScene();
    int actions = 0;
    // One time limit for the whole level, not for each pass.
    const double start = scene->GetTime().GameTime();
    while (!AllShown()) {
        engine::WaitUntil ready{[scene, start] {
            return ReadyToSwipe() || PopupOverPlay() || CurrentLesson() != Lesson::None ||
                   scene->GetTime().GameTime() - start > kLevelTimeout;
        }};
        co_await ready;
        if (scene->GetTime().GameTime() - start > kLevelTimeout) {
            break;
        }
        if (AdUp()) {
            co_await DealWithAds();
            continue;
        }
        if (PopupOverPlay()) {
            co_await PutAwayPopups();
            continue;
        }
        const Lesson lesson = CurrentLesson();
        if (lesson == Lesson::Watch) {
            co_await engine::WaitForSeconds{kWatchStep};
            continue;
        }
        if (lesson != Lesson::None && lesson != Lesson::SwipeWord) {
            co_await FollowLesson(lesson, tally);
            continue;
        }
        // A word lesson takes its word and nothing else: a shuffle would end it.
        const bool free = lesson == Lesson::None;
        // Only passes that get as far as a swipe count, so ads, popups and tapped lessons do not
        // shift the rhythm of shuffles, hints, wrong words and extras.
        ++actions;
        if (free && actions % kShuffleEvery == 0) {
            co_await TapButton(kShuffleHandler, &tally->shuffles);
        }
        if (free && actions % kHintEvery == 0) {
            co_await TapButton(kHintHandler, &tally->hints);
        }
        std::string word;
        // The word is fetched only on its turn, and an empty one hands the turn on: wrong word
        // first, then extra word, then an ordinary line. When a turn suits both, the wrong word
        // wins and the short circuit keeps NewExtraWord from overwriting it.
        const bool wrong = free && actions % kWrongEvery == 0 && !(word = WrongWord()).empty();
        const bool extra =
            !wrong && free && actions % kExtraEvery == 0 && !(word = NewExtraWord()).empty();
        // During a word lesson nothing has been awaited since CurrentLesson, so the tutorial
        // instance it saw is still there to be read.
        LineWord* line = wrong || extra ? nullptr
                         : free         ? NextUnsolvedLine()
                                        : TutorialManager::instance->currentLine.Get();
        // Reached, for example, when the hint just tapped opened the last line.
        if (line == nullptr && !wrong && !extra) {
            break;
        }
        if (line != nullptr) {
            word = line->answer;
        }
        // Looked up after any shuffle, because the letters may have changed places. A word that
        // cannot be spelled ends the level's play, and Run then waits for a pass until its time
        // limit.
        const auto slots = ScriptRunner::SlotsFor(word);
        if (!slots) {
            m_host.output("autoplay: the wheel cannot spell " + word);
            break;
        }
        co_await ScriptRunner::Swipe(scene, ScriptRunner::SwipePoints(*slots));
        // Counts the swipe, not its effect: a line still hidden after the pause is picked, and
        // counted, again.
        ++(wrong ? tally->wrong : extra ? tally->extras : tally->words);
        co_await engine::WaitForSeconds{wrong ? 0.3f : 0.6f};
    }
}

bool AutoPlayer::FreeVideoOffered() {
    const PlayUI* play = PlayUI::instance;
    return play != nullptr && play->freeCoins != nullptr && play->freeCoins->IconShown();
}

// An ad can be up in two places: the network's overlay, or the game's own popup for native ads.
bool AutoPlayer::AdUp() {
    const UIManager* ui = UIManager::instance;
    return engine::platform::AdOverlay::ShowingNetwork() != nullptr ||
           (ui != nullptr && ui->isPopupActive(UIManager::PopupAdsUIName));
}

// Returns at once when no ad is up, so callers need not ask first. It loops because closing one ad
// may uncover another.
engine::Routine AutoPlayer::DealWithAds() {
    while (AdUp()) {
        co_await engine::WaitForSeconds{kAdLookSeconds};
        // Read after the pause, so the choice below rests on what is showing now.
        const engine::platform::AdNetwork* network = engine::platform::AdOverlay::ShowingNetwork();
        if (network != nullptr &&
            network->Showing()->format == engine::platform::AdFormat::RewardedVideo) {
            co_await WatchOrDecline();
            continue;
        }
        // With both kinds up, the overlay is closed first and the popup on a later pass.
        const char* close =
            network != nullptr ? "AdOverlay/SimAd/CloseBtn" : "PopUpAdsUI/Panel/CloseBtn";
        ++(network != nullptr ? m_ads.interstitials : m_ads.natives);
        if (engine::Object* button = ScriptRunner::FindPath(GetScene(), close)) {
            co_await ScriptRunner::Tap(&GetScene(), ScriptRunner::CentreOf(*button));
        }
        co_await engine::WaitForSeconds{0.4f};
    }
}

// Each call raises exactly one of the two counters, so the parity of their sum alternates: 0
// watches, 1 declines, 2 watches again.
engine::Routine AutoPlayer::WatchOrDecline() {
    // By turns: sit through the video, or give up on it early.
    const bool watch = (m_ads.videosWatched + m_ads.videosDeclined) % 2 == 0;
    engine::Scene* scene = &GetScene();
    const double start = scene->GetTime().GameTime();
    if (watch) {
        // Ends when the video has run out, when the overlay is gone or after kVideoPatience, so a
        // video that stalls cannot hold up the run.
        engine::WaitUntil ended{[scene, start] {
            const auto* network = engine::platform::AdOverlay::ShowingNetwork();
            return network == nullptr || network->VideoSecondsLeft() <= 0 ||
                   scene->GetTime().GameTime() - start > kVideoPatience;
        }};
        co_await ended;
        co_await engine::WaitForSeconds{0.3f};
    }
    ++(watch ? m_ads.videosWatched : m_ads.videosDeclined);
    // Both ways end on the same close button; only the time of the tap differs. Nothing is tapped
    // if the overlay has already gone.
    if (engine::Object* button = ScriptRunner::FindPath(GetScene(), "AdOverlay/SimAd/CloseBtn")) {
        co_await ScriptRunner::Tap(&GetScene(), ScriptRunner::CentreOf(*button));
    }
    co_await engine::WaitForSeconds{0.4f};
}

// Sets the bot's own counts beside those of RewardVideoManager, so that videos watched can be
// compared with videos completed and paid. The started count covers only videos opened from the
// icon, while watched and declined cover every rewarded video the bot met.
std::string AutoPlayer::AdsLine() const {
    const RewardVideoManager& videos = RewardVideoManager::Instance();
    return "autoplay ads: interstitials=" + std::to_string(m_ads.interstitials) +
           " natives=" + std::to_string(m_ads.natives) +
           " videos=" + std::to_string(m_ads.videosStarted) +
           " watched=" + std::to_string(m_ads.videosWatched) +
           " declined=" + std::to_string(m_ads.videosDeclined) +
           " completed=" + std::to_string(videos.videosCompleted) +
           " paid=" + std::to_string(videos.videosPaid);
}

engine::Routine AutoPlayer::MoveOn() {
    UIManager* ui = UIManager::instance;
    if (ui != nullptr && ui->isPopupActive(UIManager::PopupLevelPassUIName)) {
        ui->Hide(UIManager::PopupLevelPassUIName);
        co_await engine::WaitForSeconds{0.4f};
    }
    // Read before the request, which may change the level right away; read later, the wait could
    // miss the change and run to its limit.
    const int before = LevelNumber();
    GameLevelController::Instance().StartNextLevel();
    // A result ad may go up first, after its delay; the next level starts with it.
    engine::Scene* scene = &GetScene();
    const double asked = scene->GetTime().GameTime();
    // An ad also ends the wait and is left up: Run deals with it at the start of its next round or
    // after its last one.
    engine::WaitUntil started{[scene, asked, before] {
        return LevelNumber() != before || AdUp() ||
               scene->GetTime().GameTime() - asked > kRevealTimeout;
    }};
    co_await started;
}

// Names the popups that PutAwayPopups can clear, and the two must stay in step. Run loops without
// a time limit while this holds away from the main screen, so a popup added here but not handled
// there would keep it looping forever.
bool AutoPlayer::PopupOverPlay() {
    const UIManager* ui = UIManager::instance;
    return GiftUp() || (ui != nullptr && ui->isPopupActive(UIManager::FreeTipUIName));
}

bool AutoPlayer::GiftUp() {
    const UIManager* ui = UIManager::instance;
    return ui != nullptr && ui->isPopupActive(UIManager::PopUpDailyRewardUIName);
}

// The day's gift offered during play (at level 7, or on a resume) is taken as a
// player takes it: Claim once it has come up. Left open, it would cover the
// cells a later lesson asks to tap.
engine::Routine AutoPlayer::ClaimGift(engine::Scene* scene) {
    const double asked = scene->GetTime().GameTime();
    engine::WaitUntil claimable{[scene, asked] {
        return ScriptRunner::FindHandlerButton(kClaimHandler) != nullptr ||
               scene->GetTime().GameTime() - asked > kGiftPatience;
    }};
    co_await claimable;
    // Looked up again, since the wait may have ended by running out of patience with no button
    // there.
    if (const engine::Button* claim = ScriptRunner::FindHandlerButton(kClaimHandler)) {
        co_await ScriptRunner::Tap(scene, ScriptRunner::CentreOf(claim->GetObject()));
        co_await engine::WaitForSeconds{kGiftCloseSeconds};
    }
    // If the claim did not close the gift, it is hidden directly, so that PopupOverPlay can turn
    // false and the callers' loops can go on.
    if (GiftUp()) {
        UIManager::instance->Hide(UIManager::PopUpDailyRewardUIName);
    }
}

// Unlike ClaimGift, this hides the gift without claiming it, then presses the guide's button if
// one is found. With neither present it does nothing.
engine::Routine AutoPlayer::ClearMainScreen(engine::Scene* scene) {
    UIManager* ui = UIManager::instance;
    if (ui != nullptr && ui->isPopupActive(UIManager::PopUpDailyRewardUIName)) {
        ui->Hide(UIManager::PopUpDailyRewardUIName);
        co_await engine::WaitForSeconds{0.4f};
    }
    if (engine::Button* guide = ScriptRunner::FindHandlerButton("MainUI.OnPressGuideBtn")) {
        co_await ScriptRunner::Tap(scene, ScriptRunner::CentreOf(guide->GetObject()));
    }
}

engine::Routine AutoPlayer::PutAwayPopups() {
    UIManager* ui = UIManager::instance;
    if (ui == nullptr) {
        co_return;
    }
    if (GiftUp()) {
        co_await ClaimGift(&GetScene());
    }
    // Tested after the gift has been dealt with, so a tip that came up in the meantime is closed
    // in the same call.
    if (ui->isPopupActive(UIManager::FreeTipUIName)) {
        if (engine::Object* close = ScriptRunner::FindPath(GetScene(), kFreeTipClose)) {
            co_await ScriptRunner::Tap(&GetScene(), ScriptRunner::CentreOf(*close));
            co_await engine::WaitForSeconds{0.4f};
        }
    }
}

// Every way out sets m_finished and then calls quit: 0 after all levels, 1 when no board can be
// reached or a level is not passed. With levels at 0 it goes straight to the closing steps.
engine::Routine AutoPlayer::Run(int levels) {
    for (int i = 0; i < levels; ++i) {
        const double asked = GetScene().GetTime().GameTime();
        // Awaited again in the loop below. Its limit runs from the start of the round, so repeated
        // waits do not extend it.
        engine::WaitUntil ready{[this, asked] {
            return AdUp() || ReadyToSwipe() || OnMainScreen() || PopupOverPlay() ||
                   GetScene().GetTime().GameTime() - asked > kLevelTimeout;
        }};
        co_await ready;
        // On the main screen a gift is left alone here, because ClearMainScreen puts it away
        // further down. Both calls in the loop do nothing when their kind is absent.
        while (AdUp() || (PopupOverPlay() && !OnMainScreen())) {
            co_await DealWithAds();
            co_await PutAwayPopups();
            co_await ready;
        }
        // The video the icon offers, every other level, once the new board
        // has settled in and the icon has finished popping up.
        if (i % 2 == 1 && engine::platform::AdNetworks::First() != nullptr) {
            co_await engine::WaitForSeconds{kAdLookSeconds};
        }
        // Asked after the pause, when the icon has had time to appear. Rounds count from 0, so a
        // run of four levels tries this before the second and the fourth.
        if (i % 2 == 1 && FreeVideoOffered()) {
            co_await PutAwayPopups();
            co_await engine::WaitForSeconds{kIconSettleSeconds};
            int taps = 0;
            co_await TapButton(kFreeVideoHandler, &taps);
            co_await engine::WaitForSeconds{0.2f};
            // A tap alone proves nothing; the video counts as started only if an ad is up shortly
            // afterwards.
            m_ads.videosStarted += AdUp() ? 1 : 0;
            co_await DealWithAds();
        }
        engine::Object* playButton = ScriptRunner::FindPath(GetScene(), "MainUI/PlayBtn");
        if (!ReadyToSwipe() && OnMainScreen() && playButton != nullptr) {
            // A returning player starts on the main screen: once its entrance is
            // over, put away the day's gift or the daily guide, whichever came,
            // and press its play button.
            co_await engine::WaitForSeconds{kMainEntranceSeconds};
            co_await ClearMainScreen(&GetScene());
            co_await ScriptRunner::Tap(&GetScene(), ScriptRunner::CentreOf(*playButton));
            // Shares the round's time limit. When it runs out, the check below ends the run.
            engine::WaitUntil playing{[this, asked] {
                return ReadyToSwipe() || GetScene().GetTime().GameTime() - asked > kLevelTimeout;
            }};
            co_await playing;
        }
        if (!ReadyToSwipe()) {
            m_host.output(GameLevelController::Instance().curGameLevel
                              ? "autoplay: no level on the play screen to swipe"
                              : "autoplay: no more levels after level " +
                                    std::to_string(GameLevelController::getCurLevel(false) - 1));
            m_finished = true;
            m_host.quit(1);
            co_return;
        }
        // Only the first round reports, after the check above has made sure that the board and its
        // lines exist.
        if (i == 0) {
            ReportStart();
        }
        // Kept now, because the report and levelDone come after the pass, when the current level
        // may already be another.
        const int number = LevelNumber();
        Tally tally;
        co_await SolveLevel(&tally);
        const double start = GetScene().GetTime().GameTime();
        const int maxBefore = GameLevelController::getMaxLevel();
        // Either sign will do: the level-pass popup is up, or the highest level has risen and the
        // completion is no longer in progress. The second covers a pass that shows no popup.
        auto passed = [maxBefore] {
            const UIManager* ui = UIManager::instance;
            const bool popup = ui != nullptr && ui->isPopupActive(UIManager::PopupLevelPassUIName);
            return popup || (GameLevelController::getMaxLevel() > maxBefore &&
                             !GameLevelController::Instance().isLevelCompleting);
        };
        // A named wait: GCC 12 destroys a temporary awaitable's function twice.
        engine::WaitUntil done{[this, start, passed] {
            return passed() || GetScene().GetTime().GameTime() - start > kLevelTimeout;
        }};
        co_await done;
        // Asked again because the wait also ends at its time limit. The answer is kept, so the
        // pause below cannot change what was reported.
        const bool solved = passed();
        m_host.output("autoplay level " + std::to_string(number) + (solved ? " solved" : " stuck") +
                      ": words=" + std::to_string(tally.words) + " wrong=" +
                      std::to_string(tally.wrong) + " hints=" + std::to_string(tally.hints) +
                      " shuffles=" + std::to_string(tally.shuffles) + " fingers=" +
                      std::to_string(tally.fingers) + " extras=" + std::to_string(tally.extras));
        // An optional hook, called for a stuck level too and before the run quits over it.
        if (m_host.levelDone) {
            // Once the level-pass popup has popped in.
            co_await engine::WaitForSeconds{0.6f};
            m_host.levelDone(number);
        }
        if (!solved) {
            m_finished = true;
            m_host.quit(1);
            co_return;
        }
        co_await MoveOn();
    }
    // MoveOn also ran after the last level and may have stopped at an ad, which is closed here so
    // that it is in the counts below.
    co_await DealWithAds();
    if (engine::platform::AdNetworks::First() != nullptr) {
        m_host.output(AdsLine());
    }
    m_finished = true;
    m_host.quit(0);
}
