// The remote-tunable configuration record and its nested records, read from
// the text "AdsNewConfigure" (built-in) or the server copy cached under
// "adsNewConfigure". Plain values; the accessors of JsonManager and of the
// Parts that use a value apply the fallbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

struct AdsCDLevelStruct {
    int32_t levelStart = 0;
    int32_t interval = 0;

    static AdsCDLevelStruct FromJson(const engine::JsonReader& reader);
    bool operator==(const AdsCDLevelStruct&) const = default;
};

// One ad slot.
struct AdConfigureStruct {
    int32_t cd = 0;
    int32_t cap = 0;
    int32_t keyLevel = 0;
    int32_t startLevel = 0;
    int32_t delayTime = 0;
    int32_t useCD = 0;
    std::vector<AdsCDLevelStruct> cdLevelList;  // ascending levelStart

    static AdConfigureStruct FromJson(const engine::JsonReader& reader);
    bool operator==(const AdConfigureStruct&) const = default;
};

struct AdsCoinsConfigure {
    int32_t defaultCoins = 0;
    int32_t coinsPerHint = 0;
    int32_t coinsEachExtraWord = 0;
    float coinsEachRewardCharacter = 0.0F;
    int32_t coinsByReward = 0;
    int32_t coinsByWindowHint = 0;
    int32_t notificationCoins = 0;

    static AdsCoinsConfigure FromJson(const engine::JsonReader& reader);
    bool operator==(const AdsCoinsConfigure&) const = default;
};

struct DailyConfigure {
    int32_t startLevel = 0;
    int32_t coinsPerBee = 0;
    float stepsPercent = 0.0F;

    static DailyConfigure FromJson(const engine::JsonReader& reader);
    bool operator==(const DailyConfigure&) const = default;
};

// One day of the daily login cycle.
struct DailyGiftStruct {
    int32_t id = 0;
    int32_t type = 0;
    int32_t num = 0;
    int32_t time = 0;

    static DailyGiftStruct FromJson(const engine::JsonReader& reader);
    bool operator==(const DailyGiftStruct&) const = default;
};

struct FingerConfig {
    int32_t defaultFinger = 0;
    int32_t coinsPerFinger = 0;

    static FingerConfig FromJson(const engine::JsonReader& reader);
    bool operator==(const FingerConfig&) const = default;
};

struct ConnectRewardConfig {
    int32_t connect2Type = 0;
    int32_t connect2Num = 0;
    int32_t connect3Type = 0;
    int32_t connect3Num = 0;

    static ConnectRewardConfig FromJson(const engine::JsonReader& reader);
    bool operator==(const ConnectRewardConfig&) const = default;
};

struct AdsConfigure {
    int32_t weightB_FB = 0;
    int32_t weightB_AdMob = 0;
    int32_t windowMaxTimes = 0;
    int32_t windowCD = 0;
    int32_t notify2CD = 0;
    int32_t notify2CD2 = 0;
    int32_t windowHints = 0;
    int32_t defaultHintsNum = 0;
    std::vector<int32_t> extraWordHints;
    AdConfigureStruct freeHintPop;
    AdConfigureStruct freeHintIcon;
    AdConfigureStruct startGame;
    AdConfigureStruct leavelGame;
    AdConfigureStruct gameResult;
    AdsCoinsConfigure coinsConfig;
    DailyConfigure dailyConfig;
    std::vector<DailyGiftStruct> dailyLoginConfig;
    FingerConfig fingerConfig;
    ConnectRewardConfig connectRewardCfg;
    int32_t prizeDrawDuration = 0;
    int32_t defaultFlower = 0;
    int32_t cellDisappear = 0;

    // Nothing for a blank text or one that is not a JSON object.
    static std::optional<AdsConfigure> FromJsonText(std::string_view text);
    static AdsConfigure FromJson(const engine::JsonReader& reader);

    bool operator==(const AdsConfigure&) const = default;
};
