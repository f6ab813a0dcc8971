/*
 * Exercises the level library: which source answers a lookup, and when its tables are replaced. A
 * first lookup fills the table from the start-up cache list or the shipped set of the current
 * language; a language change, a cache file or a delivered text replaces it later, partly on
 * worker threads. Readers take a snapshot through Tables(), which the last test checks for
 * consistency under constant replacement. Tests that start asynchronous work must wait for the
 * workers before they look at the result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/Context.h"
#include "tests/puzzle/LevelLibraryFixture.h"
#include "tests/puzzle/LogCapture.h"

namespace {

using levelfixture::MakeLevel;
using levelfixture::MakeSet;
using levelfixture::Tag;

// Levels made by MakeSet are numbered from 1 and carry a tag naming their set, so comparing Tag()
// tells which source answered a lookup.
class DictionaryManagerTest : public levelfixture::LevelLibraryTest {
protected:
    // Same level numbers but a different tag for each language, so a lookup that used the wrong
    // set shows up in the tag and not as a missing level.
    void ShipAllLanguages() {
        Config().dictionary = MakeSet(3, "english");
        Config().dictionary_Germany = MakeSet(3, "german");
        Config().dictionary_France = MakeSet(3, "french");
        Config().dictionary_Denmark = MakeSet(3, "danish");
        Config().dictionary_Sweden = MakeSet(3, "swedish");
        Config().dictionary_Norway = MakeSet(3, "norwegian");
        Config().dictionary_Finland = MakeSet(3, "finnish");
    }

    // Steps the routine before waiting, so that work it hands to a worker has been started by
    // then; without the wait an assertion could still see the old table.
    void Run(engine::Routine routine) {
        m_driver.Root().StartRoutine(std::move(routine));
        m_driver.Step(10);
        engine::WaitForWorkerThreads();
    }

    // The stage tables as they would be rebuilt from the snapshot's levels.
    static bool StagesMatchLevels(const DictionaryManager::RegularTables& tables) {
        // Rebuilds both stage tables from the snapshot's own levels. A difference means the
        // snapshot pairs levels of one set with stages of another.
        StageTable levels;
        StageTable letters;
        LevelTables::FormatStageLevelStruct(tables.curLanWords, levels, letters);
        return levels == tables.stageLevelDic && letters == tables.stageWordNumDic;
    }
};

TEST_F(DictionaryManagerTest, FirstLookupServesTheShippedSetOfTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* tag;
    };
    for (const Case& c :
         {Case{"English", "english"}, Case{"German", "german"}, Case{"French", "french"},
          Case{"Denmark", "danish"}, Case{"Sweden", "swedish"}, Case{"Norway", "norwegian"},
          Case{"Finland", "finnish"}, Case{"Spanish", "english"}, Case{"", "english"}}) {
        SCOPED_TRACE(c.language);
        // Drops the library's loaded tables and the configuration, so that each case is a first
        // lookup again; the sets must therefore be shipped anew afterwards.
        engine::Context::Current().Reset();
        ShipAllLanguages();
        SetLanguage(c.language);
        const auto level = Library().LoadData(1);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->level, 1);
        EXPECT_EQ(Tag(level), c.tag);
        // Maps a stage to its last level: three levels fit in stage 1, which ends at level 3.
        EXPECT_EQ(Library().Tables()->stageLevelDic, (StageTable{{1, 3}}));
        EXPECT_EQ(Library().Tables()->stageWordNumDic, (StageTable{{1, 5}}));
    }
}

TEST_F(DictionaryManagerTest, StartUpCacheListWinsOverTheShippedSet) {
    Config().dictionary = MakeSet(3, "shipped");
    Config().dicCached = MakeSet(7, "cached");
    EXPECT_EQ(Tag(Library().LoadData(2)), "cached");
    EXPECT_EQ(Library().Tables()->curLanWords.size(), 7U);
    // With seven levels, stage 1 ends at level 5 and stage 2 takes the remaining two, ending at 7.
    EXPECT_EQ(Library().Tables()->stageLevelDic, (StageTable{{1, 5}, {2, 7}}));
}

TEST_F(DictionaryManagerTest, RepeatedLevelServesLaterDefinitionButLeavesStagesUnbuilt) {
    auto levels = MakeSet(12, "first");
    // Thirteen entries but twelve numbers: the later level 12 replaces the first in the level
    // table, so its size stays 12, while the stage table is left empty.
    levels.push_back(MakeLevel(12, "second"));
    Config().dictionary = levels;
    EXPECT_EQ(Tag(Library().LoadData(12)), "second");
    EXPECT_EQ(Library().Tables()->curLanWords.size(), 12U);
    EXPECT_TRUE(Library().Tables()->stageLevelDic.empty());
}

TEST_F(DictionaryManagerTest, PastTheLastLevelYieldsNothingEveryTime) {
    Config().dictionary = MakeSet(5, "english");
    EXPECT_FALSE(Library().LoadData(6));
    // Asked again because the first miss must not change the answer, for instance by loading a
    // source anew; level 5 must still be found after all the misses.
    EXPECT_FALSE(Library().LoadData(6));
    EXPECT_FALSE(Library().LoadData(0));
    EXPECT_TRUE(Library().LoadData(5));
}

TEST_F(DictionaryManagerTest, CurrentLevelOfTheSessionOrTodaysDailyLevel) {
    SetLanguage("German");
    engine::Prefs().SetInt("CurrLevel33", 3);
    Config().dictionary_Germany = MakeSet(4, "german");
    // The daily level is picked by its date, not by the session's level number 3, so its own
    // number 9 plays no part.
    Config().dailyDic_Germany = std::vector<GameLevel>{MakeLevel(9, "daily", "2026-03-10")};
    const auto level = Library().LoadCurLevel(false);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->level, 3);
    EXPECT_EQ(Tag(Library().LoadCurLevel(true)), "daily");
}

TEST_F(DictionaryManagerTest, NoSourceAtAllYieldsNothing) {
    EXPECT_FALSE(Library().LoadData(1));
    EXPECT_FALSE(Library().LoadDailyData());
    // Even with nothing to load, Tables() gives a snapshot that can be dereferenced, only with no
    // levels in it.
    EXPECT_TRUE(Library().Tables()->curLanWords.empty());
}

TEST_F(DictionaryManagerTest, LookupsHandOutCopiesTheCallerMayChange) {
    Config().dictionary = MakeSet(2, "english");
    auto copy = Library().LoadData(1);
    ASSERT_TRUE(copy);
    copy->words.push_back(WordStruct{"eat", 1, 1, 0, {}});
    // Changes a list nested inside a word as well as the outer lists, so a copy that shared the
    // inner data with the table would be caught.
    copy->words[0].visible_list.push_back(2);
    copy->extraWords.clear();
    const auto again = Library().LoadData(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->words.size(), 2U);
    EXPECT_EQ(again->words[0].visible_list, (std::vector<int32_t>{1}));
    EXPECT_EQ(Tag(again), "english");
}

TEST_F(DictionaryManagerTest, DailyLevelOfTodayFromEachSource) {
    // The driver's clock stands at 2026-03-10.
    const auto today = [](const std::string& tag) {
        // Dates without leading zeros have to match the clock's day too; other tests here use the
        // padded form 2026-03-10.
        return std::vector<GameLevel>{MakeLevel(1, tag, "2026-3-9"),
                                      MakeLevel(2, tag, "2026-3-10")};
    };
    Config().dailyDic = today("shipped");
    EXPECT_EQ(Tag(Library().LoadDailyData()), "shipped");

    engine::Context::Current().Reset();
    Config().dailyDic = today("shipped");
    Config().dailyDicCached = today("cached");
    EXPECT_EQ(Tag(Library().LoadDailyData()), "cached");

    engine::Context::Current().Reset();
    Config().dailyDic = today("shipped");
    SetLanguage("Norway");
    Config().dailyDic_Norway = today("norwegian");
    // The cached list wins only if it has a level for today. This one stops at 1 March, so the
    // lookup goes on to the Norwegian set, not to the English one shipped beside it.
    Config().dailyDicCached = std::vector<GameLevel>{MakeLevel(1, "old", "2026-03-01")};
    EXPECT_EQ(Tag(Library().LoadDailyData()), "norwegian");

    // One minute past midnight is enough: no source has a level for 11 March, and yesterday's,
    // already loaded, must not be served again.
    m_driver.Clock().SetLocal(2026, 3, 11, 0, 1, 0);
    EXPECT_FALSE(Library().LoadDailyData());
    EXPECT_FALSE(Library().LoadDailyData());
}

TEST_F(DictionaryManagerTest, CachePathsUseOnlyTheSevenLanguageNames) {
    const std::string data = engine::DataFolder().string();
    struct Case {
        const char* country;
        const char* name;
    };
    for (const Case& c :
         {Case{"German", "German"}, Case{"Finland", "Finland"}, Case{"English", "English"},
          Case{"../../etc/passwd", "English"}, Case{"german", "English"}, Case{"", "English"}}) {
        SCOPED_TRACE(c.country);
        // The name becomes part of a file name, so it must match one of the seven exactly; even a
        // difference in case, as in "german", gives the English file.
        EXPECT_EQ(DictionaryManager::CacheFilePath(c.country),
                  data + "//QuorvelFileName" + c.name + ".txt");
        EXPECT_EQ(DictionaryManager::DailyCacheFilePath(c.country),
                  data + "//QuorvelDailyFileName" + c.name + ".txt");
    }
}

TEST_F(DictionaryManagerTest, LanguageChangeParsesTheCacheFileOrLoadsTheShippedSet) {
    ShipAllLanguages();
    SetLanguage("German");
    // Four levels against three in the shipped set, so finding level 4 already proves that the
    // cache file was used.
    WriteFile(DictionaryManager::CacheFilePath("German"), LevelText::Write(MakeSet(4, "cache")));
    Run(Library().ChangeDictionary("German"));
    EXPECT_EQ(Tag(Library().LoadData(4)), "cache");
    EXPECT_EQ(Library().Tables()->stageLevelDic, (StageTable{{1, 4}}));

    SetLanguage("Sweden");
    Run(Library().ChangeDictionary("Sweden"));
    // Reads the table before any lookup, which could otherwise have filled it and hidden a
    // language change that loaded nothing.
    EXPECT_EQ(Library().Tables()->curLanWords.size(), 3U) << "no cache: shipped set at once";
    EXPECT_EQ(Tag(Library().LoadData(1)), "swedish");

    // A damaged cache file goes aside; the shipped set serves.
    SetLanguage("German");
    const std::string path = DictionaryManager::CacheFilePath("German");
    WriteFile(path, "[{\"level\": 1,");
    Run(Library().ChangeDictionary("German"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Tag(Library().LoadData(1)), "german");
}

// The start-up cache lists are the start-up language's: after a switch, a
// level the new language's table lacks is not fetched from them.
TEST_F(DictionaryManagerTest, AfterASwitchNoLevelComesFromTheStartUpLanguagesCache) {
    ShipAllLanguages();
    Config().dicCached = MakeSet(7, "cached");
    Config().dailyDicCached = std::vector<GameLevel>{MakeLevel(9, "cached", "2026-03-10")};
    EXPECT_EQ(Tag(Library().LoadData(6)), "cached");

    SetLanguage("German");
    Run(Library().ChangeDictionary("German"));
    EXPECT_EQ(Tag(Library().LoadData(2)), "german");
    // The German set ends at level 3 and the English cache list at 7, so level 6 exists only in
    // the wrong language. The miss must also leave the German table in place for the next lookup.
    EXPECT_FALSE(Library().LoadData(6)) << "English cache answered a German request";
    EXPECT_EQ(Tag(Library().LoadData(3)), "german");
    EXPECT_NE(Tag(Library().LoadDailyData()), "cached");

    SetLanguage("English");
    Run(Library().ChangeDictionary("English"));
    EXPECT_EQ(Tag(Library().LoadData(6)), "cached") << "back in its language, the cache serves";
}

TEST_F(DictionaryManagerTest, DailyCacheFileOnLanguageChange) {
    SetLanguage("French");
    Config().dailyDic_France = std::vector<GameLevel>{MakeLevel(1, "shipped", "2026-03-10")};
    const std::string path = DictionaryManager::DailyCacheFilePath("French");

    WriteFile(path, LevelText::Write({MakeLevel(1, "cache", "2026-3-10")}));
    Library().ReadDailyFile("French");
    // No wait for workers comes between the read and the lookup, so ReadDailyFile must have
    // finished its parse when it returns.
    EXPECT_EQ(Tag(Library().LoadDailyData()), "cache") << "parsed on the calling thread";

    WriteFile(path, "  \n ");
    Library().ReadDailyFile("French");
    ASSERT_TRUE(Library().DailyTables());
    // A blank file leaves a table that exists but is empty; it is the following LoadDailyData that
    // fills it from the shipped list.
    EXPECT_TRUE(Library().DailyTables()->empty());
    EXPECT_EQ(Tag(Library().LoadDailyData()), "shipped") << "next lookup refills";

    std::filesystem::remove(path);
    Library().ReadDailyFile("French");
    // Without a file the shipped list, one level long, is loaded at once, unlike the blank file
    // above.
    EXPECT_EQ(Library().DailyTables()->size(), 1U);

    WriteFile(path, "[{\"level\": 1,");
    Library().ReadDailyFile("French");
    EXPECT_FALSE(std::filesystem::exists(path)) << "a damaged cache file goes aside";
    EXPECT_EQ(Tag(Library().LoadDailyData()), "shipped");
}

TEST_F(DictionaryManagerTest, DeliveredSetReplacesTheTableAndIsCachedVerbatim) {
    Config().dictionary = MakeSet(3, "shipped");
    ASSERT_TRUE(Library().LoadData(1));
    const std::string text = LevelText::Write(MakeSet(6, "delivered"));
    Run(Library().DecideUseWhichDictionary(text, "Denmark", false));
    // The set was delivered for Denmark, yet it replaces the table in use without a language
    // change; the country only decides which cache file is written.
    EXPECT_EQ(Tag(Library().LoadData(6)), "delivered") << "whatever language it is for";
    EXPECT_EQ(Library().Tables()->stageLevelDic, (StageTable{{1, 5}, {2, 6}}));
    EXPECT_EQ(ReadFile(DictionaryManager::CacheFilePath("Denmark")), text);
    EXPECT_FALSE(ReadFile(DictionaryManager::CacheFilePath("English")));
}

TEST_F(DictionaryManagerTest, DeliveredDailySetForAnotherLanguage) {
    const std::string text = LevelText::Write({MakeLevel(1, "delivered", "2026-03-10")});
    // The last argument sends the text to the daily table and the daily cache file instead of the
    // regular ones.
    Run(Library().DecideUseWhichDictionary(text, "Finland", true));
    EXPECT_EQ(Tag(Library().LoadDailyData()), "delivered");
    EXPECT_EQ(ReadFile(DictionaryManager::DailyCacheFilePath("Finland")), text);
}

TEST_F(DictionaryManagerTest, BlankDeliveryTouchesNothing) {
    Config().dictionary = MakeSet(3, "shipped");
    ASSERT_TRUE(Library().LoadData(1));
    const auto before = Library().Tables();
    for (bool daily : {false, true}) {
        Run(Library().DecideUseWhichDictionary(" \n\t ", "German", daily));
    }
    // Compares the snapshots themselves and not their contents, so rebuilding an equal table would
    // fail here as well.
    EXPECT_EQ(Library().Tables(), before);
    EXPECT_FALSE(ReadFile(DictionaryManager::CacheFilePath("German")));
    EXPECT_FALSE(ReadFile(DictionaryManager::DailyCacheFilePath("German")));
}

TEST_F(DictionaryManagerTest, MalformedDeliveryNeverReplacesAGoodCacheFile) {
    Config().dictionary = MakeSet(3, "shipped");
    const std::string good = LevelText::Write(MakeSet(2, "good"));
    WriteFile(DictionaryManager::CacheFilePath("German"), good);
    WriteFile(DictionaryManager::DailyCacheFilePath("German"), good);
    // Text cut off in the middle, an object where a list is expected, and a level number given as
    // a string: the last two are valid JSON but not a valid level list.
    for (const char* bad : {"[{\"level\": 1,", "{\"level\": 1}", "[{\"level\": \"one\"}]"}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        Run(Library().DecideUseWhichDictionary(bad, "German", false));
        Run(Library().DecideUseWhichDictionary(bad, "German", true));
        EXPECT_TRUE(log.Contains("failed to parse"));
        EXPECT_EQ(ReadFile(DictionaryManager::CacheFilePath("German")), good);
        EXPECT_EQ(ReadFile(DictionaryManager::DailyCacheFilePath("German")), good);
        // From the second round on, the lookup below has filled the table in the round before, so
        // an empty table here shows that a failed delivery clears it. The next lookup then loads
        // the shipped set again.
        EXPECT_TRUE(Library().Tables()->curLanWords.empty());
        EXPECT_EQ(Tag(Library().LoadData(1)), "shipped") << "the game goes on";
    }
}

TEST_F(DictionaryManagerTest, AnOlderParseNeverOverwritesANewerReplacement) {
    ShipAllLanguages();
    SetLanguage("Norway");
    for (int round = 0; round < 3; ++round) {
        // A set of 400 levels makes it likely that the worker is still parsing when ReadFile
        // installs the shipped set. Whichever finishes first, the request made later must win.
        Library().ConstructDicDataAsync(LevelText::Write(MakeSet(400, "stale")));
        Library().ReadFile("Norway");
        engine::WaitForWorkerThreads();
        EXPECT_EQ(Tag(Library().LoadData(1)), "norwegian");
    }
}

TEST_F(DictionaryManagerTest, FailedCacheWriteLogsItsMessage) {
    LogCapture log;
    // The folder does not exist, so opening the file fails; the error must end up in the log and
    // not reach the caller.
    DictionaryManager::WriteToFile("[]", "English", "/nonexistent-folder/QuorvelFileName.txt");
    DictionaryManager::writeDailyFile("[]", "English", "/nonexistent-folder/x.txt");
    EXPECT_TRUE(log.Contains("dictionarymanager.writetofile error"));
    EXPECT_TRUE(log.Contains("dictionarymanager.writeDailyFile error"));
}

// Lookups on the main thread while a worker replaces the table again and
// again: every snapshot a lookup sees is whole and consistent.
TEST_F(DictionaryManagerTest, StressLookupsNeverSeeAHalfBuiltTable) {
    constexpr int kReplacements = 60;
    std::vector<std::string> texts;
    for (int v = 0; v < 3; ++v) {
        // The version number in the tag gives the size of the set: v0 has 40 levels, v1 has 50 and
        // v2 has 60. A reader can thus work out the right size from any level's tag.
        texts.push_back(LevelText::Write(MakeSet(40 + 10 * v, "v" + std::to_string(v))));
    }
    Config().dictionary = MakeSet(40, "v0");
    // Fills the table before the replacer starts, since the loop below demands that no snapshot is
    // empty.
    ASSERT_TRUE(Library().LoadData(1));

    std::atomic<bool> done{false};
    std::thread replacer([&] {
        for (int i = 0; i < kReplacements; ++i) {
            Library().ConstructDicDataAsync(texts[i % texts.size()]);
            // Lets each replacement finish before the next begins, so the table really changes up
            // to 60 times while the main thread reads.
            engine::WaitForWorkerThreads();
        }
        done = true;
    });
    int lookups = 0;
    // Goes on until the replacer is done and at least 1000 lookups were made, so a fast replacer
    // does not cut the test short.
    while (!done || lookups < 1000) {
        // Holds one snapshot for all the checks of this round; calling Tables() again in between
        // could return a newer set and mix two versions.
        const auto tables = Library().Tables();
        ASSERT_FALSE(tables->curLanWords.empty());
        const std::string tag = tables->curLanWords.begin()->second.extraWords.front();
        const size_t expected = 40 + 10 * static_cast<size_t>(tag[1] - '0');
        ASSERT_EQ(tables->curLanWords.size(), expected);
        for (const auto& [number, level] : tables->curLanWords) {
            ASSERT_EQ(level.level, number);
            ASSERT_EQ(level.extraWords.front(), tag);
        }
        ASSERT_TRUE(StagesMatchLevels(*tables));
        // Levels 1 to 40 exist in all three versions, so the lookup must succeed whichever table
        // is current.
        const auto level = Library().LoadData(1 + lookups % 40);
        ASSERT_TRUE(level);
        ASSERT_EQ(level->level, 1 + lookups % 40);
        ++lookups;
    }
    replacer.join();
}

}  // namespace
