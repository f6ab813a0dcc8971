/*
 * Loads the configuration records and word level sets, then answers queries from them with
 * fallbacks. BeginLoad obtains the texts and starts the worker parses, LoadOne takes over one
 * entry of the list, and FinishLoad releases the buffers and raises mInited; LoadAllJson spreads
 * these steps over frames, while LoadAllJsonNow runs them in one go. The entries of filesName,
 * m_texts and m_parses belong together by index. The language preference picks which level sets
 * are parsed at once and which wait in m_deferred for Shipped.
 */
#include "puzzle/JsonManager.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "ads/AdIDItemManager.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Memory.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Threads.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/Blog.h"
#include "puzzle/BoardRules.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/LevelText.h"
#include "puzzle/PrizeDrawController.h"
#include "services/ConfigJson.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/SocialAppEvents.h"
#include "services/TurnableConfig.h"

namespace {

constexpr const char* kCacheName = "QuorvelFileName";
constexpr const char* kDailyCacheName = "QuorvelDailyFileName";

// The position of a name here is its index throughout a load, and LoadOne runs in this order. A
// level set or cache name added here also needs an entry in LevelSlot, and a record name needs a
// branch in DeserializeRecord.
const std::vector<std::string>& LoadList() {
    static const std::vector<std::string> names = {
        "Dictionary",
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
        kCacheName,
        kDailyCacheName,
    };
    return names;
}

bool IsCacheName(const std::string& name) {
    return name == kCacheName || name == kDailyCacheName;
}

bool IsLevelSetName(const std::string& name) {
    return name.starts_with("Dictionary") || name.starts_with("DailyDictionary");
}

// "Dictionary_Germany" for ("Dictionary", "German"); any unknown language is English.
std::string LevelSetName(std::string_view prefix, std::string_view language) {
    // The suffixes follow the resource names, not the language names: "Denmark" gives "_Danmark".
    // They must match the spellings in LoadList and LevelSlot.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kSuffixes = {{
        {"French", "_France"},
        {"German", "_Germany"},
        {"Denmark", "_Danmark"},
        {"Sweden", "_Sweden"},
        {"Norway", "_Norway"},
        {"Finland", "_Finland"},
    }};
    for (const auto& [name, suffix] : kSuffixes) {
        if (language == name) {
            return std::string(prefix) + std::string(suffix);
        }
    }
    return std::string(prefix);
}

// Compares whole names, because "Dictionary" is also the start of every other language's set. For
// "German" only "Dictionary_Germany" and "DailyDictionary_Germany" match.
bool IsSetOfLanguage(const std::string& name, std::string_view language) {
    return name == LevelSetName("Dictionary", language) ||
           name == LevelSetName("DailyDictionary", language);
}

// The preference that caches a server copy of a configuration text.
const char* CachedTextKey(const std::string& name) {
    // Names without a key, such as "ExtraWordConfig", yield null, and ObtainTexts then offers just
    // the built-in text.
    if (name == "AdsNewConfigure") {
        return JsonManager::PrefKey_AdsConfigure;
    }
    if (name == "AdsIdConfigure") {
        return JsonManager::PrefKey_AdsIdConfigure;
    }
    if (name == "TurnableConfig") {
        return JsonManager::PrefKey_TurnableConfig;
    }
    return nullptr;
}

JsonManager::LevelList ParseLevelSet(const std::string& text, const std::string& what) {
    // Blank text is an ordinary absence and goes unlogged; text that is present but does not parse
    // leaves a debug line.
    if (ConfigJson::IsBlank(text)) {
        return std::nullopt;
    }
    auto levels = LevelText::Parse(text);
    if (!levels) {
        engine::log::Debug("JsonManager: {} is not a level set; treated as absent", what);
    }
    return levels;
}

// A cached level set that is there but does not parse is set aside, so that
// the shipped set serves now and the next download replaces it.
JsonManager::LevelList ParseCacheFile(const std::string& path) {
    const auto text = engine::ReadTextFile(path);
    if (!text) {
        return std::nullopt;
    }
    auto levels = ParseLevelSet(*text, path);
    // A blank file stays where it is; only one with unreadable content is set aside.
    if (!levels && !ConfigJson::IsBlank(*text)) {
        engine::SetAside(path, "cached level set", "not a level set");
    }
    return levels;
}

