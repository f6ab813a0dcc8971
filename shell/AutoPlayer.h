// A player bot: solves levels on the play screen through the same input a
// finger gives (swipes across the wheel letters, taps on buttons), now and
// then trying a wrong word, an extra word, a shuffle or a hint, and reports
// one line a level. Before its first swipe it reports what the game shows
// (wallet, level counters, extra words found, the board), so that a run
// started on saved data can be checked against the store. It puts the
// level-pass popup away and starts the next level itself, so that a run is
// not led off onto the spin wheel when the flowers reach ten. Ads are met
// as a player meets them: an interstitial or a native-ad popup is looked at
// briefly and closed; a rewarded video offered by the play screen's icon is
// started on every other level, then watched to its end or closed early by
// turns.
//
//   scriptObject.AddComponent<AutoPlayer>(host).Play(3);
//
// Its object owns it; it runs as a routine there. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class LineWord;

class AutoPlayer : public engine::Component {
public:
    static constexpr float kLevelTimeout = 60.0f;
    // The main screen's stones grown in, and its daily guide faded in.
    static constexpr float kMainEntranceSeconds = 2.6f;
    static constexpr float kRevealTimeout = 4.0f;
    // How long a tapped lesson may take to move on before the bot taps again.
    static constexpr float kLessonPatience = 3.0f;
    static constexpr float kWatchStep = 0.1f;
    static constexpr int kWrongEvery = 4;
    static constexpr int kShuffleEvery = 5;
    static constexpr int kHintEvery = 7;
    static constexpr int kExtraEvery = 3;
    // The play screen's buttons, found by the handlers they name.
    static constexpr const char* kShuffleHandler = "Shuffle";
    static constexpr const char* kHintHandler = "HintClick";
    static constexpr const char* kFingerHandler = "OnPressHammer";
    static constexpr const char* kFreeVideoHandler = "OnPressFreeHitAdsHandler";
    static constexpr const char* kFreeTipClose = "PopUpFreeTipUI/Panel/CloseBtn";
    // How long the bot looks at an ad before closing it.
    static constexpr float kAdLookSeconds = 1.0f;
    static constexpr float kVideoPatience = 60.0f;
    // Longer than the icon's pop-up animation.
    static constexpr float kIconSettleSeconds = 0.6f;
    // The day's gift popup: how long its Claim may take to come up, and to close.
    static constexpr float kGiftPatience = 5.0f;
    static constexpr float kGiftCloseSeconds = 2.0f;
    static constexpr const char* kClaimHandler = "PopUpDailyRewardUI.OnPressClaimHandler";

    // What the bot did with the ads it met.
    struct AdTally {
        int interstitials = 0;
        int natives = 0;
        int videosStarted = 0;
        int videosWatched = 0;
        int videosDeclined = 0;
    };

    struct Host {
        std::function<void(const std::string&)> output;
        // Called after each solved level with its number; may write a screenshot.
        std::function<void(int)> levelDone;
        std::function<void(int)> quit;
    };

    explicit AutoPlayer(Host host) : m_host(std::move(host)) {}

    void Play(int levels);
    bool Finished() const { return m_finished; }
    const AdTally& Ads() const { return m_ads; }

    // The play screen shows a level that takes swipes.
    static bool ReadyToSwipe();

private:
    struct Tally {
        int words = 0;
        int wrong = 0;
        int hints = 0;
        int shuffles = 0;
        int fingers = 0;
        int extras = 0;
    };

    engine::Routine Run(int levels);
    engine::Routine SolveLevel(Tally* tally);
    // What the tutorial on screen asks of the player: to watch while its
    // overlay fades, to spell the word it traces, or to tap what its arrow
    // points at (the hint button, the finger button, then a cell).
    enum class Lesson { None, Watch, SwipeWord, TapHint, TapFinger, TapCell };
    static Lesson CurrentLesson();

    engine::Routine TapButton(const char* handler, int* counter);
    // Taps what the lesson points at, then waits for the lesson to move on.
    engine::Routine FollowLesson(Lesson lesson, Tally* tally);
    static LineWord* NextUnsolvedLine();
    static std::string WrongWord();
    // An extra word of the level the wheel spells and the jar lacks; empty when none.
    static std::string NewExtraWord();
    void ReportStart();
    engine::Routine MoveOn();
    static engine::Routine ClearMainScreen(engine::Scene* scene);
    // The day's gift or the free-tip offer over the play screen.
    static bool PopupOverPlay();
    static bool GiftUp();
    static engine::Routine ClaimGift(engine::Scene* scene);
    // Closes, watches or declines whatever ad is up, until none is.
    engine::Routine DealWithAds();
    engine::Routine WatchOrDecline();
    // The day's gift and the free-tip offer both cover the video icon: a
    // player puts them away before reaching for it.
    engine::Routine PutAwayPopups();
    static bool AdUp();
    static bool FreeVideoOffered();
    std::string AdsLine() const;

    Host m_host;
    bool m_finished = false;
    AdTally m_ads;
};
