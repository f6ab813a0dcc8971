/*
 * Takes a level from loading to the advance of the counters. InitLevel picks the level, swaps in
 * its saved snapshot, builds the board and hands the level to the play screen. CheckAnswer sorts a
 * submitted word into correct, repeated, extra or wrong, and the handler for that case updates the
 * miss count, the play report and the screen. CheckGameComplete saves the progress and, once the
 * board is complete, deletes the record and calls OnLevelComplete, which moves the counters.
 * StartNextLevel leads back to InitLevel, with or without an ad.
 */
#include "puzzle/GameLevelController.h"

#include <algorithm>
#include <memory>

#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "ads/InterstitialAdsManager.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "engine/io/Utf8.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/Blog.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/ExtraWordView.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelProgress.h"
#include "puzzle/LevelText.h"
#include "puzzle/ProtectedPrefs.h"
#include "puzzle/SessionFlags.h"
#include "puzzle/TutorialView.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/LogHelper.h"
#include "services/NotificationManager.h"
#include "services/SocialAppEvents.h"

namespace {

constexpr const char* kNextWordKey = "nextword";
constexpr const char* kWindowHintKey = "WindowHint";
constexpr float kAutoAnswerPause = 0.1f;
constexpr float kMinimumSwipeSeconds = 0.1f;

int LanguageIndex() {
    return JsonManager::GetLanguageIndex();
}

// Gives each language its own counters: with language index 22, "CurrLevel" becomes "CurrLevel22".
std::string CounterKey(const char* prefix) {
    return prefix + std::to_string(LanguageIndex());
}

// Counts characters, not bytes: "ÖL" has length 2 although it takes 3 bytes in UTF-8.
std::int32_t Length(const std::string& word) {
    return static_cast<std::int32_t>(engine::utf8::Length(word));
}

// Reads 0 when no scene is current, so callers get a usable number without checking for one.
float GameClock() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? static_cast<float>(scene->GetTime().GameTime()) : 0.0f;
}

}  // namespace

GameLevelController& GameLevelController::Instance() {
    // The constructor is private, so the lambda calls new itself; std::make_unique could not reach
    // it.
    return engine::Context::Current().Get<GameLevelController>(
        [] { return std::unique_ptr<GameLevelController>(new GameLevelController()); });
}

// ---- level counters -------------------------------------------------------

std::int32_t GameLevelController::getCurLevel(bool isDaily) {
    if (isDaily) {
        return DailyController::getCurrentDailyLevel();
    }
    const std::string key = CounterKey("CurrLevel");
    const std::int32_t stored = engine::Prefs().GetInt(key, 1);
    // Levels count from 1: anything lower is damage and reads as the default.
    if (stored < 1) {
        engine::log::Debug("{} holds {}, not a level number: read as 1", key, stored);
        return 1;
    }
    return stored;
}

void GameLevelController::saveCurLevel(bool isDaily, std::int32_t n) {
    if (isDaily) {
        DailyController::saveCurrentDailyLevel(n);
    } else {
        engine::Prefs().SetInt(CounterKey("CurrLevel"), n);
    }
}

std::int32_t GameLevelController::getMaxLevel() {
    return engine::Prefs().GetInt(CounterKey("MaxLevel"), 1);
}

void GameLevelController::saveMaxLevel(std::int32_t n) {
    engine::Prefs().SetInt(CounterKey("MaxLevel"), n);
}

// This is the number of entries in the table, not the highest level number in it. For daily levels
// it is 0 while no daily table exists.
std::int32_t GameLevelController::getCurLevelMax(bool isDaily) const {
    const DictionaryManager& library = DictionaryManager::Instance();
    if (isDaily) {
        const auto daily = library.DailyTables();
        return daily ? static_cast<std::int32_t>(daily->size()) : 0;
    }
    return static_cast<std::int32_t>(library.Tables()->curLanWords.size());
}

