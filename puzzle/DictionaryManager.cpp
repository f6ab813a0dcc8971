/*
 * Holds the level tables of the current language as immutable snapshots and fills them from cache
 * files, delivered text, start-up sets or shipped sets. Lookups copy a snapshot pointer under a
 * lock and search it without the lock; an update builds a whole new table and swaps it in. Large
 * texts are parsed on worker threads, whose tickets decide whether the result may still be
 * published. When a lookup finds nothing, LoadData and LoadDailyData fall back on the calling
 * thread, first to the start-up cache, then to the shipped set. Delivered sets that parse are also
 * written to the cache file of their language.
 */
#include "puzzle/DictionaryManager.h"

#include <array>
#include <utility>

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "puzzle/DailyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"
#include "services/ConfigJson.h"

// The state shared with workers. A ticket names each replacement started; a
// worker publishes only while its ticket is still the latest, so a slow parse
// never overwrites the result of a newer language change or delivery.
struct DictionaryManager::Published {
    // Guards the two pointers and both tickets. The tables behind the pointers are const and need
    // no lock once published.
    mutable std::mutex lock;
    // Starts as an empty table, not null, because the regular lookups dereference it without a
    // check.
    std::shared_ptr<const RegularTables> regular = std::make_shared<RegularTables>();
    // Unlike the regular pointer this one can become null, when BuildDaily gets a list it cannot
    // convert, so FindDaily checks it.
    std::shared_ptr<const DailyTable> daily = std::make_shared<DailyTable>();
    uint64_t regularTicket = 0;
    uint64_t dailyTicket = 0;

    // Taking a ticket also cancels older ones: whatever a worker with a lower number finishes
    // later is dropped.
    uint64_t NextRegularTicket() {
        std::lock_guard guard(lock);
        return ++regularTicket;
    }
    uint64_t NextDailyTicket() {
        std::lock_guard guard(lock);
        return ++dailyTicket;
    }
    // Publishes without looking at tickets. A worker that still holds the latest ticket will
    // replace this table when it finishes.
    void SetRegular(std::shared_ptr<const RegularTables> tables) {
        std::lock_guard guard(lock);
        // After the swap the parameter holds the old snapshot, and it outlives the guard, so a
        // large table is not destroyed under the lock.
        regular.swap(tables);
    }
    void SetDaily(std::shared_ptr<const DailyTable> table) {
        std::lock_guard guard(lock);
        daily.swap(table);
    }
    // The replaced snapshot is released outside the lock.
    void SetRegularIfLatest(uint64_t ticket, std::shared_ptr<const RegularTables> tables) {
        std::lock_guard guard(lock);
        // If workers 4 and 5 are running and 5 finishes first, 4 no longer equals the latest
        // ticket and its table is thrown away.
        if (ticket == regularTicket) {
            regular.swap(tables);
        }
    }
    void SetDailyIfLatest(uint64_t ticket, std::shared_ptr<const DailyTable> table) {
        std::lock_guard guard(lock);
        if (ticket == dailyTicket) {
            daily.swap(table);
        }
    }
};

namespace {

// Fills the word and stage tables completely before they are shared, so a reader sees all of them
// from the same level list.
std::shared_ptr<const DictionaryManager::RegularTables> BuildRegular(
    const std::vector<GameLevel>& levels) {
    auto tables = std::make_shared<DictionaryManager::RegularTables>();
    tables->curLanWords = LevelTables::convertLevelListToDic(levels);
    LevelTables::FormatStageLevelStruct(tables->curLanWords, tables->stageLevelDic,
                                        tables->stageWordNumDic);
    return tables;
}

std::shared_ptr<const DailyTable> BuildDaily(const std::optional<std::vector<GameLevel>>& list) {
    auto table = LevelTables::convertToDailyDic(list);
    if (!table) {
        // Null says the list could not be converted, which differs from a valid table without
        // entries.
        return nullptr;
    }
    return std::make_shared<const DailyTable>(std::move(*table));
}

std::string CurrentLanguage() {
    return engine::Prefs().GetString(DictionaryManager::PrefKeyLan,
                                     DictionaryManager::PrefValueEng);
}

// The sets read from the cache files at start-up, while the language is
// still theirs; after a switch they would answer in the wrong language.
const JsonManager::LevelList* StartUpCache(bool daily) {
    const JsonManager& config = JsonManager::Instance();
    // Both names are reduced first, so two unknown names count as the same language, English.
    if (DictionaryManager::CanonicalLanguage(config.cachedLanguage) !=
        DictionaryManager::CanonicalLanguage(CurrentLanguage())) {
        return nullptr;
    }
    const JsonManager::LevelList& cached = daily ? config.dailyDicCached : config.dicCached;
    // Points into the JsonManager's own list, so the result is for immediate use and not for
    // keeping.
    return cached ? &cached : nullptr;
}

}  // namespace

