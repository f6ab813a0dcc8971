#include "puzzle/GameLevelController.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/WordInfo.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyController.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/ExtraWord.h"
#include "puzzle/LevelProgress.h"
#include "puzzle/LevelText.h"
#include "puzzle/ProtectedPrefs.h"
#include "puzzle/TutorialManager.h"
#include "services/Blog.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/JsonManager.h"
#include "services/NotificationManager.h"
#include "services/SocialAppEvents.h"
#include "shell/UIManager.h"

namespace {

constexpr const char* kNextWordKey = "nextword";
constexpr const char* kWindowHintKey = "WindowHint";
constexpr float kAutoAnswerPause = 0.1f;
constexpr float kMinimumSwipeSeconds = 0.1f;

std::unique_ptr<GameLevelController>& Slot() {
    static std::unique_ptr<GameLevelController> instance;
    return instance;
}

int LanguageIndex() {
    return JsonManager::GetLanguageIndex();
}

std::string CounterKey(const char* prefix) {
    return prefix + std::to_string(LanguageIndex());
}

std::int32_t Length(const std::string& word) {
    return static_cast<std::int32_t>(engine::utf8::Length(word));
}

float GameClock() {
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? static_cast<float>(scene->GetTime().GameTime()) : 0.0f;
}

}  // namespace

GameLevelController& GameLevelController::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new GameLevelController());
    }
    return *slot;
}

void GameLevelController::ResetForTests() {
    Slot().reset();
}

// ---- level counters -------------------------------------------------------

std::int32_t GameLevelController::getCurLevel(bool isDaily) {
    if (isDaily) {
        return DailyController::getCurrentDailyLevel();
    }
    return engine::Prefs().GetInt(CounterKey("CurrLevel"), 1);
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

std::int32_t GameLevelController::getCurLevelMax(bool isDaily) const {
    const DictionaryManager& library = DictionaryManager::Instance();
    if (isDaily) {
        const auto daily = library.DailyTables();
        return daily ? static_cast<std::int32_t>(daily->size()) : 0;
    }
    return static_cast<std::int32_t>(library.Tables()->curLanWords.size());
}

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
    PlayUI* play = PlayUI::instance;
    mPlayUI = play;
    if (play != nullptr) {
        play->GetObject().SetActive(true);
        OnInitFinish = [play](const GameLevel* level) { play->InitUI(level); };
        OnCompleteBefore = [play](const GameLevel& level) { play->onCompleteBefore(level); };
        OnCompleteAfter = [play] { play->onCompleteAfter(); };
    }
    curHintLine.Reset();
    UIManager::IsPlay = true;

    if (mIsDaily && !DailyController::isTodayAvailable()) {
        mIsDaily = false;
    }
    ProtectedPrefs::Instance().useRijndael(true);

    curGameLevel = mIsDaily ? DictionaryManager::Instance().LoadDailyData()
                            : DictionaryManager::Instance().LoadData(getCurLevel(false));
    if (!curGameLevel) {
        if (OnInitFinish) {
            OnInitFinish(nullptr);
        }
        return;
    }
    LoadSnapshot();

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
    AdsManager::Instance().LoadAds(AdsType::GAME_RESULT);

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

bool GameLevelController::IsBoardSolved() const {
    const std::vector<LineWord*> lines = Lines();
    if (!curGameLevel || lines.empty() || lines.size() != curGameLevel->words.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineWord& line = *lines[i];
        // The answers must match: a board left from another level says nothing.
        if (!line.isShownFinish ||
            line.answer != engine::utf8::ToUpper(curGameLevel->words[i].word)) {
            return false;
        }
    }
    return true;
}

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

std::vector<LineWord*> GameLevelController::Lines() const {
    PlayUI* play = mPlayUI.Get();
    return play != nullptr ? play->lines : std::vector<LineWord*>{};
}

int GameLevelController::FindCheckableLine(const std::string& checkWord) const {
    const std::vector<LineWord*> lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->answer == checkWord && lines[i]->isCheckable) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GameLevelController::AutoAnswerLine() const {
    const std::vector<LineWord*> lines = Lines();
    auto indexOf = [&lines](const LineWord* line) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    };
    // First an unshown line through an active gold cell, then a silver one.
    for (const BackpackManager::ItemType bonus :
         {BackpackManager::ItemType::GoldFlower, BackpackManager::ItemType::SilverKey}) {
        const auto cell = std::find_if(Cell::ActiveCells.begin(), Cell::ActiveCells.end(),
                                       [bonus](const Cell* c) { return c->bonusType == bonus; });
        if (cell == Cell::ActiveCells.end()) {
            continue;
        }
        for (const LineWord* line : (*cell)->lines) {
            if (!line->isShown) {
                return indexOf(line);
            }
        }
    }
    for (const LineWord* line : lines) {
        const auto first = std::find_if(lines.begin(), lines.end(), [line](const LineWord* l) {
            return l->answer == line->answer;
        });
        if (!(*first)->isShown) {
            return indexOf(*first);
        }
    }
    return -1;
}