// A regular level is judged by the two counters alone, not by its own number: current 5 with
// maximum 12 is a replay, current 12 with maximum 12 is not. A daily level is old when its date
// does not occur in today's date string. Null and undated daily levels count as not old.
bool GameLevelController::isOldLevel(const GameLevel* level) {
    if (level == nullptr) {
        return false;
    }
    if (level->bDailyPuzzle) {
        if (level->date.empty()) {
            return false;
        }
        return DailyController::getTodayDateString().find(level->date) == std::string::npos;
    }
    return getCurLevel(false) < getMaxLevel();
}

// ---- a level from start to end ---------------------------------------------

void GameLevelController::InitLevel() {
    // The screen registry comes with the screen layer; until then the play
    // screen is reached as the class-wide instance it registers on creation.
    PlayView* play = PlayView::instance;
    mPlayUI = play != nullptr ? play->ViewHandle() : nullptr;
    if (play != nullptr) {
        play->ScreenObject().SetActive(true);
        OnInitFinish = [play](const GameLevel* level) { play->InitUI(level); };
        OnCompleteBefore = [play](const GameLevel& level) { play->onCompleteBefore(level); };
        OnCompleteAfter = [play] { play->onCompleteAfter(); };
    }
    curHintLine = -1;
    SessionFlags::IsPlay = true;

    // Must come before the level and its record are looked up, because both follow mIsDaily.
    // Without today's daily level the session falls back to the current regular one.
    if (mIsDaily && !DailyController::isTodayAvailable()) {
        mIsDaily = false;
    }
    ProtectedPrefs::Instance().useRijndael(true);

    curGameLevel = mIsDaily ? DictionaryManager::Instance().LoadDailyData()
                            : DictionaryManager::Instance().LoadData(getCurLevel(false));
    // With no level to play, the old board is emptied so that no later word is judged against it,
    // and the screen is told with null. Ads, play report and hints are not started.
    if (!curGameLevel) {
        board = BoardModel{};
        if (OnInitFinish) {
            OnInitFinish(nullptr);
        }
        return;
    }
    // The snapshot may replace curGameLevel, so it has to be loaded before the board and the word
    // lengths are derived from the level.
    LoadSnapshot();
    BuildBoard(*curGameLevel);

    // Starts from the answers of the whole level, each length once in order of first appearance:
    // words of 4, 3, 4 and 5 letters give 4, 3, 5. SaveLevelProgress later narrows the list to
    // what is left.
    wordLengths.clear();
    for (const WordStruct& word : curGameLevel->words) {
        const std::int32_t length = Length(word.word);
        if (!HasWordLength(length)) {
            wordLengths.push_back(length);
        }
    }
    wordOrder.clear();
    isLevelCompleting = false;

    if (!mIsDaily && getMaxLevel() == 1) {
        saveMaxLevel(1);
        saveCurLevel(false, 1);
    }

    engine::Prefs().Save();
    initBlog();
    AdsManager& ads = AdsManager::Instance();
    ads.LoadAds(AdsType::GAME_RESULT);
    ads.LoadAds(AdsType::FREE_HINT_ICON);
    ads.LoadAds(AdsType::CLOSE_SHOP_FREE_HINT);
    if (!mIsDaily && getCurLevel(false) == kDailyLoginLevel) {
        DailyLoginController::RequestPopup();
    }

    // The screen restores the saved reveals into the board as it builds its views, so the hint
    // line and the solved check below must wait until this call has returned.
    if (OnInitFinish) {
        OnInitFinish(&*curGameLevel);
    }
    PrepearNextHintLine();
    // Progress is saved as a line starts its reveal; a game stopped before the
    // last reveal ended comes back solved, and no line is left to complete it.
    if (IsBoardSolved()) {
        engine::log::Debug("level {} came back solved; completing it", curGameLevel->level);
        CheckGameComplete();
    }
}

void GameLevelController::BuildBoard(const GameLevel& level) {
    board.Rebuild(level);
}

