// The level session: which level is being played, the judging of every
// submitted word, completion and the level counters, and the level's saved
// progress (shown letters, snapshot, crossing states, word order).
//
//   GameLevelController::Instance().InitLevel();
//   GameLevelController::Instance().CheckAnswer("LATE");
//
// The session owns the board of the level in play (a BoardModel, built when
// the level starts): its rules change the board, and the play screen (a
// PlayView), whose cells and lines hold an index into it, shows the change.
// Created on first use and kept for the process; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/StaticRef.h"
#include "engine/routine/Routine.h"
#include "puzzle/BoardModel.h"
#include "puzzle/GameLevel.h"
#include "puzzle/PlayView.h"

class GameLevelController {
public:
    static GameLevelController& Instance();
    // Watched by the board's views (engine::Handle), which outlive a reset.
    const engine::Lifetime& GetLifetime() const { return m_lifetime; }

    // Starting this regular level offers the daily-login gift.
    static constexpr std::int32_t kDailyLoginLevel = 7;

    // The level being played, a private copy; absent when none was found.
    std::optional<GameLevel> curGameLevel;
    // Upper-cased answer of the next unsolved word, for the answer reminder.
    std::string nextWord;
    struct IsLastShowAdsField {
        bool value = false;
    };
    inline static constexpr engine::StaticRef<IsLastShowAdsField> IsLastShowAds{};
    // Consecutive wrong or repeated words since the last correct word or hint.
    std::int32_t Wrong_Num = 0;
    bool IsExtraWord = false;
    // The line the automatic hint points at, by line index; -1 for none.
    int curHintLine = -1;
    bool mIsDaily = false;
    // Distinct lengths of the answers still to be found, first seen first.
    std::vector<std::int32_t> wordLengths;
    // Words submitted and lines revealed in this level, in order.
    std::vector<std::string> wordOrder;
    std::function<void(const GameLevel*)> OnInitFinish;
    std::function<void(const GameLevel&)> OnCompleteBefore;
    std::function<void()> OnCompleteAfter;
    engine::Handle<PlayView> mPlayUI;
    bool enableAuto = true;
    bool isLevelCompleting = false;
    // The board of the level in play; empty before the first level.
    BoardModel board;

    // Level counters, in the plain store under the current language index.
    static std::int32_t getCurLevel(bool isDaily);
    static void saveCurLevel(bool isDaily, std::int32_t n);
    static std::int32_t getMaxLevel();
    static void saveMaxLevel(std::int32_t n);
    std::int32_t getCurLevelMax(bool isDaily) const;
    // A replay: a regular level below the highest unlocked one, or a daily
    // level of another day. Old levels pay no bonuses, score or extra coins.
    static bool isOldLevel(const GameLevel* level);

    void InitLevel();
    // A fresh board for the level; the play screen then restores the saved
    // progress into it as it builds its views.
    void BuildBoard(const GameLevel& level);
    void CheckAnswer(const std::string& checkWord);
    void CheckGameComplete();
    void OnLevelComplete();
    void StartNextLevel();
    // Starts the play report of the level being entered.
    void initBlog();

    // Progress record keys: B, B + "_info", B + "_cross".
    std::string GetLevelShowProgressKey(std::int32_t level, std::string_view suffix) const;
    std::string GetLevelInfoProgreeKey(std::int32_t level) const;
    std::string GetLevelCrossProgressKey(std::int32_t level) const;

    // The key follows the session's own daily flag; isDaily is not consulted.
    void SaveLevelProgress(bool isDaily, std::int32_t level);
    void SaveCurrentLevelProgress();
    std::vector<std::string> GetLevelShownProgress(bool isDaily, std::int32_t level) const;
    void ClearLevelShownProgress(bool isDaily, std::int32_t level);
    void SaveCurrentLevelCrossProgress();
    std::optional<std::vector<SavedCellStruct>> GetLevelCrossProgress(std::int32_t level) const;
    void SaveCurrentLevelOrder(const std::string& word, bool isCheck);

    // Hints (GameLevelControllerHints.cpp): the paid letter hint and the
    // automatic hint line with its 6 s timer, owned by the screen manager.
    static constexpr float kHintLineDelaySeconds = 6.0f;
    static constexpr float kHintAnswerDelaySeconds = 0.5f;
    engine::RoutineHandle delayShowNextLine;
    void HintClick(std::function<void()> OnHintFinsh);
    void PrepearNextHintLine();
    void PrepearNextHintLineActive();
    void RepeatShowNextWordLine(bool showNow);
    static engine::Routine DelayShowNextLine();

private:
    GameLevelController() = default;

    engine::Lifetime m_lifetime;

    bool IsExtra(const std::string& checkWord) const;
    void OnRepeat(const std::string& checkWord);
    void OnCorrect(int line, const std::string& checkWord);
    void OnExtra(const std::string& checkWord);
    void OnWrong(const std::string& checkWord);
    void CountMiss();
    bool HasWordLength(std::int32_t length) const;
    void SetNextWord(const std::string& word);
    void LoadSnapshot();
    // Every line of the level's board has finished its reveal.
    bool IsBoardSolved() const;
};