// Shared ownership lets a worker hold the state by itself and publish into it even if the manager
// is gone by then.
DictionaryManager::DictionaryManager() : m_published(std::make_shared<Published>()) {}

DictionaryManager& DictionaryManager::Instance() {
    return engine::Context::Current().Get<DictionaryManager>(
        [] { return std::unique_ptr<DictionaryManager>(new DictionaryManager()); });
}

std::shared_ptr<const DictionaryManager::RegularTables> DictionaryManager::Tables() const {
    // Only the pointer copy needs the lock. The caller's copy keeps its snapshot alive even if a
    // newer one is published meanwhile.
    std::lock_guard guard(m_published->lock);
    return m_published->regular;
}

std::shared_ptr<const DailyTable> DictionaryManager::DailyTables() const {
    std::lock_guard guard(m_published->lock);
    return m_published->daily;
}

// Maps a name to one of the fixed language names, with English for anything else. The returned
// view refers to those constants, not to the argument, so it stays valid after the argument is
// gone.
std::string_view DictionaryManager::CanonicalLanguage(std::string_view country) {
    static constexpr std::array<const char*, 6> kOthers = {PrefValueGerman,  PrefValueFrench,
                                                           PrefValueDenmark, PrefValueSweden,
                                                           PrefValueNorway,  PrefValueFinland};
    for (const char* name : kOthers) {
        if (country == name) {
            return name;
        }
    }
    return PrefValueEng;
}

std::string DictionaryManager::CacheFilePath(std::string_view country) {
    // Only the canonical name reaches the path, so an unknown country shares the English cache
    // file.
    return engine::DataFolder().string() + "//" + CacheFileName +
           std::string(CanonicalLanguage(country)) + ".txt";
}

std::string DictionaryManager::DailyCacheFilePath(std::string_view country) {
    return engine::DataFolder().string() + "//" + DailyCacheFileName +
           std::string(CanonicalLanguage(country)) + ".txt";
}

std::optional<GameLevel> DictionaryManager::FindRegular(int32_t num) const {
    const auto tables = Tables();
    const auto it = tables->curLanWords.find(num);
    if (it == tables->curLanWords.end()) {
        return std::nullopt;
    }
    // The caller gets its own level, so changing it leaves the shared snapshot as it was.
    return it->second.Clone();
}

std::optional<GameLevel> DictionaryManager::FindDaily(const std::string& key) const {
    const auto table = DailyTables();
    if (!table) {
        return std::nullopt;
    }
    const auto it = table->find(key);
    if (it == table->end()) {
        return std::nullopt;
    }
    return it->second.Clone();
}

std::optional<GameLevel> DictionaryManager::LoadCurLevel(bool isDaily) {
    if (isDaily) {
        return LoadDailyData();
    }
    return LoadData(GameLevelController::getCurLevel(false));
}

// Tries the published table, then the start-up cache, then the shipped set. The later two replace
// the whole regular table, not just the level asked for.
std::optional<GameLevel> DictionaryManager::LoadData(int32_t num) {
    if (auto level = FindRegular(num)) {
        return level;
    }
    if (auto level = loadGameLevelByCache(num)) {
        return level;
    }
    ReadLocalDicFile();
    return FindRegular(num);
}

std::optional<GameLevel> DictionaryManager::loadGameLevelByCache(int32_t num) {
    engine::log::Debug("loadGameLevelByCache  ... ");
    const JsonManager::LevelList* cached = StartUpCache(false);
    if (cached == nullptr) {
        return std::nullopt;
    }
    // Published even when the wanted number is not in it; LoadData then goes on to the shipped
    // set.
    m_published->SetRegular(BuildRegular(**cached));
    return FindRegular(num);
}