// Relies on line i of the board belonging to word i of the level. An empty board is never solved,
// and a single line whose reveal has not finished is enough to say no.
bool GameLevelController::IsBoardSolved() const {
    if (!curGameLevel || board.lines.empty() || board.lines.size() != curGameLevel->words.size()) {
        return false;
    }
    for (std::size_t i = 0; i < board.lines.size(); ++i) {
        const BoardLine& line = board.lines[i];
        // The answers must match: a board left from another level says nothing.
        if (!line.shownFinish ||
            line.answer != engine::utf8::ToUpper(curGameLevel->words[i].word)) {
            return false;
        }
    }
    return true;
}

// A level already begun continues from its own stored copy, so a changed library does not alter
// the words under the saved progress. On a first visit, or when the stored text does not parse,
// the library's level is written as the new snapshot. Needs curGameLevel to be set.
void GameLevelController::LoadSnapshot() {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    const std::string key = GetLevelInfoProgreeKey(getCurLevel(mIsDaily));
    const std::string stored = prefs.GetString(key);
    if (!stored.empty()) {
        engine::log::Debug("load old level {}", stored);
        if (auto snapshot = LevelText::ParseLevel(stored)) {
            curGameLevel = std::move(*snapshot);
            return;
        }
        // A snapshot that does not parse is treated as absent.
        engine::log::Debug("snapshot {} is not a level; starting from the library's", key);
    }
    prefs.SetString(key, LevelText::WriteLevel(*curGameLevel));
}

// ---- judging a word ----------------------------------------------------------

void GameLevelController::CheckAnswer(const std::string& checkWord) {
    PlayView* play = mPlayUI.Get();
    if (play == nullptr || !curGameLevel) {
        engine::log::Debug("CheckAnswer {} without a level on screen", checkWord);
        return;
    }
    int found = board.FindCheckableLine(checkWord);
    // With auto-answer on, a word that matches no line can still solve one chosen by the board.
    // enableAuto then blocks the next such answer for 0.1 s, until the delayed call sets it again.
    if (found < 0 && SessionFlags::autoAnswer && enableAuto) {
        found = board.AutoAnswerLine();
        if (found >= 0) {
            enableAuto = false;
            play->ScreenObject().Invoke([this] { enableAuto = true; }, kAutoAnswerPause);
        }
    }
    // Runs before the word is judged, because a miss counted below may ask for the hint at once
    // with true, and that request has to come last.
    RepeatShowNextWordLine(false);

    if (found >= 0) {
        const BoardLine& line = board.lines[static_cast<size_t>(found)];
        // A line that is already shown, or that the screen does not have on its board, is treated
        // as a repeat and is not revealed again.
        if (line.shown || !play->IsLineOnBoard(found)) {
            OnRepeat(checkWord);
        } else {
            OnCorrect(found, checkWord);
        }
    } else if (IsExtra(checkWord)) {
        OnExtra(checkWord);
    } else {
        OnWrong(checkWord);
    }
    if (!IsExtraWord) {
        play->fadeOutTextPreview();
    }
}

// The lookup is in lower case, while board answers are upper case. A listed extra word counts only
// while an answer of its length is still to be found: with lengths 3 and 5 left, a listed 4-letter
// word is judged wrong.
bool GameLevelController::IsExtra(const std::string& checkWord) const {
    const std::vector<std::string>& extras = curGameLevel->extraWords;
    return HasWordLength(Length(checkWord)) &&
           std::find(extras.begin(), extras.end(), engine::utf8::ToLower(checkWord)) !=
               extras.end();
}

void GameLevelController::OnRepeat(const std::string& checkWord) {
    // An empty submission still gets the screen's reaction but counts neither as a miss nor as an
    // attempt.
    if (!checkWord.empty()) {
        CountMiss();
        Blog::Instance().attempt += 1;
    }
    mPlayUI->onAnswerRepeat();
    IsExtraWord = false;
}

void GameLevelController::OnExtra(const std::string& checkWord) {
    IsExtraWord = true;
    // Without a registered collector the word is still counted in the play report.
    if (ExtraWordView* collector = ExtraWordView::instance) {
        collector->ProcessWorld(*curGameLevel, checkWord);
    }
    Blog::Instance().attempt += 1;
    Blog::Instance().extraword += 1;
}

