// The level library: for the current level language, the table of regular
// levels by number, the table of daily levels by date and the stage tables
// derived from the regular one. Lookups hand out deep copies.
//
//   std::optional<GameLevel> level = DictionaryManager::Instance().LoadData(12);
//   host.StartRoutine(DictionaryManager::Instance().ChangeDictionary("German"));
//
// Tables come from memory, then the cache files in the data folder (written
// when the server delivers a set), then the shipped sets held by JsonManager.
// Worker threads parse delivered and cached sets and write cache files; a
// worker builds its tables aside and publishes them in one step under a lock
// held only for the pointer swap, so the main thread always reads a whole,
// unchanging snapshot. A worker whose replacement was overtaken by a newer one
// (a language change, a later delivery) drops its result instead of
// publishing a stale set. Everything else runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelTables.h"

class DictionaryManager {
public:
    static constexpr const char* PrefKeyLan = "Languages";
    static constexpr const char* PrefValueEng = "English";
    static constexpr const char* PrefValueGerman = "German";
    static constexpr const char* PrefValueFrench = "French";
    static constexpr const char* PrefValueDenmark = "Denmark";
    static constexpr const char* PrefValueSweden = "Sweden";
    static constexpr const char* PrefValueNorway = "Norway";
    static constexpr const char* PrefValueFinland = "Finland";

    static constexpr const char* CacheFileName = "QuorvelFileName";
    static constexpr const char* DailyCacheFileName = "QuorvelDailyFileName";

    // One published state of the regular table with its stage tables.
    struct RegularTables {
        LevelTable curLanWords;
        StageTable stageLevelDic;
        StageTable stageWordNumDic;
    };

    static DictionaryManager& Instance();

    // Today's daily level, or the current regular level of the session.
    std::optional<GameLevel> LoadCurLevel(bool isDaily);
    std::optional<GameLevel> LoadData(int32_t num);
    std::optional<GameLevel> LoadDailyData();

    engine::Routine ChangeDictionary(std::string country);
    void ReadFile(const std::string& country);
    void ReadDailyFile(const std::string& country);

    engine::Routine DecideUseWhichDictionary(std::string data, std::string country, bool bDaily);

    void ConstructDicDataAsync(std::string text);
    void ConstructDailyDicDataAsync(std::string text);
    static void WriteToFileAsync(std::string text, std::string country, std::string path);
    static void WriteToDailyFileAsync(std::string text, std::string country, std::string path);
    static void WriteToFile(std::string_view text, std::string_view country,
                            const std::string& path);
    static void writeDailyFile(std::string_view text, std::string_view country,
                               const std::string& path);

    // The current snapshots; the daily one is null while no daily table exists.
    std::shared_ptr<const RegularTables> Tables() const;
    std::shared_ptr<const DailyTable> DailyTables() const;

    // One of the seven language names; any other name is English.
    static std::string_view CanonicalLanguage(std::string_view country);
    // Data folder + "//QuorvelFileName" + language + ".txt" (daily alike).
    static std::string CacheFilePath(std::string_view country);
    static std::string DailyCacheFilePath(std::string_view country);

private:
    struct Published;

    DictionaryManager();

    std::optional<GameLevel> loadGameLevelByCache(int32_t num);
    void ReadLocalDicFile();
    void ReadLocalDailyFile();
    std::optional<GameLevel> FindRegular(int32_t num) const;
    std::optional<GameLevel> FindDaily(const std::string& key) const;
    struct CacheTarget {
        std::string country;
        std::string path;
    };
    // Starts a regular or daily parse on a worker. With a cache target the
    // text is written to that cache file, but only once it has parsed, so a
    // bad text never replaces a good cache file.
    // A text read from a cache file (source) that does not parse sets that
    // file aside.
    void StartRegularParse(std::string text, std::optional<CacheTarget> cache,
                           std::optional<std::string> source = std::nullopt);
    void StartDailyParse(std::string text, std::optional<CacheTarget> cache);

    std::shared_ptr<Published> m_published;
};