void DictionaryManager::ReadLocalDicFile() {
    const auto& shipped = JsonManager::Instance().ShippedLevels(CurrentLanguage());
    // Without a shipped set the current table stays in place.
    if (!shipped) {
        return;
    }
    auto tables = std::make_shared<RegularTables>();
    tables->curLanWords = LevelTables::convertLevelListToDic(*shipped);
    // The table holds one entry per level number, so a size below the list's shows a repeat: 100
    // levels with one number used twice give 99 entries.
    if (tables->curLanWords.size() == shipped->size()) {
        LevelTables::FormatStageLevelStruct(tables->curLanWords, tables->stageLevelDic,
                                            tables->stageWordNumDic);
    } else {
        // Repeated level numbers: the stage tables stay as they were.
        const auto previous = Tables();
        tables->stageLevelDic = previous->stageLevelDic;
        tables->stageWordNumDic = previous->stageWordNumDic;
    }
    m_published->SetRegular(std::move(tables));
}

std::optional<GameLevel> DictionaryManager::LoadDailyData() {
    // Taken once, so all the lookups below ask for the same day even if midnight passes between
    // them.
    const std::string key = DailyController::getTodayDateString();
    if (auto level = FindDaily(key)) {
        return level;
    }
    if (const JsonManager::LevelList* cached = StartUpCache(true)) {
        m_published->SetDaily(BuildDaily(*cached));
        // The cached set may not contain today, so it is searched again before the shipped set
        // takes its place.
        if (auto level = FindDaily(key)) {
            return level;
        }
    }
    ReadLocalDailyFile();
    return FindDaily(key);
}

void DictionaryManager::ReadLocalDailyFile() {
    m_published->SetDaily(
        BuildDaily(JsonManager::Instance().ShippedDailyLevels(CurrentLanguage())));
}

// Takes the country by value because the coroutine may outlive the caller's string. Both reads are
// done before the wait, yet a regular parse started by ReadFile may still be running when the
// routine ends.
engine::Routine DictionaryManager::ChangeDictionary(std::string country) {
    ReadFile(country);
    ReadDailyFile(country);
    co_await engine::WaitForSeconds{0.1F};
}

void DictionaryManager::ReadFile(const std::string& country) {
    // Makes running parses for the earlier language stale. This matters most on the path below
    // that starts no worker and so would take no ticket of its own.
    m_published->NextRegularTicket();
    // Emptied at once, so levels of the earlier language are not found while the new file is being
    // parsed.
    m_published->SetRegular(std::make_shared<RegularTables>());
    std::string path = CacheFilePath(country);
    auto text = engine::ReadTextFile(path);
    if (!text) {
        // The shipped set is picked by the stored language preference, not by country, so the
        // preference must already hold the new language.
        ReadLocalDicFile();
        return;
    }
    // No cache target, since the text has just come from that file; the path goes along only so
    // that a bad file can be set aside.
    StartRegularParse(std::move(*text), std::nullopt, std::move(path));
}

// Parses on the calling thread, unlike ReadFile, so the daily table is settled on return. The new
// ticket keeps older daily workers from overwriting it.
void DictionaryManager::ReadDailyFile(const std::string& country) {
    m_published->NextDailyTicket();
    m_published->SetDaily(std::make_shared<DailyTable>());
    const auto text = engine::ReadTextFile(DailyCacheFilePath(country));
    if (!text) {
        ReadLocalDailyFile();
        return;
    }
    // Blank text leaves the table empty without setting the file aside; the next LoadDailyData
    // then tries its fallbacks.
    if (ConfigJson::IsBlank(*text)) {
        return;
    }
    if (auto levels = LevelText::Parse(*text)) {
        m_published->SetDaily(BuildDaily(levels));
    } else {
        engine::SetAside(DailyCacheFilePath(country), "cached daily level set", "not a level set");
    }
}

// Takes a delivered set for one language. With blank data the tables stay untouched and the
// routine ends after a frame; otherwise it only starts the parse, so its end does not mean the
// levels are there.
engine::Routine DictionaryManager::DecideUseWhichDictionary(std::string data, std::string country,
                                                            bool bDaily) {
    if (ConfigJson::IsBlank(data)) {
        co_await engine::NextFrame{};
        co_return;
    }
    if (bDaily) {
        // The path is built first because country is moved away in the next statement.
        std::string path = DailyCacheFilePath(country);
        StartDailyParse(std::move(data), CacheTarget{std::move(country), std::move(path)});
    } else {
        std::string path = CacheFilePath(country);
        StartRegularParse(std::move(data), CacheTarget{std::move(country), std::move(path)});
    }
}