void GameLevelController::OnCorrect(int line, const std::string& checkWord) {
    PlayView& play = *mPlayUI.Get();
    board.RevealLine(line);
    // Compares with the stored reminder word, so it must run before SetNextWord overwrites that
    // word below. The board's answer is used rather than checkWord, since an auto-answered line
    // differs from what was submitted.
    if (board.lines[static_cast<size_t>(line)].answer == engine::Prefs().GetString(kNextWordKey)) {
        NotificationManager::Instance().GetHintsAndResetIt();
        if (engine::Prefs().GetInt(kWindowHintKey) > 0) {
            // Zeroed before the coins are added, so one window hint pays once.
            engine::Prefs().SetInt(kWindowHintKey, 0);
            CurrencyController::addCoins(CurrencyController::getCoinsByWindowHint());
        }
    }
    // When no unsolved line remains, the stored word stays until OnLevelComplete replaces it with
    // one from the next level.
    if (const int next = board.NextUnsolvedLine(line); next >= 0) {
        SetNextWord(board.lines[static_cast<size_t>(next)].answer);
    }
    TutorialView::Send(TutorialMessageType::FINISH_A_WORD);
    Wrong_Num = 0;
    Blog::Instance().attempt += 1;
    play.onAnswerCorrect(checkWord, line);
}

void GameLevelController::OnWrong(const std::string& checkWord) {
    PlayView& play = *mPlayUI.Get();
    if (!checkWord.empty()) {
        CountMiss();
        Blog& blog = Blog::Instance();
        blog.pressendtime = GameClock();
        // Only a swipe longer than 0.1 s counts as an attempt; a shorter one still counts as a
        // miss above.
        if (blog.pressendtime - blog.pressbegintime > kMinimumSwipeSeconds) {
            blog.attempt += 1;
        }
        const std::int32_t length = Length(checkWord);
        // Explains the miss when no answer left has this length: with lengths 3 and 5 left, a
        // 4-letter word brings up the message with 4 in it. Single letters get no message.
        if (length > 1 && !HasWordLength(length)) {
            const std::string message =
                engine::FormatText(LocalizedLanguage::Instance().GetLocalStr(
                                       "no_word_length_is_x",
                                       "Current level doesn't contain word which length is {0}."),
                                   {std::to_string(length)});
            play.ShowWordInfo(message);
        }
    }
    IsExtraWord = false;
    play.ShakeSwipedLetters();
    play.onAnswerWrong();
}

// Shared by wrong and repeated words. On reaching kWrongNum the count restarts from 0, so the next
// tip needs a full run of misses again; a correct word also resets it.
void GameLevelController::CountMiss() {
    Wrong_Num += 1;
    if (Wrong_Num >= SessionFlags::kWrongNum) {
        Wrong_Num = 0;
        RepeatShowNextWordLine(true);
        mPlayUI->showTipAnim();
    }
}

bool GameLevelController::HasWordLength(std::int32_t length) const {
    return std::find(wordLengths.begin(), wordLengths.end(), length) != wordLengths.end();
}

void GameLevelController::SetNextWord(const std::string& word) {
    nextWord = word;
    engine::Prefs().SetString(kNextWordKey, word);
}

// ---- completion ------------------------------------------------------------------

void GameLevelController::CheckGameComplete() {
    if (isLevelCompleting) {
        return;
    }
    // Saved before the completeness check, so every call records the reveals made so far, even
    // when the level goes on.
    SaveCurrentLevelProgress();
    if (!board.IsComplete()) {
        return;
    }
    // The record's deletion, the extra words' and the counters' advance land
    // in one save: a game stopped between them would come back to the level
    // with its progress gone and the level not passed.
    engine::ScopedSaveHold together;
    // The record's keys contain the current level number, so it has to be deleted before
    // OnLevelComplete advances the counter; afterwards the keys would name the next level.
    ClearLevelShownProgress(mIsDaily, getCurLevel(mIsDaily));
    if (mIsDaily) {
        DailyController::setFinishDate(DailyController::Today());
    }
    OnLevelComplete();
}