// Parses on a worker; the future is always fulfilled, with nothing on failure.
std::future<JsonManager::LevelList> StartParse(std::function<JsonManager::LevelList()> parse) {
    // The worker shares ownership of the promise, so it outlives this function's return while the
    // parse is still running.
    auto promise = std::make_shared<std::promise<JsonManager::LevelList>>();
    auto future = promise->get_future();
    engine::StartWorkerThread([promise, parse = std::move(parse)] {
        try {
            promise->set_value(parse());
        } catch (const std::exception& error) {
            engine::log::Error("JsonManager: level set parse failed: {}", error.what());
            promise->set_value(std::nullopt);
        }
    });
    return future;
}

std::string CurrentLanguage() {
    return engine::Prefs().GetString(JsonManager::PrefKeyLan, "English");
}

}  // namespace

JsonManager::JsonManager() : filesName(LoadList()) {}

JsonManager& JsonManager::Instance() {
    // The instance belongs to the current engine context and is built on first use. The lambda
    // calls new itself because the constructor is private.
    return engine::Context::Current().Get<JsonManager>(
        [] { return std::unique_ptr<JsonManager>(new JsonManager()); });
}

void JsonManager::Init(engine::Object& host) {
    JsonPath = "Json/";
    // An unset preference counts as 1, so cells disappear unless getCellDisappear has stored 2.
    BoardRules::CellNeedDisplear = engine::Prefs().GetInt(Pref_CellDisappear, 1) == 1;
    Blog::Instance().init();
    DailyLoginController::init();
    // Must come before the load starts, because BeginLoad reads this preference to choose the
    // level sets and cache files. It overwrites a language saved earlier, so a load started here
    // works with English.
    SetDefaultLanguage();
    host.StartRoutine(LoadAllJson());
    SocialAppEvents::Instance().Init([] { SocialAppEvents::Instance().ActivateApp(); });
}

engine::Routine JsonManager::LoadAllJson() {
    BeginLoad();
    for (size_t i = 0; i < filesName.size(); ++i) {
        co_await engine::NextFrame{};
        // Waiting a frame at a time keeps the get() in LoadOne from blocking the main thread on a
        // worker.
        while (!IsReady(i)) {
            co_await engine::NextFrame{};
        }
        LoadOne(i);
    }
    FinishLoad();
}

// Does not poll IsReady, so LoadOne blocks on each parse that is still running.
void JsonManager::LoadAllJsonNow() {
    BeginLoad();
    for (size_t i = 0; i < filesName.size(); ++i) {
        LoadOne(i);
    }
    FinishLoad();
}

// Every text is obtained up front, and the level sets, by far the largest, are
// read and parsed side by side on workers while the frames step through the
// list.
void JsonManager::BeginLoad() {
    if (JsonPath.empty()) {
        JsonPath = "Json/";
    }
    m_texts.assign(filesName.size(), {});
    // Cleared before resizing, since resize alone would keep futures left from an earlier load.
    m_parses.clear();
    m_parses.resize(filesName.size());
    m_deferred.clear();
    const std::string language = CurrentLanguage();
    // Recorded along with the cache paths built below, so that it names the language dicCached and
    // dailyDicCached are read for even if the preference changes later.
    cachedLanguage = language;
    for (size_t i = 0; i < filesName.size(); ++i) {
        const std::string& name = filesName[i];
        if (IsCacheName(name)) {
            const std::string path = PersistentPath(name, language);
            // The path is worked out here and copied into the task, so the worker touches neither
            // this object nor the preferences.
            m_parses[i] = StartParse([path] { return ParseCacheFile(path); });
        } else if (IsLevelSetName(name) && !IsSetOfLanguage(name, language)) {
            // No future is created for a deferred set; LoadOne passes over it and its slot stays
            // as it was until Shipped parses it.
            m_deferred.insert(name);
        } else if (IsLevelSetName(name)) {
            m_parses[i] = StartParse([resource = JsonPath + name] {
                const auto text = engine::resources::LoadText(resource);
                return text ? ParseLevelSet(*text, resource) : std::nullopt;
            });
        } else {
            m_texts[i] = ObtainTexts(name);
        }
    }
}