// Without a cache target the parsed set is published but not written to disk.
void DictionaryManager::ConstructDicDataAsync(std::string text) {
    StartRegularParse(std::move(text), std::nullopt);
}

void DictionaryManager::ConstructDailyDicDataAsync(std::string text) {
    StartDailyParse(std::move(text), std::nullopt);
}

// Parses a regular set on a worker and publishes it if no newer replacement has started. cache
// names the file to write after a good parse, source the file to set aside after a bad one.
void DictionaryManager::StartRegularParse(std::string text, std::optional<CacheTarget> cache,
                                          std::optional<std::string> source) {
    // Taken on the calling thread, so tickets follow the order of the calls and not the order in
    // which workers get to run.
    const uint64_t ticket = m_published->NextRegularTicket();
    engine::StartWorkerThread(
        [published = m_published, ticket, text = std::move(text), cache = std::move(cache),
         source = std::move(source)]() mutable {
            // Empty text keeps the current table, though the ticket taken above has already made
            // older workers stale.
            if (text.empty()) {
                return;
            }
            auto levels = LevelText::Parse(text);
            if (!levels) {
                engine::log::Warn("dictionarymanager: a level set failed to parse; table emptied");
                if (source && !ConfigJson::IsBlank(text)) {
                    engine::SetAside(*source, "cached level set", "not a level set");
                }
                // An empty table makes the next LoadData miss and turn to the start-up cache or
                // the shipped set.
                published->SetRegularIfLatest(ticket, std::make_shared<RegularTables>());
                return;
            }
            published->SetRegularIfLatest(ticket, BuildRegular(*levels));
            // Written even if the ticket is no longer the latest: the path belongs to the set's
            // own language, so a switch in the meantime does not make the file wrong.
            if (cache) {
                WriteToFileAsync(std::move(text), std::move(cache->country),
                                 std::move(cache->path));
            }
        },
        engine::ThreadPriority::Normal);
}

void DictionaryManager::StartDailyParse(std::string text, std::optional<CacheTarget> cache) {
    const uint64_t ticket = m_published->NextDailyTicket();
    engine::StartWorkerThread(
        [published = m_published, ticket, text = std::move(text),
         cache = std::move(cache)]() mutable {
            auto levels = LevelText::Parse(text);
            if (!levels) {
                engine::log::Warn("dictionarymanager: a daily level set failed to parse");
            }
            // Publishes after a failed parse too: BuildDaily then gets no levels, and the earlier
            // daily table is replaced all the same.
            published->SetDailyIfLatest(ticket, BuildDaily(levels));
            if (levels && cache) {
                WriteToDailyFileAsync(std::move(text), std::move(cache->country),
                                      std::move(cache->path));
            }
        },
        engine::ThreadPriority::Normal);
}

// The disk write gets a thread of its own at lower priority. Text and path are moved into it,
// since the parsing worker ends without waiting.
void DictionaryManager::WriteToFileAsync(std::string text, std::string country, std::string path) {
    engine::StartWorkerThread([text = std::move(text), country = std::move(country),
                               path = std::move(path)] { WriteToFile(text, country, path); },
                              engine::ThreadPriority::BelowNormal);
}

void DictionaryManager::WriteToDailyFileAsync(std::string text, std::string country,
                                              std::string path) {
    engine::StartWorkerThread([text = std::move(text), country = std::move(country),
                               path = std::move(path)] { writeDailyFile(text, country, path); },
                              engine::ThreadPriority::BelowNormal);
}

void DictionaryManager::WriteToFile(std::string_view text, std::string_view /*country*/,
                                    const std::string& path) {
    std::string error;
    // The file is replaced as a whole, so a later ReadFile does not meet a half-written set. A
    // failure is only logged; the published table stays in use.
    if (!engine::ReplaceFileAtomically(path, text, &error)) {
        engine::log::Error("dictionarymanager.writetofile error{}", error);
    }
}

void DictionaryManager::writeDailyFile(std::string_view text, std::string_view /*country*/,
                                       const std::string& path) {
    std::string error;
    // The language is already part of the path, so country is not needed here; a failed write
    // leaves the daily table in memory unaffected.
    if (!engine::ReplaceFileAtomically(path, text, &error)) {
        engine::log::Error("dictionarymanager.writeDailyFile error{}", error);
    }
}
