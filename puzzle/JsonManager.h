// The holder of every configuration record and of the shipped level sets,
// loaded once at start from the load list, one name per frame.
//
//   JsonManager::Instance().Init(host);        // the screen manager, at creation
//   if (JsonManager::Instance().mInited) { ... JsonManager::Instance().getCoinsPerFinger(); }
//
// A configuration text comes from its copy cached in the preference store
// when that reads as its record, else from the built-in resource "Json/" +
// name; a text that does not read (blank, malformed JSON, not the record's
// shape) is treated as absent. The level sets of the language in use are
// read and parsed side by side on worker threads when the load starts and
// taken over in load-list order on the frames that follow (another
// language's sets wait until asked for). Accessors apply the fixed fallbacks. The spin-wheel
// prize table is not kept here: it goes to whoever listens on
// onTurnableTable (the wheel's prize table, connected at start-up). The
// instance owns its records; main thread only.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObserverList.h"
#include "engine/routine/Routine.h"
#include "puzzle/GameLevel.h"
#include "services/AdsConfigure.h"
#include "services/AdsIdItemConfigure.h"
#include "services/TurnableConfig.h"

namespace engine {
class Object;
}

class JsonManager {
public:
    using LevelList = std::optional<std::vector<GameLevel>>;

    static constexpr int32_t COINS_PER_FINGER = 150;
    static constexpr int32_t DEFAULT_FINGER_NUM = 0;
    static constexpr int32_t DEFAULT_WEIGHT_B_ADMOB = 10;

    static constexpr const char* PrefKey_AdsConfigure = "adsNewConfigure";
    static constexpr const char* PrefKey_AdsIdConfigure = "AdsIdConfigure";
    static constexpr const char* PrefKey_TurnableConfig = "TurnableConfig";
    static constexpr const char* Pref_CellDisappear = "Pref_CellDisappear";
    static constexpr const char* Pref_IsOldUserForCellDisappear = "Pref_IsOldUserForCellDisappear";
    static constexpr const char* PrefKeyLan = "Languages";

    static JsonManager& Instance();

    std::string JsonPath;
    std::vector<std::string> filesName;
    bool mInited = false;
    std::vector<int32_t> ExtraWordList;
    std::vector<AdsIdItemConfigure> mAdsIdList;
    LevelList dictionary, dictionary_France, dictionary_Germany, dictionary_Denmark,
        dictionary_Sweden, dictionary_Norway, dictionary_Finland;
    LevelList dailyDic, dailyDic_France, dailyDic_Germany, dailyDic_Denmark, dailyDic_Sweden,
        dailyDic_Norway, dailyDic_Finland;
    LevelList dicCached, dailyDicCached;
    // The level language whose cache files dicCached and dailyDicCached came
    // from: they stand for that language only.
    std::string cachedLanguage = "English";
    std::optional<AdsConfigure> adsConfigure;
    // Each spin-wheel prize table read, in file order.
    engine::ObserverList<const std::vector<TurnableItemStruct>&> onTurnableTable;

    // Start-up wiring; the load routine runs on host.
    void Init(engine::Object& host);
    engine::Routine LoadAllJson();

    // The load without frames between names, for tools and measurements.
    void LoadAllJsonNow();

    LevelList LoadPersistentFile(const std::string& fileName, const std::string& country) const;

    // The shipped sets of a level-language name; any unknown name is English.
    // Only the sets of the language in use at start are parsed by the load;
    // another language's are parsed here, on the calling thread, when first
    // asked for.
    const LevelList& ShippedLevels(std::string_view language);
    const LevelList& ShippedDailyLevels(std::string_view language);

    static int32_t GetLanguageIndex();
    // The interface-language code of a level-language name ("en" for others).
    static std::string InterfaceLanguageCode(const std::optional<std::string>& languageType);
    static void ChangeLanguage(const std::optional<std::string>& languageType);
    static void SetLanguage(const std::optional<std::string>& data);
    static void SaveChangeLanguage(const std::string& name);
    static void SetDefaultLanguage();

    const std::vector<int32_t>& getExtraWordList() const;
    const std::vector<DailyGiftStruct>* getDailyLoginCoinsList() const;
    int32_t getWeightBAdmob() const;
    int32_t getWeightBFB() const;
    int32_t getDefaultFingers() const;
    int32_t getCoinsPerFinger() const;
    int32_t getDefaultFlower() const;

    bool getCellDisappear() const;
    static bool IsOldUserForCellDisappear();
    void LoadAdsIdConfig(const std::string& data);

private:
    JsonManager();

    void BeginLoad();
    bool IsReady(size_t index) const;
    void LoadOne(size_t index);
    void FinishLoad();
    // The cached text (when not blank) and then the built-in one.
    std::vector<std::string> ObtainTexts(const std::string& name) const;
    bool DeserializeRecord(const std::string& name, const std::string& text);
    LevelList* LevelSlot(const std::string& name);
    std::string PersistentPath(const std::string& fileName, const std::string& country) const;

    const LevelList& Shipped(const std::string& name);

    std::vector<std::vector<std::string>> m_texts;
    // Level sets in the load list left for Shipped to parse when asked for.
    std::set<std::string, std::less<>> m_deferred;
    std::vector<std::future<LevelList>> m_parses;
};
