/*
 * Checks how JSON text becomes configuration records, first with inline texts that pin the reading
 * rules, then with the JSON files in the source tree. The inline tests show what absent keys,
 * wrong types and broken texts give. The later tests pass the result of BuiltInText to the same
 * readers and assert properties of the data, so an edit to a JSON file can fail here without a
 * code change. The tests share no state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "services/AdsConfigure.h"
#include "services/AdsIdItemConfigure.h"
#include "services/ConfigJson.h"
#include "services/TurnableConfig.h"

namespace {

// A file that cannot be opened yields an empty string, which shows up later as a failed
// ASSERT_TRUE on the parsed record.
std::string BuiltInText(const std::string& name) {
    std::ifstream in(std::string(WORDGAME_SOURCE_DIR) + "/resources/Json/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ConfigRecords, MissingOrWronglyTypedKeysReadAsZero) {
    const auto record = AdsConfigure::FromJsonText(R"({
        "weightB_AdMob": "7", "notify2CD": 12.9, "defaultHintsNum": 4294967296,
        "extraWordHints": [3, "x", 5], "coinsConfig": {"coinsPerHint": 80},
        "fingerConfig": [], "dailyLoginConfig": [{"id": 1, "num": 50}, 7],
        "unknownKey": {"deep": [1, 2, 3]}})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->weightB_AdMob, 0);
    // The fraction is cut off, not rounded, which would give 13.
    EXPECT_EQ(record->notify2CD, 12);
    EXPECT_EQ(record->defaultHintsNum, 0);
    // A bad element becomes 0 in its own place, so the entries behind it keep their index.
    EXPECT_EQ(record->extraWordHints, (std::vector<int32_t>{3, 0, 5}));
    EXPECT_EQ(record->coinsConfig.coinsPerHint, 80);
    EXPECT_EQ(record->coinsConfig.defaultCoins, 0);
    EXPECT_EQ(record->fingerConfig, FingerConfig{});
    EXPECT_EQ(record->gameResult, AdConfigureStruct{});
    ASSERT_EQ(record->dailyLoginConfig.size(), 2U);
    EXPECT_EQ(record->dailyLoginConfig[0], (DailyGiftStruct{1, 0, 50, 0}));
    // The bare 7 is not an object, yet it still counts as an entry with default values, which
    // keeps the size at 2.
    EXPECT_EQ(record->dailyLoginConfig[1], DailyGiftStruct{});
}

TEST(ConfigRecords, TextsThatAreNotRecordsGiveNothing) {
    // Besides blank and cut-off texts, the list holds valid JSON of the wrong top-level type, a
    // surplus closing brace, and the byte 0xff, which cannot occur in UTF-8.
    for (const char* text : {"", "   \n\t", "{", "[1,2]", "null", "\"text\"", "{\"a\":1}}",
                             "{\"weightB_FB\": \"\xff\"}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AdsConfigure::FromJsonText(text));
        EXPECT_FALSE(TurnableConfig::FromJsonText(text));
    }
}

TEST(ConfigRecords, BareArrayReading) {
    struct Case {
        const char* text;
        bool parses;
        size_t size;
    };
    // An empty array is a list of size 0, while a failed read is no list. The text starting with
    // 1] would form valid JSON if pasted between brackets inside an object, but it is no array by
    // itself.
    for (const Case& c :
         {Case{"[]", true, 0}, Case{"[{\"adsId\":\"x\",\"plan\":1}]", true, 1},
          Case{" [ {}, {} ] ", true, 2}, Case{"{\"adsId\":\"x\"}", false, 0}, Case{"[", false, 0},
          Case{"1], \"array\": [1", false, 0}, Case{"  ", false, 0}}) {
        SCOPED_TRACE(c.text);
        const auto list = AdsIdItemConfigure::ListFromJsonText(c.text);
        ASSERT_EQ(list.has_value(), c.parses);
        if (list) {
            EXPECT_EQ(list->size(), c.size);
        }
    }
}

TEST(ConfigRecords, WheelTableKeepsAbsentAttributeAndRoundTrips) {
    const auto table = TurnableConfig::FromJsonText(R"({"data": [
        {"id": 9, "type": 901, "name": "Münzen", "count": 50, "position": 0, "weight": 3},
        {"id": 3, "type": 903, "count": 30, "attribute": {"isdefault": 1, "duration": 600}}]})");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->data.size(), 2U);
    EXPECT_FALSE(table->data[0].attribute);
    ASSERT_TRUE(table->data[1].attribute);
    EXPECT_EQ(table->data[1].attribute->duration, 600);
    const std::string written = table->ToJsonText();
    // Searching from index 1 skips the outer brace and finds the one that opens the first item.
    // The id key must follow it directly, as in {"data":[{"id", where the brace is at 9 and the
    // key at 10.
    EXPECT_EQ(written.find("\"id\""), written.find('{', 1) + 1) << "keys keep declaration order";
    EXPECT_EQ(TurnableConfig::FromJsonText(written), table);
}

TEST(ConfigRecords, BuiltInConfigurationIsComplete) {
    const auto config = AdsConfigure::FromJsonText(BuiltInText("AdsNewConfigure"));
    ASSERT_TRUE(config);
    for (const AdConfigureStruct* slot :
         {&config->freeHintPop, &config->freeHintIcon, &config->startGame, &config->leavelGame,
          &config->gameResult}) {
        EXPECT_GT(slot->cd, 0);
        EXPECT_GT(slot->cap, 0);
        EXPECT_GT(slot->startLevel, 0);
    }
    EXPECT_FALSE(config->gameResult.cdLevelList.empty());
    EXPECT_GT(config->coinsConfig.defaultCoins, 0);
    EXPECT_GT(config->coinsConfig.coinsPerHint, 0);
    EXPECT_GT(config->dailyConfig.startLevel, 0);
    EXPECT_GT(config->fingerConfig.coinsPerFinger, 0);
    EXPECT_GT(config->prizeDrawDuration, 0);
    ASSERT_EQ(config->dailyLoginConfig.size(), 7U);
    std::set<int32_t> giftTypes;
    for (const auto& gift : config->dailyLoginConfig) {
        giftTypes.insert(gift.type);
        EXPECT_GT(gift.num, 0);
        if (gift.type == 903) {
            EXPECT_GT(gift.time, 0);
        }
    }
    // Set equality demands that the three types occur and that no other type does.
    EXPECT_EQ(giftTypes, (std::set<int32_t>{901, 902, 903}));
}

TEST(ConfigRecords, BuiltInWheelHasEightEntriesAndOneDefault) {
    const auto table = TurnableConfig::FromJsonText(BuiltInText("TurnableConfig"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->data.size(), 8U);
    int defaults = 0;
    std::set<int32_t> ids;
    std::set<int32_t> positions;
    for (const auto& item : table->data) {
        ids.insert(item.id);
        positions.insert(item.position);
        EXPECT_GT(item.weight, 0);
        // The attribute is optional, so it is tested before isdefault is read.
        defaults += (item.attribute && item.attribute->isdefault > 0) ? 1 : 0;
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(ids.size(), 8U);
    EXPECT_EQ(positions, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(ConfigRecords, BuiltInAdUnitTableCoversBothPlansAndNetworks) {
    const auto table = AdsIdItemConfigure::ListFromJsonText(BuiltInText("AdsIdConfigure"));
    ASSERT_TRUE(table);
    std::set<std::string> ids;
    std::set<std::string> slots;
    for (const auto& entry : *table) {
        ids.insert(entry.adsId);
        // The plan is folded to 0 or 1, so an entry with plan 2, source admob and purpose banner
        // becomes 1/admob/banner.
        slots.insert(std::to_string(entry.plan != 0) + "/" + entry.source + "/" + entry.purpose);
    }
    EXPECT_EQ(ids.size(), table->size()) << "ad unit ids are unique";
    for (const char* plan : {"0", "1"}) {
        for (const char* purpose :
             {"hint_shop", "hint_icon", "game_start", "game_result", "game_exit", "banner"}) {
            EXPECT_TRUE(slots.contains(std::string(plan) + "/admob/" + purpose)) << purpose;
        }
        // No banner is demanded of facebook, unlike admob above.
        for (const char* purpose :
             {"hint_shop", "hint_icon", "game_start", "game_result", "game_exit"}) {
            EXPECT_TRUE(slots.contains(std::string(plan) + "/facebook/" + purpose)) << purpose;
        }
    }
}

}  // namespace