void GameLevelController::CheckAnswer(const std::string& checkWord) {
    PlayUI* play = mPlayUI.Get();
    if (play == nullptr || !curGameLevel) {
        engine::log::Debug("CheckAnswer {} without a level on screen", checkWord);
        return;
    }
    int found = FindCheckableLine(checkWord);
    if (found < 0 && UIManager::autoAnswer && enableAuto) {
        found = AutoAnswerLine();
        if (found >= 0) {
            enableAuto = false;
            play->GetObject().Invoke([this] { enableAuto = true; }, kAutoAnswerPause);
        }
    }
    RepeatShowNextWordLine(false);

    if (found >= 0) {
        LineWord& line = *play->lines[static_cast<size_t>(found)];
        if (line.isShown || !line.GetObject().ActiveInHierarchy()) {
            OnRepeat(checkWord);
        } else {
            OnCorrect(line, checkWord);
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

bool GameLevelController::IsExtra(const std::string& checkWord) const {
    const std::vector<std::string>& extras = curGameLevel->extraWords;
    return HasWordLength(Length(checkWord)) &&
           std::find(extras.begin(), extras.end(), engine::utf8::ToLower(checkWord)) !=
               extras.end();
}

void GameLevelController::OnRepeat(const std::string& checkWord) {
    if (!checkWord.empty()) {
        CountMiss();
        Blog::Instance().attempt += 1;
    }
    mPlayUI->onAnswerRepeat();
    IsExtraWord = false;
}

void GameLevelController::OnExtra(const std::string& checkWord) {
    IsExtraWord = true;
    if (ExtraWord* collector = ExtraWord::instance) {
        collector->ProcessWorld(*curGameLevel, checkWord);
    }
    Blog::Instance().attempt += 1;
    Blog::Instance().extraword += 1;
}

void GameLevelController::OnCorrect(LineWord& line, const std::string& checkWord) {
    PlayUI& play = *mPlayUI.Get();
    if (line.answer == engine::Prefs().GetString(kNextWordKey)) {
        NotificationManager::Instance().GetHintsAndResetIt();
        if (engine::Prefs().GetInt(kWindowHintKey) > 0) {
            engine::Prefs().SetInt(kWindowHintKey, 0);
            CurrencyController::addCoins(CurrencyController::getCoinsByWindowHint());
        }
    }
    for (const LineWord* other : play.lines) {
        if (!other->isShown && other != &line) {
            SetNextWord(other->answer);
            break;
        }
    }
    TutorialManager::DealMessage(TutorialMessageType::FINISH_A_WORD);
    Wrong_Num = 0;
    Blog::Instance().attempt += 1;
    play.onAnswerCorrect(checkWord, line);
}

void GameLevelController::OnWrong(const std::string& checkWord) {
    PlayUI& play = *mPlayUI.Get();
    if (!checkWord.empty()) {
        CountMiss();
        Blog& blog = Blog::Instance();
        blog.pressendtime = GameClock();
        if (blog.pressendtime - blog.pressbegintime > kMinimumSwipeSeconds) {
            blog.attempt += 1;
        }
        const std::int32_t length = Length(checkWord);
        if (length > 1 && !HasWordLength(length)) {
            std::string message = LocalizedLanguage::Instance().GetLocalStr(
                "no_word_length_is_x", "Current level doesn't contain word which length is {0}.");
            if (const size_t at = message.find("{0}"); at != std::string::npos) {
                message.replace(at, 3, std::to_string(length));
            }
            play.wordInfo->Show(message);
        }
    }
    IsExtraWord = false;
    if (Pan* wheel = Pan::instance; wheel != nullptr && LineDrawer::instance != nullptr) {
        wheel->SetletterAni(LineDrawer::instance->currentIndexes);
    }
    play.onAnswerWrong();
}

void GameLevelController::CountMiss() {
    Wrong_Num += 1;
    if (Wrong_Num >= UIManager::Wrong_Num) {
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
    SaveCurrentLevelProgress();
    const std::vector<LineWord*> lines = Lines();
    if (std::any_of(lines.begin(), lines.end(),
                    [](const LineWord* l) { return !l->isShownFinish; })) {
        return;
    }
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
    if (OnCompleteBefore) {
        OnCompleteBefore(*curGameLevel);
    }
    if (curGameLevel->level % 5 == 1) {
        CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::GET_PROBLEMS);
    }

    Blog& blog = Blog::Instance();
    blog.endtime = GameClock();
    const PlayUI* play = mPlayUI.Get();
    blog.flower_end = blog.flower_begin +
                      (play != nullptr ? static_cast<int>(play->CollectFlowerCells.size()) : 0);
    blog.uploadGameLevelBlog(mIsDaily);

    const std::int32_t current = getCurLevel(mIsDaily);
    SocialAppEvents& appEvents = SocialAppEvents::Instance();
    if (current >= 20 && current % 20 == 0 && appEvents.IsInitialized()) {
        appEvents.LogAppEvent("stage", static_cast<float>(current / 20));
    }

    if (!mIsDaily && getCurLevel(false) >= getMaxLevel()) {
        saveMaxLevel(getCurLevel(false) + 1);
    }
    saveCurLevel(mIsDaily, current + 1);

    const std::optional<GameLevel> next =
        DictionaryManager::Instance().LoadData(getCurLevel(false));
    if (next && !next->letters.empty() && !next->words.empty()) {
        SetNextWord(engine::utf8::ToUpper(next->words.front().word));
    }
    curHintLine.Reset();
    if (OnCompleteAfter) {
        OnCompleteAfter();
    }
}

namespace {

engine::Routine ShowResultAdAfter(float delaySeconds) {
    if (delaySeconds > 0 && AdsManager::Instance().isLoaded(AdsType::GAME_RESULT)) {
        co_await engine::WaitForSeconds{delaySeconds};
    }
    AdsManager::Instance().ShowAd(AdsType::GAME_RESULT);
}

}  // namespace

void GameLevelController::StartNextLevel() {
    try {
        IsLastShowAds = AdsManager::Instance().isLoaded(AdsType::GAME_RESULT);
    } catch (const std::exception& error) {
        engine::log::Error("StartNextLevel {}", error.what());
    }
    PlayUI* play = mPlayUI.Get();
    if (!IsLastShowAds || play == nullptr) {
        InitLevel();
        return;
    }
    // The next level starts from the advertisement's close handler.
    const auto& config = JsonManager::Instance().adsConfigure;
    const float delay = config ? static_cast<float>(config->gameResult.delayTime) : 0.0f;
    play->GetObject().StartRoutine(ShowResultAdAfter(delay));
}

void GameLevelController::initBlog() {
    Blog& blog = Blog::Instance();
    blog.init();
    const float now = GameClock();
    blog.begintime = now;
    blog.last_start_time = now;
    blog.coin_left_begin = CurrencyController::getCoins();
}

// ---- progress record ---------------------------------------------------------------

std::string GameLevelController::GetLevelShowProgressKey(std::int32_t level,
                                                         std::string_view suffix) const {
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
    std::vector<std::string> entries;
    wordLengths.clear();
    for (const LineWord* line : Lines()) {
        std::vector<bool> cellsShown;
        cellsShown.reserve(line->cells.size());
        for (const Cell* cell : line->cells) {
            cellsShown.push_back(cell->isLetterShown);
        }
        entries.push_back(LevelProgress::EncodeLine(cellsShown, line->isShown));
        if (!line->isShown && !HasWordLength(Length(line->answer))) {
            wordLengths.push_back(Length(line->answer));
        }
    }
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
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

void GameLevelController::ClearLevelShownProgress(bool /*isDaily*/, std::int32_t level) {
    ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    prefs.DeleteKey(GetLevelCrossProgressKey(level));
    prefs.DeleteKey(GetLevelInfoProgreeKey(level));
    prefs.DeleteKey(GetLevelShowProgressKey(level, ""));
    prefs.Save();
}

void GameLevelController::SaveCurrentLevelCrossProgress() {
    PrepearNextHintLine();
    const PlayUI* play = mPlayUI.Get();
    if (play == nullptr || !curGameLevel) {
        return;
    }
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    auto add = [&states](const Cell* cell) {
        const Cell::SavedCellStruct saved = cell->GetSavedCellStruct();
        states.push_back({{"col", saved.col}, {"row", saved.row}, {"type", saved.type}});
    };
    std::for_each(Cell::ActiveCells.begin(), Cell::ActiveCells.end(), add);
    std::for_each(play->CollectFlowerCells.begin(), play->CollectFlowerCells.end(), add);
    // The shown-progress save that always follows commits this value too.
    ProtectedPrefs::Instance().SetString(GetLevelCrossProgressKey(curGameLevel->level),
                                         states.dump());
}

std::optional<std::vector<Cell::SavedCellStruct>> GameLevelController::GetLevelCrossProgress(
    std::int32_t level) const {
    const std::string key = GetLevelCrossProgressKey(level);
    const std::string text = ProtectedPrefs::Instance().GetString(key);
    if (text.empty()) {
        return std::nullopt;
    }
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        engine::log::Debug("crossing states of {} are not a list", key);
        return std::nullopt;
    }
    std::vector<Cell::SavedCellStruct> states;
    for (const auto& entry : parsed) {
        const auto number = [&entry](const char* name) {
            const auto field = entry.is_object() ? entry.find(name) : entry.end();
            return field != entry.end() && field->is_number_integer() ? field->get<int>() : 0;
        };
        states.push_back({number("col"), number("row"), number("type")});
    }
    return states;
}

void GameLevelController::SaveCurrentLevelOrder(const std::string& word, bool isCheck) {
    if (word.empty()) {
        return;
    }
    if (isCheck && !wordOrder.empty() && wordOrder.back() == word) {
        return;
    }
    wordOrder.push_back(word);
}
