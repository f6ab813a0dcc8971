/*
 * Drives JsonManager through its whole start-up and checks what its records and accessors then
 * give. A test first puts its input in place: built-in texts through Ship, cached texts in the
 * preferences, cache files in the data folder, or a record set directly by Configure. It then
 * loads with LoadAllJsonNow, or with Init and stepped frames, and reads the result through
 * Config(). Input and language must be there before the load, since the load picks its sources and
 * the level sets to parse at that moment. Preferences and managers are shared state, so loops that
 * load or decide several times clear them between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdIDItemManager.h"
#include "engine/core/Context.h"
#include "engine/io/Resources.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/Blog.h"
#include "puzzle/BoardRules.h"
#include "puzzle/DailyLoginController.h"
#include "rewards/PrizeDrawDataManager.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/SocialAppEvents.h"
#include "tests/puzzle/LevelLibraryFixture.h"
#include "tests/puzzle/LogCapture.h"

namespace {

using levelfixture::MakeLevel;
using levelfixture::MakeSet;

// Reads the shipped text straight from the source tree and not through the resource roots, so an
// expectation built on it is unaffected by anything a test ships. A file that cannot be read gives
// an empty string.
std::string SourceText(const std::string& name) {
    return engine::ReadTextFile(std::string(WORDGAME_SOURCE_DIR) + "/resources/Json/" + name +
                                ".json")
        .value_or("");
}

// Built-in texts come from a temporary resource folder in front of the
// shipped one, so a test can ship its own level sets or a broken text.
class JsonManagerTest : public levelfixture::LevelLibraryTest {
protected:
    // m_driver belongs to the base class and is therefore complete before this initialiser asks it
    // for the data folder.
    JsonManagerTest() : m_resources(m_driver.DataDir() / "resources") {
        std::filesystem::create_directories(m_resources / "Json");
        // A name that a test does not ship is still found in the second root, so a test only has
        // to write the texts it wants to change.
        engine::resources::SetRoots(
            {m_resources, std::filesystem::path(WORDGAME_SOURCE_DIR) / "resources"});
        // Has to come before a load whose wheel table is read back from PrizeDrawDataManager. The
        // test that resets the context between loads repeats this call for the same reason.
        PrizeDrawDataManager::Connect();
    }
    // The roots are set through a free function and are not owned by the fixture, so they would
    // otherwise keep naming this test's temporary folder after the test has ended.
    ~JsonManagerTest() override { engine::resources::SetRoots({}); }

    // Must run before the load that should see the text. The stream is a temporary that closes at
    // the end of the statement, so the text is on disk when the call returns, and binary mode
    // keeps its bytes and line ends as given.
    void Ship(const std::string& name, const std::string& text) {
        std::ofstream(m_resources / "Json" / (name + ".json"), std::ios::binary) << text;
    }

    // Sets the record directly, without a load, so the other records stay as they were. A failed
    // ASSERT only leaves this helper and the calling test runs on; it also requires the helper to
    // return void.
    static void Configure(const std::string& text) {
        Config().adsConfigure = AdsConfigure::FromJsonText(text);
        ASSERT_TRUE(Config().adsConfigure);
    }

    std::filesystem::path m_resources;
};

// The order is part of the contract, because Init works through this list one name per frame:
// InitLoadsOneNamePerFrameOnItsHost counts on Dictionary being first, AdsNewConfigure second and
// the list holding 20 names. A new or moved name changes the step counts there. The file names say
// Danmark where the language is called Denmark.
TEST_F(JsonManagerTest, LoadListInItsOrder) {
    EXPECT_EQ(Config().filesName, (std::vector<std::string>{"Dictionary",
                                                            "AdsNewConfigure",
                                                            "AdsIdConfigure",
                                                            "Dictionary_France",
                                                            "Dictionary_Germany",
                                                            "Dictionary_Danmark",
                                                            "Dictionary_Sweden",
                                                            "Dictionary_Norway",
                                                            "Dictionary_Finland",
                                                            "DailyDictionary",
                                                            "DailyDictionary_France",
                                                            "DailyDictionary_Germany",
                                                            "DailyDictionary_Danmark",
                                                            "DailyDictionary_Sweden",
                                                            "DailyDictionary_Norway",
                                                            "DailyDictionary_Finland",
                                                            "ExtraWordConfig",
                                                            "TurnableConfig",
                                                            "QuorvelFileName",
                                                            "QuorvelDailyFileName"}));
}

// With no cached text in the fresh preferences and no cache file in the fresh data folder, the
// built-in texts are the only source left, so the records must equal a direct parse of the files
// in the source tree.
TEST_F(JsonManagerTest, FirstStartTakesEveryRecordFromTheBuiltInTexts) {
    Config().LoadAllJsonNow();
    EXPECT_TRUE(Config().mInited);
    EXPECT_EQ(Config().adsConfigure, AdsConfigure::FromJsonText(SourceText("AdsNewConfigure")));
    EXPECT_EQ(Config().mAdsIdList,
              AdsIdItemConfigure::ListFromJsonText(SourceText("AdsIdConfigure")));
    // itemDic is keyed by ad unit id, so equal sizes also mean that no two records of the shipped
    // list share an id.
    EXPECT_EQ(AdIDItemManager::Instance().itemDic.size(), Config().mAdsIdList.size());
    EXPECT_EQ(Config().ExtraWordList, (std::vector<int32_t>{5, 10, 15, 20, 30, 40, 50}));
    std::vector<int32_t> wheelIds;
    for (const auto& item : PrizeDrawDataManager::Instance().itemList) {
        wheelIds.push_back(item.id);
    }
    // Vectors compare element by element, so this pins the order of the wheel items, from 8 down
    // to 1, and not just which ids are present.
    EXPECT_EQ(wheelIds, (std::vector<int32_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_FALSE(Config().dicCached);
    EXPECT_FALSE(Config().dailyDicCached);
    for (const char* language :
         {"English", "German", "French", "Denmark", "Sweden", "Norway", "Finland"}) {
        SCOPED_TRACE(language);
        // The load parses the level sets of one language only; asking for another language here
        // parses its set on demand. The loop therefore reads all the shipped level texts.
        const auto& levels = Config().ShippedLevels(language);
        const auto& daily = Config().ShippedDailyLevels(language);
        ASSERT_TRUE(levels && daily) << "every level set ships and reads";
        EXPECT_FALSE(levels->empty());
        EXPECT_FALSE(daily->empty());
    }
}

// Guards the three-way match between file name, language name and JsonManager member. Each shipped
// set holds a single level tagged with its own file name, so a crossed pair shows up as the wrong
// tag.
TEST_F(JsonManagerTest, EachLevelSetNameServesItsOwnLanguage) {
    struct Case {
        const char* name;
        const char* language;
        bool daily;
        // Pointer to the member that should hold the parsed set, which lets one loop check the
        // storage behind each accessor.
        JsonManager::LevelList JsonManager::*list;
    };
    const std::vector<Case> cases = {
        {"Dictionary", "English", false, &JsonManager::dictionary},
        {"Dictionary_France", "French", false, &JsonManager::dictionary_France},
        {"Dictionary_Germany", "German", false, &JsonManager::dictionary_Germany},
        {"Dictionary_Danmark", "Denmark", false, &JsonManager::dictionary_Denmark},
        {"Dictionary_Sweden", "Sweden", false, &JsonManager::dictionary_Sweden},
        {"Dictionary_Norway", "Norway", false, &JsonManager::dictionary_Norway},
        {"Dictionary_Finland", "Finland", false, &JsonManager::dictionary_Finland},
        {"DailyDictionary", "English", true, &JsonManager::dailyDic},
        {"DailyDictionary_France", "French", true, &JsonManager::dailyDic_France},
        {"DailyDictionary_Germany", "German", true, &JsonManager::dailyDic_Germany},
        {"DailyDictionary_Danmark", "Denmark", true, &JsonManager::dailyDic_Denmark},
        {"DailyDictionary_Sweden", "Sweden", true, &JsonManager::dailyDic_Sweden},
        {"DailyDictionary_Norway", "Norway", true, &JsonManager::dailyDic_Norway},
        {"DailyDictionary_Finland", "Finland", true, &JsonManager::dailyDic_Finland},
    };
    for (const Case& c : cases) {
        Ship(c.name, LevelText::Write({MakeLevel(1, c.name)}));
    }
    // Has to precede the load, which parses the two Sweden sets and leaves the other twelve
    // members empty.
    SetLanguage("Sweden");
    Config().LoadAllJsonNow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool inUse = std::string(c.language) == "Sweden";
        // Checked before the accessor below is called, because that call fills the member. Cases
        // do not disturb each other, since each one names a different member.
        EXPECT_EQ((Config().*(c.list)).has_value(), inUse)
            << "the load parses the sets of the language in use only";
        const auto& list =
            c.daily ? Config().ShippedDailyLevels(c.language) : Config().ShippedLevels(c.language);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1U);
        EXPECT_EQ(list->front().extraWords.front(), c.name);
        // Equal addresses show that the accessor returns the member itself, so a set parsed on
        // demand is stored there and not handed out as a copy.
        EXPECT_EQ(&list, &(Config().*(c.list)));
    }
}

// Covers different ways to be malformed: an object and an array that are cut off, a wheel text
// that is an array where an object is expected, and a level whose number is a string. One bad text
// must not stop the rest of the load, so mInited still becomes true.
TEST_F(JsonManagerTest, MalformedBuiltInTextsAreAbsent) {
    Ship("AdsNewConfigure", "{\"weightB_AdMob\": 3,");
    Ship("ExtraWordConfig", "[1, 2");
    Ship("TurnableConfig", "[]");
    Ship("Dictionary", "[{\"level\": \"one\"}]");
    Config().LoadAllJsonNow();
    EXPECT_FALSE(Config().adsConfigure);
    EXPECT_TRUE(Config().ExtraWordList.empty());
    EXPECT_TRUE(PrizeDrawDataManager::Instance().itemList.empty());
    EXPECT_FALSE(Config().dictionary);
    EXPECT_TRUE(Config().mInited);
    // The accessors must work without a record: 10 and 150 are the fallbacks for an absent
    // configuration, and the login list is a null pointer that callers have to test for.
    EXPECT_EQ(Config().getWeightBAdmob(), 10);
    EXPECT_EQ(Config().getCoinsPerFinger(), 150);
    EXPECT_EQ(Config().getDailyLoginCoinsList(), nullptr);
}

// For each of the three texts the cached copy comes first and the built-in one is the fallback.
// The fallback covers a blank text, a cut-off one and 42, which is valid JSON but not a record or
// a list.
TEST_F(JsonManagerTest, CachedTextsWinUnlessBlankOrUnreadable) {
    struct Case {
        const char* cached;
        int32_t weight;     // weightB_AdMob of the record in use
        size_t adUnits;     // entries of the ad unit table in use
        size_t wheelItems;  // entries of the wheel table in use
    };
    // Counted from the shipped file, so the expectation follows that file when ad units are added.
    // The weight 6 and the 8 wheel items below are fixed numbers and have to be changed along with
    // the shipped texts.
    const size_t builtInUnits =
        AdsIdItemConfigure::ListFromJsonText(SourceText("AdsIdConfigure"))->size();
    const std::string kCachedAds = R"({"weightB_AdMob": 3})";
    const std::string kCachedUnits = R"([{"adsId": "cached", "plan": 1, "os": 1}])";
    const std::string kCachedWheel = R"({"data": [{"id": 1}, {"id": 2}]})";
    for (const Case& c : {Case{"valid", 3, 1, 2}, Case{"   \n", 6, builtInUnits, 8},
                          Case{"{\"weightB", 6, builtInUnits, 8}, Case{"42", 6, builtInUnits, 8}}) {
        SCOPED_TRACE(c.cached);
        // Drops the managers of the previous case. Without it, records loaded from the valid texts
        // could still be there when the blank ones are tried, and the fallback would not be what
        // is measured.
        engine::Context::Current().Reset();
        PrizeDrawDataManager::Connect();
        // The word "valid" is only a marker for the good texts above; it is never stored itself.
        // The other cases store their text as it stands under all three keys.
        const bool valid = std::string(c.cached) == "valid";
        // This preference key starts with a small letter, unlike the built-in file name
        // AdsNewConfigure, while the other two keys match their file names exactly.
        engine::Prefs().SetString("adsNewConfigure", valid ? kCachedAds : c.cached);
        engine::Prefs().SetString("AdsIdConfigure", valid ? kCachedUnits : c.cached);
        engine::Prefs().SetString("TurnableConfig", valid ? kCachedWheel : c.cached);
        Config().LoadAllJsonNow();
        EXPECT_EQ(Config().getWeightBAdmob(), c.weight);
        EXPECT_EQ(Config().mAdsIdList.size(), c.adUnits);
        EXPECT_EQ(PrizeDrawDataManager::Instance().itemList.size(), c.wheelItems);
    }
}

// A cache file is found by base name plus language name plus .txt. With German selected, the
// English file next to it must be ignored, and the tag of the first level tells which of the two
// was read.
TEST_F(JsonManagerTest, StartUpCacheFilesOfTheLanguageSelectedAtStart) {
    SetLanguage("German");
    const std::string data = engine::DataFolder().string();
    WriteFile(data + "//QuorvelFileNameGerman.txt", LevelText::Write(MakeSet(2, "german")));
    WriteFile(data + "//QuorvelFileNameEnglish.txt", LevelText::Write(MakeSet(2, "english")));
    // Cut off in the middle of a level, so the file exists but cannot be read as a level set.
    WriteFile(data + "//QuorvelDailyFileNameGerman.txt", "[{\"level\":");
    // Created before the load, so that the line written while the file is set aside is captured.
    LogCapture log;
    Config().LoadAllJsonNow();
    ASSERT_TRUE(Config().dicCached);
    EXPECT_EQ(Config().dicCached->front().extraWords.front(), "german");
    EXPECT_FALSE(Config().dailyDicCached) << "an unreadable cache file is none";
    // No cache file was written for Sweden, and a missing file gives an absent result just as an
    // unreadable one does.
    EXPECT_FALSE(Config().LoadPersistentFile("QuorvelFileName", "Sweden"));
    // The unreadable one is kept aside, with one line, and the next start finds none.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // rfind with position 0 can only match at the start, so this is a prefix test: the new name is
    // the old one followed by .corrupt- and a suffix that the test leaves open.
    EXPECT_EQ(aside[0].rfind("QuorvelDailyFileNameGerman.txt.corrupt-", 0), 0u) << aside[0];
    // The content must survive the move byte for byte, so a damaged file can still be examined.
    EXPECT_EQ(engine::ReadTextFile(data + "/" + aside[0]), "[{\"level\":");
    EXPECT_TRUE(log.Contains("is not a level set; kept as"));
    EXPECT_FALSE(std::filesystem::exists(data + "//QuorvelDailyFileNameGerman.txt"));
}

// Init does its one-time resets at once but leaves the loading to later frames. With 20 names in
// the list, one step loads the first, the second step the next, 17 more make 19, and only the
// twentieth completes the load.
TEST_F(JsonManagerTest, InitLoadsOneNamePerFrameOnItsHost) {
    Ship("Dictionary", LevelText::Write(MakeSet(3, "english")));
    SetLanguage("Finland");
    // Stale state that Init has to replace. A stored 2 means that cells do not disappear, so the
    // flag set to true below must turn false, and the attempt counter must return to 0.
    engine::Prefs().SetInt("Pref_CellDisappear", 2);
    BoardRules::CellNeedDisplear = true;
    Blog::Instance().attempt = 4;
    Config().Init(m_driver.Root());
    EXPECT_EQ(Blog::Instance().attempt, 0);
    EXPECT_FALSE(BoardRules::CellNeedDisplear);
    // The Finnish choice made above does not survive Init, which is why the English Dictionary is
    // the set that the first frame parses.
    EXPECT_EQ(engine::Prefs().GetString("Languages"), "English") << "written on every start";
    EXPECT_FALSE(engine::Prefs().GetString(DailyLoginController::PrefKey_FirstLoginDate).empty());
    EXPECT_EQ(SocialAppEvents::Instance().Events().front().name, SocialAppEvents::ActivateAppEvent);
    // No name has been handled yet when Init returns; code that needs a record must wait for
    // mInited.
    EXPECT_FALSE(Config().dictionary);

    // Background work has to finish before the first step, or the number of names done after each
    // frame would depend on thread timing.
    engine::WaitForWorkerThreads();
    m_driver.Step();
    EXPECT_TRUE(Config().dictionary);
    EXPECT_FALSE(Config().adsConfigure);
    m_driver.Step();
    EXPECT_TRUE(Config().adsConfigure);
    // AdsIdConfigure is third in the list, so after two frames the ad unit list must still be
    // empty.
    EXPECT_TRUE(Config().mAdsIdList.empty());
    m_driver.Step(17);
    EXPECT_FALSE(Config().mInited);
    m_driver.Step();
    EXPECT_TRUE(Config().mInited);
    EXPECT_FALSE(AdIDItemManager::Instance().itemDic.empty());
}

// The match is exact and case-sensitive: "german" is unknown and gets the English index 22, as do
// "Spanish" and an absent setting. The same 22 ends the key MaxLevel22 that the old-player test
// writes, so changing an index can detach stored progress.
TEST_F(JsonManagerTest, LanguageIndexOfTheLevelLanguage) {
    struct Case {
        const char* language;
        int32_t index;
    };
    EXPECT_EQ(JsonManager::GetLanguageIndex(), 22) << "absent";
    for (const Case& c : {Case{"English", 22}, Case{"German", 33}, Case{"French", 11},
                          Case{"Sweden", 44}, Case{"Denmark", 55}, Case{"Norway", 66},
                          Case{"Finland", 77}, Case{"Spanish", 22}, Case{"german", 22}}) {
        SetLanguage(c.language);
        EXPECT_EQ(JsonManager::GetLanguageIndex(), c.index) << c.language;
    }
}

TEST_F(JsonManagerTest, InterfaceLanguageFollowsTheLevelLanguage) {
    struct Case {
        std::optional<std::string> language;
        const char* code;
    };
    for (const Case& c : {Case{"French", "fr"}, Case{"German", "de"}, Case{"English", "en"},
                          Case{"Denmark", "da"}, Case{"Finland", "fi"}, Case{"Sweden", "sv"},
                          Case{"Norway", "nb"}, Case{"Spanish", "en"}, Case{std::nullopt, "en"}}) {
        // Starts each case from a known value, so the "en" expected for Spanish and for no
        // language at all must have been written by the call and cannot be left over from the case
        // before.
        LocalizedLanguage::Instance().Language("de");
        JsonManager::ChangeLanguage(c.language);
        EXPECT_EQ(LocalizedLanguage::Instance().Language(), c.code) << c.language.value_or("none");
    }
}

// "fr_en" contains the codes of two languages and must give French, so the order in which codes
// are tried matters. The separator may be a hyphen or an underscore, and an unsupported or absent
// locale gives English. Both the stored level language and the interface language are updated.
TEST_F(JsonManagerTest, SetLanguagePicksTheFirstMatchingLocale) {
    struct Case {
        std::optional<std::string> locale;
        const char* language;
        const char* code;
    };
    for (const Case& c : {Case{"de-DE", "German", "de"}, Case{"fr_en", "French", "fr"},
                          Case{"en-GB", "English", "en"}, Case{"fi_FI", "Finland", "fi"},
                          Case{"da-DK", "Denmark", "da"}, Case{"sv-SE", "Sweden", "sv"},
                          Case{"nb-NO", "Norway", "nb"}, Case{"pt-BR", "English", "en"},
                          Case{std::nullopt, "English", "en"}}) {
        SCOPED_TRACE(c.locale.value_or("none"));
        JsonManager::SetLanguage(c.locale);
        EXPECT_EQ(engine::Prefs().GetString("Languages"), c.language);
        EXPECT_EQ(LocalizedLanguage::Instance().Language(), c.code);
    }
}

// Separates three states: no record, a record without the field, and a record with a value. The
// first two can give different answers for the same accessor, such as weight 10 without a record
// and 0 for an empty one.
TEST_F(JsonManagerTest, AccessorFallbacks) {
    EXPECT_EQ(Config().getWeightBAdmob(), 10);
    EXPECT_EQ(Config().getWeightBFB(), 0);
    EXPECT_EQ(Config().getDefaultFingers(), JsonManager::DEFAULT_FINGER_NUM);
    EXPECT_EQ(Config().getCoinsPerFinger(), JsonManager::COINS_PER_FINGER);
    EXPECT_EQ(Config().getDefaultFlower(), 0);
    EXPECT_EQ(Config().getDailyLoginCoinsList(), nullptr);

    // An empty object is a valid record whose numbers are 0. The weight is passed on as 0, but the
    // price falls back to 150, because a finger must never cost nothing.
    Configure("{}");
    EXPECT_EQ(Config().getWeightBAdmob(), 0);
    EXPECT_EQ(Config().getCoinsPerFinger(), 150) << "a price that is not positive";
    // A non-null pointer to an empty list means a configuration without login rewards, whereas
    // null above means no configuration.
    ASSERT_NE(Config().getDailyLoginCoinsList(), nullptr);
    EXPECT_TRUE(Config().getDailyLoginCoinsList()->empty());

    Configure(R"({"weightB_AdMob": 7, "weightB_FB": 3, "defaultFlower": 4,
                  "fingerConfig": {"defaultFinger": 2, "coinsPerFinger": 90},
                  "dailyLoginConfig": [{"id": 1, "type": 901, "num": 50}]})");
    EXPECT_EQ(Config().getWeightBAdmob(), 7);
    EXPECT_EQ(Config().getWeightBFB(), 3);
    EXPECT_EQ(Config().getDefaultFingers(), 2);
    EXPECT_EQ(Config().getCoinsPerFinger(), 90);
    EXPECT_EQ(Config().getDefaultFlower(), 4);
    EXPECT_EQ(Config().getDailyLoginCoinsList()->size(), 1U);
}

// Hints in the configuration replace the loaded list as a whole and are not merged with it. An
// empty hint list counts as not configured, so {5, 10} stays in use until {3, 6} arrives.
TEST_F(JsonManagerTest, ExtraWordListPrefersTheConfiguredHints) {
    Config().ExtraWordList = {5, 10};
    EXPECT_EQ(Config().getExtraWordList(), (std::vector<int32_t>{5, 10}));
    Configure(R"({"extraWordHints": []})");
    EXPECT_EQ(Config().getExtraWordList(), (std::vector<int32_t>{5, 10}));
    Configure(R"({"extraWordHints": [3, 6]})");
    EXPECT_EQ(Config().getExtraWordList(), (std::vector<int32_t>{3, 6}));
}

TEST_F(JsonManagerTest, FingerPriceFollowsTheFingerDiscount) {
    Configure(R"({"fingerConfig": {"coinsPerFinger": 150}})");
    // A float holds 24 significant bits, which at present-day Unix times means steps of 128
    // seconds. The margins here are much wider: the discount has 2600 seconds left at the first
    // check and is long over two hours later.
    const auto now = static_cast<float>(m_driver.Clock().UnixSeconds());
    engine::Prefs().SetFloat("Finger_Discount_Time", now - 1000.0F);
    engine::Prefs().SetInt("Finger_Discount_Duration", 3600);
    engine::Prefs().SetFloat("Finger_Discount_Ratio", 0.7F);
    // 150 * 0.7 is 105, but 0.7F lies slightly below 0.7, so a double product cut to an integer
    // would give 104. The expected price therefore also pins the rounding.
    EXPECT_EQ(Config().getCoinsPerFinger(), 105);
    m_driver.Clock().Advance(std::chrono::hours(2));
    EXPECT_EQ(Config().getCoinsPerFinger(), 150);
}

// For a new player a rule of 0 or -1 keeps the disappearing cells and 2 or 5 turns them off, while
// rule 1 leaves it to utype, where 3 gives no and 4 gives yes. The first answer is stored and wins
// over later configurations.
TEST_F(JsonManagerTest, CellDisappearRuleIsDecidedOnceAndStored) {
    struct Case {
        int32_t rule;
        int32_t utype;
        bool answer;
    };
    for (const Case& c : {Case{0, 3, true}, Case{-1, 3, true}, Case{1, 3, false}, Case{1, 4, true},
                          Case{2, 4, false}, Case{5, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.rule << "/" << c.utype);
        // Both the stored answer and the managers have to go, or the first case would decide all
        // the later ones. The event log and utype are set up after the reset because it discards
        // them.
        engine::Prefs().DeleteAll();
        engine::Context::Current().Reset();
        SocialAppEvents::Instance().Init({});
        CourseHttpRequestHelper::Instance().uid.utype = c.utype;
        Configure("{\"cellDisappear\": " + std::to_string(c.rule) + "}");
        EXPECT_EQ(Config().getCellDisappear(), c.answer);
        // Yes is stored as 1 and no as 2, so neither can be mistaken for the 0 of an undecided
        // player. The 2 on the next line likewise marks a player classified as not old.
        EXPECT_EQ(engine::Prefs().GetInt("Pref_CellDisappear"), c.answer ? 1 : 2);
        EXPECT_EQ(engine::Prefs().GetInt("Pref_IsOldUserForCellDisappear"), 2);
        // Only a negative decision is reported as an event.
        EXPECT_EQ(SocialAppEvents::Instance().Events().size(), c.answer ? 0U : 1U);

        // Swaps in the rule that would give the opposite answer: 2 after a yes, 0 after a no. An
        // unchanged result can then only come from the stored value.
        Configure(std::string("{\"cellDisappear\": ") + (c.answer ? "2" : "0") + "}");
        EXPECT_EQ(Config().getCellDisappear(), c.answer) << "frozen once stored";
    }
}

// The default answer is yes, but it is not stored, so a configuration that arrives later can still
// decide for this player.
TEST_F(JsonManagerTest, CellDisappearWithoutConfigurationStoresNothing) {
    EXPECT_TRUE(Config().getCellDisappear());
    EXPECT_FALSE(engine::Prefs().HasKey("Pref_CellDisappear"));
}

// A player who had already reached level 5 counts as old, and that outweighs rule 2, which turns
// the cells off for new players.
TEST_F(JsonManagerTest, OldPlayersAlwaysKeepDisappearingCells) {
    engine::Prefs().SetInt("MaxLevel22", 5);
    Configure(R"({"cellDisappear": 2})");
    EXPECT_TRUE(Config().getCellDisappear());
    // The decision above has already stored the classification, so lowering the level afterwards
    // must not change it.
    engine::Prefs().SetInt("MaxLevel22", 1);
    EXPECT_TRUE(JsonManager::IsOldUserForCellDisappear()) << "classification is frozen";

    engine::Prefs().DeleteAll();
    // This call does more than ask: it stores the answer. That is why level 30, well past the 5
    // that made an old player above, no longer matters.
    EXPECT_FALSE(JsonManager::IsOldUserForCellDisappear());
    engine::Prefs().SetInt("MaxLevel22", 30);
    EXPECT_FALSE(JsonManager::IsOldUserForCellDisappear());
}

// Each record becomes an AdIDItem under its id. Plan 0 gives enumPlanA and both 1 and 2 give
// enumPlanB; os 0 is ios and 1 is android. The source "other" ends up as Admob and the purpose
// "popup" as BANNER.
TEST_F(JsonManagerTest, ServerAdUnitTableReplacesTheTableOnlyWhenItReads) {
    Config().LoadAdsIdConfig(R"([{"adsId": "u1", "plan": 0, "os": 0, "source": "FaceBook",
                                  "purpose": "GAME_RESULT"},
                                 {"adsId": "u2", "plan": 2, "os": 1, "source": "third",
                                  "purpose": "hint_icon"},
                                 {"adsId": "u3", "plan": 1, "os": 1, "source": "other",
                                  "purpose": "popup"}])");
    EXPECT_EQ(Config().mAdsIdList.size(), 3U);
    const auto& items = AdIDItemManager::Instance().itemDic;
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items.at("u1"), (AdIDItem{AdsType::GAME_RESULT, EnumPlanType::enumPlanA,
                                        EnumOSType::ios, EnumAdSource::Facebook, "u1"}));
    EXPECT_EQ(items.at("u2"), (AdIDItem{AdsType::FREE_HINT_ICON, EnumPlanType::enumPlanB,
                                        EnumOSType::android, EnumAdSource::Third, "u2"}));
    EXPECT_EQ(items.at("u3"), (AdIDItem{AdsType::BANNER, EnumPlanType::enumPlanB,
                                        EnumOSType::android, EnumAdSource::Admob, "u3"}));

    // The text is stored under its key even when it cannot be used, but the table in memory keeps
    // its three entries. An empty array is valid JSON and still counts as unusable here, so a
    // server cannot clear the table by sending one.
    for (const char* unreadable : {"[{\"adsId\": ", "{}", "[]"}) {
        Config().LoadAdsIdConfig(unreadable);
        EXPECT_EQ(engine::Prefs().GetString("AdsIdConfigure"), unreadable);
        EXPECT_EQ(AdIDItemManager::Instance().itemDic.size(), 3U) << unreadable;
    }
}

}  // namespace
