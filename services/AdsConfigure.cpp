/*
 * Turns configuration JSON into plain records, member by member. Each member is requested by a key
 * equal to its name and with its own declared type, so a type changed in the header changes the
 * read with it, while a renamed member still needs its old key as long as the texts use it.
 * AdsConfigure is the root: it requests the nested records and lists by their types, just as it
 * does numbers. Values are stored without range checks, so the code that uses them applies the
 * limits.
 */
#include "services/AdsConfigure.h"

#include "services/ConfigJson.h"

AdsCDLevelStruct AdsCDLevelStruct::FromJson(const engine::JsonReader& reader) {
    AdsCDLevelStruct out;
    out.levelStart = reader.Get<decltype(out.levelStart)>("levelStart");
    out.interval = reader.Get<decltype(out.interval)>("interval");
    return out;
}

AdConfigureStruct AdConfigureStruct::FromJson(const engine::JsonReader& reader) {
    AdConfigureStruct out;
    out.cd = reader.Get<decltype(out.cd)>("cd");
    out.cap = reader.Get<decltype(out.cap)>("cap");
    out.keyLevel = reader.Get<decltype(out.keyLevel)>("keyLevel");
    out.startLevel = reader.Get<decltype(out.startLevel)>("startLevel");
    out.delayTime = reader.Get<decltype(out.delayTime)>("delayTime");
    out.useCD = reader.Get<decltype(out.useCD)>("useCD");
    // Nothing here sorts the list, so the ascending levelStart stated in the header has to come
    // from the text itself.
    out.cdLevelList = reader.Get<decltype(out.cdLevelList)>("cdLevelList");
    return out;
}

AdsCoinsConfigure AdsCoinsConfigure::FromJson(const engine::JsonReader& reader) {
    AdsCoinsConfigure out;
    out.defaultCoins = reader.Get<decltype(out.defaultCoins)>("defaultCoins");
    out.coinsPerHint = reader.Get<decltype(out.coinsPerHint)>("coinsPerHint");
    out.coinsEachExtraWord = reader.Get<decltype(out.coinsEachExtraWord)>("coinsEachExtraWord");
    // This amount is a float, so a text can give a fraction such as 0.5; an int32_t member could
    // not hold it.
    out.coinsEachRewardCharacter =
        reader.Get<decltype(out.coinsEachRewardCharacter)>("coinsEachRewardCharacter");
    out.coinsByReward = reader.Get<decltype(out.coinsByReward)>("coinsByReward");
    out.coinsByWindowHint = reader.Get<decltype(out.coinsByWindowHint)>("coinsByWindowHint");
    out.notificationCoins = reader.Get<decltype(out.notificationCoins)>("notificationCoins");
    return out;
}

DailyConfigure DailyConfigure::FromJson(const engine::JsonReader& reader) {
    DailyConfigure out;
    out.startLevel = reader.Get<decltype(out.startLevel)>("startLevel");
    out.coinsPerBee = reader.Get<decltype(out.coinsPerBee)>("coinsPerBee");
    out.stepsPercent = reader.Get<decltype(out.stepsPercent)>("stepsPercent");
    return out;
}

DailyGiftStruct DailyGiftStruct::FromJson(const engine::JsonReader& reader) {
    DailyGiftStruct out;
    out.id = reader.Get<decltype(out.id)>("id");
    out.type = reader.Get<decltype(out.type)>("type");
    out.num = reader.Get<decltype(out.num)>("num");
    out.time = reader.Get<decltype(out.time)>("time");
    return out;
}

FingerConfig FingerConfig::FromJson(const engine::JsonReader& reader) {
    FingerConfig out;
    out.defaultFinger = reader.Get<decltype(out.defaultFinger)>("defaultFinger");
    // A price of 0 or less is stored as it is, and JsonManager::getCoinsPerFinger replaces it with
    // COINS_PER_FINGER. A defaultFinger of 0 gets no such treatment and is used as configured.
    out.coinsPerFinger = reader.Get<decltype(out.coinsPerFinger)>("coinsPerFinger");
    return out;
}

ConnectRewardConfig ConnectRewardConfig::FromJson(const engine::JsonReader& reader) {
    ConnectRewardConfig out;
    out.connect2Type = reader.Get<decltype(out.connect2Type)>("connect2Type");
    out.connect2Num = reader.Get<decltype(out.connect2Num)>("connect2Num");
    out.connect3Type = reader.Get<decltype(out.connect3Type)>("connect3Type");
    out.connect3Num = reader.Get<decltype(out.connect3Num)>("connect3Num");
    return out;
}

AdsConfigure AdsConfigure::FromJson(const engine::JsonReader& reader) {
    AdsConfigure out;
    out.weightB_FB = reader.Get<decltype(out.weightB_FB)>("weightB_FB");
    out.weightB_AdMob = reader.Get<decltype(out.weightB_AdMob)>("weightB_AdMob");
    out.windowMaxTimes = reader.Get<decltype(out.windowMaxTimes)>("windowMaxTimes");
    out.windowCD = reader.Get<decltype(out.windowCD)>("windowCD");
    out.notify2CD = reader.Get<decltype(out.notify2CD)>("notify2CD");
    out.notify2CD2 = reader.Get<decltype(out.notify2CD2)>("notify2CD2");
    out.windowHints = reader.Get<decltype(out.windowHints)>("windowHints");
    out.defaultHintsNum = reader.Get<decltype(out.defaultHintsNum)>("defaultHintsNum");
    // An empty list makes JsonManager::getExtraWordList use the separate ExtraWordConfig list.
    out.extraWordHints = reader.Get<decltype(out.extraWordHints)>("extraWordHints");
    out.freeHintPop = reader.Get<decltype(out.freeHintPop)>("freeHintPop");
    out.freeHintIcon = reader.Get<decltype(out.freeHintIcon)>("freeHintIcon");
    out.startGame = reader.Get<decltype(out.startGame)>("startGame");
    // The key is looked up exactly as spelled, so its spelling can change only together with the
    // configuration texts.
    out.leavelGame = reader.Get<decltype(out.leavelGame)>("leavelGame");
    out.gameResult = reader.Get<decltype(out.gameResult)>("gameResult");
    out.coinsConfig = reader.Get<decltype(out.coinsConfig)>("coinsConfig");
    out.dailyConfig = reader.Get<decltype(out.dailyConfig)>("dailyConfig");
    out.dailyLoginConfig = reader.Get<decltype(out.dailyLoginConfig)>("dailyLoginConfig");
    out.fingerConfig = reader.Get<decltype(out.fingerConfig)>("fingerConfig");
    out.connectRewardCfg = reader.Get<decltype(out.connectRewardCfg)>("connectRewardCfg");
    out.prizeDrawDuration = reader.Get<decltype(out.prizeDrawDuration)>("prizeDrawDuration");
    out.defaultFlower = reader.Get<decltype(out.defaultFlower)>("defaultFlower");
    // JsonManager::getCellDisappear takes 0 or less as on, 1 as on for an even user type, and 2 or
    // more as off.
    out.cellDisappear = reader.Get<decltype(out.cellDisappear)>("cellDisappear");
    return out;
}

// An empty result and a record of zeros differ for JsonManager: without a record LoadOne tries the
// next text and the getters use their defaults, while a zero inside a record, such as
// weightB_AdMob, is used as configured.
std::optional<AdsConfigure> AdsConfigure::FromJsonText(std::string_view text) {
    return ConfigJson::ParseRecord<AdsConfigure>(text);
}