// An entry without a future, meaning a configuration text or a deferred level set, counts as
// ready. The zero timeout makes this a poll, not a wait.
bool JsonManager::IsReady(size_t index) const {
    const auto& parse = m_parses[index];
    return !parse.valid() || parse.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// A text that does not read as its record counts as absent: the next
// candidate (the built-in text after a cached one) is tried.
void JsonManager::LoadOne(size_t index) {
    const std::string& name = filesName[index];
    if (LevelList* slot = LevelSlot(name)) {
        // get() empties the future, so a result can be taken only once per load.
        LevelList levels = m_parses[index].valid() ? m_parses[index].get() : std::nullopt;
        // A cache slot is overwritten even with nothing, so levels from an earlier load's language
        // cannot linger under the new cachedLanguage. A shipped slot keeps its content when there
        // is no result.
        if (levels || IsCacheName(name)) {
            *slot = std::move(levels);
        }
        return;
    }
    // The first text that reads wins. With a readable cached copy the built-in text is never
    // parsed; if none reads, DeserializeRecord decides what is left of the old record.
    for (const std::string& text : m_texts[index]) {
        if (DeserializeRecord(name, text)) {
            return;
        }
        engine::log::Debug("JsonManager: a text for {} does not read as its record", name);
    }
}

void JsonManager::FinishLoad() {
    m_texts.clear();
    m_parses.clear();
    // The texts and parse buffers of the level sets were the largest
    // allocations of the run, made on workers.
    engine::ReleaseFreedMemory();
    // Needs the list that LoadOne has just filled, so it cannot move ahead of the loop over the
    // names.
    AdIDItemManager::Instance().init(mAdsIdList);
    CourseHttpRequestHelper::Instance().AsyncGetWithWebRequest(HttpRequestType::USER_ID);
    // Set last, so whoever sees it true finds the load list worked through. The user id request
    // above is asynchronous and may still be pending.
    mInited = true;
}

std::vector<std::string> JsonManager::ObtainTexts(const std::string& name) const {
    std::vector<std::string> texts;
    if (const char* key = CachedTextKey(name)) {
        std::string cached = engine::Prefs().GetString(key);
        if (!ConfigJson::IsBlank(cached)) {
            texts.push_back(std::move(cached));
        }
    }
    if (auto text = engine::resources::LoadText(JsonPath + name)) {
        texts.push_back(std::move(*text));
    } else {
        engine::log::Debug("JsonManager: no built-in text {}{}", JsonPath, name);
    }
    return texts;
}

JsonManager::LevelList* JsonManager::LevelSlot(const std::string& name) {
    // Maps load-list names to members, bridging spellings such as "Dictionary_Danmark" and
    // dictionary_Denmark. A null result tells LoadOne that the name is a configuration record.
    static const std::array<std::pair<const char*, LevelList JsonManager::*>, 16> kSlots = {{
        {"Dictionary", &JsonManager::dictionary},
        {"Dictionary_France", &JsonManager::dictionary_France},
        {"Dictionary_Germany", &JsonManager::dictionary_Germany},
        {"Dictionary_Danmark", &JsonManager::dictionary_Denmark},
        {"Dictionary_Sweden", &JsonManager::dictionary_Sweden},
        {"Dictionary_Norway", &JsonManager::dictionary_Norway},
        {"Dictionary_Finland", &JsonManager::dictionary_Finland},
        {"DailyDictionary", &JsonManager::dailyDic},
        {"DailyDictionary_France", &JsonManager::dailyDic_France},
        {"DailyDictionary_Germany", &JsonManager::dailyDic_Germany},
        {"DailyDictionary_Danmark", &JsonManager::dailyDic_Denmark},
        {"DailyDictionary_Sweden", &JsonManager::dailyDic_Sweden},
        {"DailyDictionary_Norway", &JsonManager::dailyDic_Norway},
        {"DailyDictionary_Finland", &JsonManager::dailyDic_Finland},
        {kCacheName, &JsonManager::dicCached},
        {kDailyCacheName, &JsonManager::dailyDicCached},
    }};
    for (const auto& [slotName, member] : kSlots) {
        if (name == slotName) {
            return &(this->*member);
        }
    }
    return nullptr;
}

bool JsonManager::DeserializeRecord(const std::string& name, const std::string& text) {
    if (name == "AdsNewConfigure") {
        // Assigned even on failure, so an unreadable text clears the record and the accessors drop
        // to their fallbacks until another text reads. The ad id and extra word lists below keep
        // their old content instead.
        adsConfigure = AdsConfigure::FromJsonText(text);
        return adsConfigure.has_value();
    }
    if (name == "AdsIdConfigure") {
        auto list = AdsIdItemConfigure::ListFromJsonText(text);
        if (list) {
            mAdsIdList = std::move(*list);
        }
        return list.has_value();
    }
    if (name == "ExtraWordConfig") {
        const auto array = ConfigJson::ParseBareArray(text);
        if (array) {
            ExtraWordList = engine::JsonReader(*array).As<std::vector<int32_t>>();
        }
        return array.has_value();
    }
    if (name == "TurnableConfig") {
        auto table = TurnableConfig::FromJsonText(text);
        if (table) {
            // The table is passed on during the call and not stored, so listeners have to be
            // connected before this entry is loaded.
            onTurnableTable.Notify(table->data);
        }
        return table.has_value();
    }
    return false;
}

std::string JsonManager::PersistentPath(const std::string& fileName,
                                        const std::string& country) const {
    // The language name follows the file name directly: "QuorvelFileName" with "German" ends in
    // "QuorvelFileNameGerman.txt". Writers of the cache must build the same name for the load to
    // find it.
    return engine::DataFolder().string() + "//" + fileName + country + ".txt";
}

JsonManager::LevelList JsonManager::LoadPersistentFile(const std::string& fileName,
                                                       const std::string& country) const {
    // Reads and parses on the calling thread and leaves dicCached and dailyDicCached untouched.
    // Like the load, it sets an unreadable file aside.
    return ParseCacheFile(PersistentPath(fileName, country));
}

const JsonManager::LevelList& JsonManager::ShippedLevels(std::string_view language) {
    return Shipped(LevelSetName("Dictionary", language));
}

const JsonManager::LevelList& JsonManager::ShippedDailyLevels(std::string_view language) {
    return Shipped(LevelSetName("DailyDictionary", language));
}

// Parses a deferred set on first request and afterwards just returns its slot. For the language in
// use the slot stays empty until LoadOne has taken over the worker's result, so callers should
// wait for mInited. The reference points into this object, and a later load can change what it
// shows.
const JsonManager::LevelList& JsonManager::Shipped(const std::string& name) {
    // The name must have a slot, since the pointer is not checked; the names LevelSetName builds
    // from the two prefixes all do.
    LevelList& slot = *LevelSlot(name);
    if (const auto deferred = m_deferred.find(name); deferred != m_deferred.end()) {
        // Removed before reading, so a set that is missing or does not parse is tried once per
        // load and then stays absent.
        m_deferred.erase(deferred);
        const std::string resource = JsonPath + name;
        const auto text = engine::resources::LoadText(resource);
        slot = text ? ParseLevelSet(*text, resource) : std::nullopt;
    }
    return slot;
}

int32_t JsonManager::GetLanguageIndex() {
    const std::string language = CurrentLanguage();
    if (language == "German")
        return 33;
    if (language == "French")
        return 11;
    if (language == "Sweden")
        return 44;
    if (language == "Denmark")
        return 55;
    if (language == "Norway")
        return 66;
    if (language == "Finland")
        return 77;
    // English and any unlisted name share this index.
    return 22;
}

std::string JsonManager::InterfaceLanguageCode(const std::optional<std::string>& languageType) {
    static constexpr std::array<std::pair<const char*, const char*>, 7> kCodes = {{
        {"French", "fr"},
        {"German", "de"},
        {"English", "en"},
        {"Denmark", "da"},
        {"Finland", "fi"},
        {"Sweden", "sv"},
        {"Norway", "nb"},
    }};
    if (languageType) {
        for (const auto& [name, code] : kCodes) {
            if (*languageType == name) {
                return code;
            }
        }
    }
    return "en";
}

// Switches the interface texts only; the stored language preference is written by
// SaveChangeLanguage.
void JsonManager::ChangeLanguage(const std::optional<std::string>& languageType) {
    LocalizedLanguage::Instance().Language(InterfaceLanguageCode(languageType));
}

void JsonManager::SetLanguage(const std::optional<std::string>& data) {
    static constexpr std::array<std::pair<const char*, const char*>, 7> kTests = {{
        {"fr", "French"},
        {"de", "German"},
        {"en", "English"},
        {"fi", "Finland"},
        {"da", "Denmark"},
        {"sv", "Sweden"},
        {"nb", "Norway"},
    }};
    std::string name = "English";
    if (data) {
        // Finds the code anywhere in the text, case-sensitively, and the first table entry that
        // matches wins. "de-AT" gives German, "en-de" also gives German because "de" is tested
        // before "en", and "DE" matches nothing and stays English.
        for (const auto& [code, language] : kTests) {
            if (data->find(code) != std::string::npos) {
                name = language;
                break;
            }
        }
    }
    SaveChangeLanguage(name);
}

void JsonManager::SaveChangeLanguage(const std::string& name) {
    // Stored before ChangeLanguage, which is given the value read back from the preference. Level
    // sets already loaded and cachedLanguage do not change here.
    engine::Prefs().SetString(PrefKeyLan, name);
    ChangeLanguage(CurrentLanguage());
}

void JsonManager::SetDefaultLanguage() {
    engine::Prefs().SetString(PrefKeyLan, "English");
}

const std::vector<int32_t>& JsonManager::getExtraWordList() const {
    // An empty configured list counts as not configured, so the separately loaded list serves.
    if (adsConfigure && !adsConfigure->extraWordHints.empty()) {
        return adsConfigure->extraWordHints;
    }
    return ExtraWordList;
}

const std::vector<DailyGiftStruct>* JsonManager::getDailyLoginCoinsList() const {
    // Null means no configuration has been read. The pointer leads into adsConfigure, so it must
    // not be kept across another load.
    return adsConfigure ? &adsConfigure->dailyLoginConfig : nullptr;
}

int32_t JsonManager::getWeightBAdmob() const {
    // Without a configuration this weight falls back to 10, while getWeightBFB falls back to 0.
    return adsConfigure ? adsConfigure->weightB_AdMob : DEFAULT_WEIGHT_B_ADMOB;
}

int32_t JsonManager::getWeightBFB() const {
    return adsConfigure ? adsConfigure->weightB_FB : 0;
}

int32_t JsonManager::getDefaultFingers() const {
    return adsConfigure ? adsConfigure->fingerConfig.defaultFinger : DEFAULT_FINGER_NUM;
}

int32_t JsonManager::getCoinsPerFinger() const {
    // A configured price of zero or less counts as unset and gives way to COINS_PER_FINGER.
    const int32_t configured = adsConfigure ? adsConfigure->fingerConfig.coinsPerFinger : 0;
    const float price = static_cast<float>(configured > 0 ? configured : COINS_PER_FINGER);
    const float ratio = PrizeDrawController::Instance().getFingerDiscountRatio();
    // Adding 0.5 before truncating rounds to the nearest coin: 150 at a ratio of 0.75 is 112.5,
    // which becomes 113.
    return static_cast<int32_t>(price * ratio + 0.5F);
}

int32_t JsonManager::getDefaultFlower() const {
    return adsConfigure ? adsConfigure->defaultFlower : 0;
}

// Decides in order of precedence: an old user always gets true, then a stored answer holds, then
// the configured rule applies. Although const, it writes preferences, and
// BoardRules::CellNeedDisplear is not updated here; Init sets that from the stored value.
bool JsonManager::getCellDisappear() const {
    bool answer = true;
    auto& prefs = engine::Prefs();
    if (IsOldUserForCellDisappear()) {
        answer = true;
    } else if (prefs.HasKey(Pref_CellDisappear)) {
        answer = prefs.GetInt(Pref_CellDisappear) == 1;
    } else if (adsConfigure) {
        const int32_t rule = adsConfigure->cellDisappear;
        if (rule <= 0) {
            answer = true;
        } else if (rule == 1) {
            // Splits users by parity: utype 4 gives true, utype 5 gives false.
            answer = CourseHttpRequestHelper::Instance().uid.utype % 2 == 0;
        } else {
            answer = false;
        }
        // Stored as 1 or 2 and reused from then on, so later rule changes do not affect this
        // player. With no configuration read nothing is stored, and the choice stays open for a
        // later call.
        prefs.SetInt(Pref_CellDisappear, answer ? 1 : 2);
    }
    // Runs on every call that answers false, not just the one that made the decision.
    if (!answer && SocialAppEvents::Instance().IsInitialized()) {
        SocialAppEvents::Instance().LogAppEvent("cell_not_disappear", 0);
    }
    return answer;
}

// The first call fixes the answer for good. A player whose highest level is 1 at that moment is
// stored as 2 and stays a new user after reaching level 10.
bool JsonManager::IsOldUserForCellDisappear() {
    auto& prefs = engine::Prefs();
    if (!prefs.HasKey(Pref_IsOldUserForCellDisappear)) {
        const bool oldUser = GameLevelController::getMaxLevel() > 1;
        prefs.SetInt(Pref_IsOldUserForCellDisappear, oldUser ? 1 : 2);
        return oldUser;
    }
    return prefs.GetInt(Pref_IsOldUserForCellDisappear) == 1;
}

void JsonManager::LoadAdsIdConfig(const std::string& data) {
    // Stored before it is parsed, so even an unreadable text replaces the cached copy. The list in
    // use then stays, and the next load falls back to the built-in text.
    engine::Prefs().SetString(PrefKey_AdsIdConfigure, data);
    if (auto list = AdsIdItemConfigure::ListFromJsonText(data)) {
        mAdsIdList = std::move(*list);
        AdIDItemManager::Instance().init(mAdsIdList);
    }
}