void GameLevelController::OnLevelComplete() {
    if (!curGameLevel) {
        return;
    }
    AdsManager::Instance().LoadAds(AdsType::GAME_RESULT);
    // Runs while the counters still stand at the finished level, so isOldLevel gives the right
    // answer inside this callback. OnCompleteAfter runs once they have moved.
    if (OnCompleteBefore) {
        OnCompleteBefore(*curGameLevel);
    }
    // True for levels 1, 6, 11 and so on, going by the number in the level itself.
    if (curGameLevel->level % 5 == 1) {
        CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
    }

    Blog& blog = Blog::Instance();
    blog.endtime = GameClock();
    // The backpack's count from the start of the level plus the flowers collected on this board;
    // the report is uploaded only after this is filled in.
    blog.flower_end = blog.flower_begin + static_cast<int>(board.collectedFlowers.size());
    blog.uploadGameLevelBlog(mIsDaily);

    const std::int32_t current = getCurLevel(mIsDaily);
    LogHelper::LogAnalyticsEvent("level_" + std::to_string(current) + "_complete");
    SocialAppEvents& appEvents = SocialAppEvents::Instance();
    // Reports a stage every 20 levels: level 20 sends 1, level 40 sends 2, level 30 sends nothing.
    if (current >= 20 && current % 20 == 0 && appEvents.IsInitialized()) {
        appEvents.LogAppEvent("stage", static_cast<float>(current / 20));
    }

    // Only the highest unlocked level raises the maximum. Finishing 12 with maximum 12 sets both
    // counters to 13; replaying 5 sets the current level to 6 and leaves the maximum at 12.
    if (!mIsDaily && getCurLevel(false) >= getMaxLevel()) {
        saveMaxLevel(getCurLevel(false) + 1);
    }
    saveCurLevel(mIsDaily, current + 1);

    // Read after the counter has moved, so this is the level to be played next. It is a regular
    // level even after a daily one, and if it is absent or empty the reminder word stays
    // unchanged.
    const std::optional<GameLevel> next =
        DictionaryManager::Instance().LoadData(getCurLevel(false));
    if (next && !next->letters.empty() && !next->words.empty()) {
        SetNextWord(engine::utf8::ToUpper(next->words.front().word));
    }
    curHintLine = -1;
    if (OnCompleteAfter) {
        OnCompleteAfter();
    }
}

namespace {

// The delay is taken by value, so it lives in the coroutine's own frame across the wait. The
// session is fetched again afterwards instead of being held through it.
engine::Routine ShowResultAdAfter(float delaySeconds) {
    co_await engine::WaitForSeconds{delaySeconds};
    AdsManager::Instance().ShowAd(AdsType::GAME_RESULT);
    GameLevelController::Instance().InitLevel();
}

}  // namespace

void GameLevelController::StartNextLevel() {
    // An exception from the ad query is logged and goes no further, so the change of level still
    // takes place.
    try {
        IsLastShowAds = AdsManager::Instance().isLoaded(AdsType::GAME_RESULT);
    } catch (const std::exception& error) {
        engine::log::Error("StartNextLevel {}", error.what());
    }
    if (!IsLastShowAds) {
        InitLevel();
        return;
    }
    // The next level starts right after the ad is put up, under it, so that
    // no way the ad goes (not shown, failed, closed early, never closed) can
    // hold the player between two levels. The wait runs on the ad host, which
    // no screen change stops.
    const auto& config = JsonManager::Instance().adsConfigure;
    const float delay = config ? static_cast<float>(config->gameResult.delayTime) : 0.0f;
    AdsHost* host = AdsHost::instance;
    // The delayed path needs a positive delay, a loaded interstitial and a host to run the
    // routine. If one of them is missing, the ad is requested at once and the level starts right
    // here.
    if (delay > 0 && InterstitialAdsManager::Instance().IsLoaded(AdsType::GAME_RESULT) &&
        host != nullptr && host->RoutineHost() != nullptr) {
        host->RoutineHost()->StartRoutine(ShowResultAdAfter(delay));
        return;
    }
    AdsManager::Instance().ShowAd(AdsType::GAME_RESULT);
    InitLevel();
}

