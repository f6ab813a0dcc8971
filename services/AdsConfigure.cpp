#include "services/AdsConfigure.h"

#include "services/ConfigJson.h"

using ConfigJson::Field;
using nlohmann::json;

void ReadRecord(const json& object, AdsCDLevelStruct& out) {
    Field(object, "levelStart", out.levelStart);
    Field(object, "interval", out.interval);
}

void ReadRecord(const json& object, AdConfigureStruct& out) {
    Field(object, "cd", out.cd);
    Field(object, "cap", out.cap);
    Field(object, "keyLevel", out.keyLevel);
    Field(object, "startLevel", out.startLevel);
    Field(object, "delayTime", out.delayTime);
    Field(object, "useCD", out.useCD);
    Field(object, "cdLevelList", out.cdLevelList);
}

void ReadRecord(const json& object, AdsCoinsConfigure& out) {
    Field(object, "defaultCoins", out.defaultCoins);
    Field(object, "coinsPerHint", out.coinsPerHint);
    Field(object, "coinsEachExtraWord", out.coinsEachExtraWord);
    Field(object, "coinsEachRewardCharacter", out.coinsEachRewardCharacter);
    Field(object, "coinsByReward", out.coinsByReward);
    Field(object, "coinsByWindowHint", out.coinsByWindowHint);
    Field(object, "notificationCoins", out.notificationCoins);
}

void ReadRecord(const json& object, DailyConfigure& out) {
    Field(object, "startLevel", out.startLevel);
    Field(object, "coinsPerBee", out.coinsPerBee);
    Field(object, "stepsPercent", out.stepsPercent);
}

void ReadRecord(const json& object, DailyGiftStruct& out) {
    Field(object, "id", out.id);
    Field(object, "type", out.type);
    Field(object, "num", out.num);
    Field(object, "time", out.time);
}

void ReadRecord(const json& object, FingerConfig& out) {
    Field(object, "defaultFinger", out.defaultFinger);
    Field(object, "coinsPerFinger", out.coinsPerFinger);
}

void ReadRecord(const json& object, ConnectRewardConfig& out) {
    Field(object, "connect2Type", out.connect2Type);
    Field(object, "connect2Num", out.connect2Num);
    Field(object, "connect3Type", out.connect3Type);
    Field(object, "connect3Num", out.connect3Num);
}

void ReadRecord(const json& object, AdsConfigure& out) {
    Field(object, "weightB_FB", out.weightB_FB);
    Field(object, "weightB_AdMob", out.weightB_AdMob);
    Field(object, "windowMaxTimes", out.windowMaxTimes);
    Field(object, "windowCD", out.windowCD);
    Field(object, "notify2CD", out.notify2CD);
    Field(object, "notify2CD2", out.notify2CD2);
    Field(object, "windowHints", out.windowHints);
    Field(object, "defaultHintsNum", out.defaultHintsNum);
    Field(object, "extraWordHints", out.extraWordHints);
    Field(object, "freeHintPop", out.freeHintPop);
    Field(object, "freeHintIcon", out.freeHintIcon);
    Field(object, "startGame", out.startGame);
    Field(object, "leavelGame", out.leavelGame);
    Field(object, "gameResult", out.gameResult);
    Field(object, "coinsConfig", out.coinsConfig);
    Field(object, "dailyConfig", out.dailyConfig);
    Field(object, "dailyLoginConfig", out.dailyLoginConfig);
    Field(object, "fingerConfig", out.fingerConfig);
    Field(object, "connectRewardCfg", out.connectRewardCfg);
    Field(object, "prizeDrawDuration", out.prizeDrawDuration);
    Field(object, "defaultFlower", out.defaultFlower);
    Field(object, "cellDisappear", out.cellDisappear);
}

std::optional<AdsConfigure> AdsConfigure::FromJsonText(std::string_view text) {
    const auto parsed = ConfigJson::Parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    AdsConfigure record;
    ReadRecord(*parsed, record);
    return record;
}