void GameLevelController::initBlog() {
    Blog& blog = Blog::Instance();
    blog.init();
    const float now = GameClock();
    blog.begintime = now;
    blog.last_start_time = now;
    blog.coin_left_begin = CurrencyController::getCoins();
    // Both ends start equal, so the report shows no flowers gained until OnLevelComplete adds the
    // collected ones.
    blog.flower_begin = blog.flower_end =
        BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower);
}

// ---- progress record ---------------------------------------------------------------

std::string GameLevelController::GetLevelShowProgressKey(std::int32_t level,
                                                         std::string_view suffix) const {
    // The three keys of a level share this base and differ only in the suffix; the empty suffix
    // holds the shown letters.
    return LevelProgress::BaseKey(mIsDaily, level, DailyController::getTodayDateString(),
                                  LanguageIndex()) +
           std::string(suffix);
}

std::string GameLevelController::GetLevelInfoProgreeKey(std::int32_t level) const {
    return GetLevelShowProgressKey(level, LevelProgress::kInfoSuffix);
}

std::string GameLevelController::GetLevelCrossProgressKey(std::int32_t level) const {
    return GetLevelShowProgressKey(level, LevelProgress::kCrossSuffix);
}

void GameLevelController::SaveLevelProgress(bool /*isDaily*/, std::int32_t level) {
    if (!mPlayUI) {
        engine::log::Debug("level {} progress not saved: no play screen", level);
        return;
    }
    const std::vector<std::string> entries = board.ShownProgress();
    // Rebuilt from the answers still to be found, which changes how later words are judged: once
    // the last 4-letter answer is solved, 4-letter extra words are no longer accepted.
    wordLengths.clear();
    for (const int length : board.LengthsLeft()) {
        wordLengths.push_back(length);
    }
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    // The store is written out only when SetStringArray returns true.
    if (prefs.SetStringArray(GetLevelShowProgressKey(level, ""), entries)) {
        prefs.Save();
    }
}

void GameLevelController::SaveCurrentLevelProgress() {
    SaveLevelProgress(mIsDaily, getCurLevel(mIsDaily));
}

std::vector<std::string> GameLevelController::GetLevelShownProgress(bool /*isDaily*/,
                                                                    std::int32_t level) const {
    return ProtectedPrefs::Instance().GetStringArray(GetLevelShowProgressKey(level, ""));
}

// Deletes all three entries together, so that a later visit starts from a fresh snapshot and not
// from leftovers of this one.
void GameLevelController::ClearLevelShownProgress(bool /*isDaily*/, std::int32_t level) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.DeleteKey(GetLevelCrossProgressKey(level));
    prefs.DeleteKey(GetLevelInfoProgreeKey(level));
    prefs.DeleteKey(GetLevelShowProgressKey(level, ""));
    prefs.Save();
}

void GameLevelController::SaveCurrentLevelCrossProgress() {
    // Runs ahead of the check below, so the hint line is prepared even when there is nothing to
    // save.
    PrepearNextHintLine();
    if (!mPlayUI || !curGameLevel) {
        return;
    }
    // The shown-progress save that always follows commits this value too.
    ProtectedPrefs::Instance().SetString(GetLevelCrossProgressKey(curGameLevel->level),
                                         BoardModel::WriteCrossStates(board.CrossStates()));
}

std::optional<std::vector<SavedCellStruct>> GameLevelController::GetLevelCrossProgress(
    std::int32_t level) const {
    const std::string key = GetLevelCrossProgressKey(level);
    return BoardModel::ReadCrossStates(ProtectedPrefs::Instance().GetString(key));
}

// With isCheck set, only an immediate repeat is dropped: LATE, LATE is kept once, while LATE, TEA,
// LATE is kept in full. The list lives in memory and InitLevel empties it.
void GameLevelController::SaveCurrentLevelOrder(const std::string& word, bool isCheck) {
    if (word.empty()) {
        return;
    }
    if (isCheck && !wordOrder.empty() && wordOrder.back() == word) {
        return;
    }
    wordOrder.push_back(word);
}
