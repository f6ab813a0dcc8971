/*
 * Turns the published records, with the built-in ones as fallback, into finished answer bodies and
 * hands them out as immutable snapshots. Reload builds a whole CachedContent before it swaps the
 * pointer, so a reader sees the old content or the new, never a mix. Current compares an atomic
 * generation with the one its thread last saw and takes the lock only when it needs a new
 * snapshot.
 */
#include "server/ContentCache.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "server/Answer.h"
#include "server/BuiltinRecords.h"
#include "server/Records.h"

namespace {

// The ad configuration that sets the wait between draws: the release
// configuration for every country and language.
constexpr int32_t kReleaseCtype = 2;

Body MakeBody(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

std::string BuiltinOrChecked(std::string_view kind, std::string_view text) {
    auto checked = Records::CheckConfig(kind, text);
    if (!checked.error.empty()) {
        spdlog::error("built-in {} record refused: {}", kind, checked.error);
    }
    return checked.content;
}

std::string WheelAnswer(const std::string& content) {
    // The client reads the whole answer as the wheel table: the envelope
    // with the prize list as its `data`.
    auto doc = nlohmann::ordered_json::parse(content);
    nlohmann::ordered_json envelope;
    envelope["ret"] = 0;
    envelope["msg"] = "ok";
    envelope["data"] = doc["data"];
    return envelope.dump();
}

}  // namespace

CachedContent::CachedContent(const std::vector<LevelSetRecord>& sets,
                             const std::vector<ConfigRecord>& configs) {
    for (const auto& set : sets) {
        const std::string qid = std::to_string(set.qid);
        nlohmann::json data = {
            {"qtype", 0}, {"content", set.content}, {"language", set.language}, {"qid", qid}};
        m_levelSets[{set.language, set.kind}] = {qid, MakeBody(Answer::WithData(data))};
    }
    // The built-in texts come first and published records overwrite them below, so the ad unit and
    // wheel answers have content even when nothing was published.
    std::string ads = BuiltinOrChecked("ads", BuiltinRecords::AdsConfigure());
    std::string adUnits = BuiltinOrChecked("adsid", BuiltinRecords::AdUnits());
    std::string wheel = BuiltinOrChecked("wheel", BuiltinRecords::Wheel());
    m_builtinAds = MakeBody(Answer::WithData(Answer::ContentRecord(ads)));
    for (const auto& c : configs) {
        if (c.kind == "ads") {
            m_ads[{c.ctype, c.country, c.language}] =
                MakeBody(Answer::WithData(Answer::ContentRecord(c.content)));
            // Only the draw wait is read from this copy; the bodies served come from m_ads or
            // m_builtinAds.
            if (c.ctype == kReleaseCtype && c.country.empty() && c.language.empty()) {
                ads = c.content;
            }
        } else if (c.kind == "adsid") {
            adUnits = c.content;
        } else if (c.kind == "wheel") {
            wheel = c.content;
        }
    }
    m_adUnits = MakeBody(Answer::WithData(Answer::ContentRecord(adUnits)));
    m_wheel = MakeBody(WheelAnswer(wheel));
    // The wheel shown and the prizes drawn come from the same text, which keeps them in step.
    m_prizes = PrizeTable::FromContent(wheel);
    m_drawWaitSeconds = Records::PrizeDrawWaitSeconds(ads);
}

const CachedLevelSet* CachedContent::LevelSet(int32_t language, LevelKind kind) const {
    const auto it = m_levelSets.find({language, kind});
    return it == m_levelSets.end() ? nullptr : &it->second;
}

const Body& CachedContent::AdsBody(int32_t ctype, const std::string& country,
                                   const std::string& language) const {
    // Country outweighs language: for (2, "de", "german") a record for "de" with no language wins
    // over one for "german" with no country. Another ctype is never tried.
    for (const AdsKey& key : {AdsKey{ctype, country, language}, AdsKey{ctype, country, ""},
                              AdsKey{ctype, "", language}, AdsKey{ctype, "", ""}}) {
        const auto it = m_ads.find(key);
        if (it != m_ads.end()) {
            return it->second;
        }
    }
    return m_builtinAds;
}

namespace {
// Starts at 1 because an owner of 0 in Current means the thread holds no snapshot yet.
std::atomic<uint64_t> g_nextCacheId{1};
}

ContentCache::ContentCache(Storage& storage)
    : m_storage(storage), m_id(g_nextCacheId.fetch_add(1)) {
    Reload(true);
}

bool ContentCache::Reload(bool force) {
    std::lock_guard reloading(m_reloadMutex);
    // The version is read before the records. A publish that lands in between leaves newer content
    // under the older number, so the next call loads again; the other order could record a version
    // whose content was missed.
    const int64_t version = m_storage.PublishVersion();
    if (!force && version == m_loadedVersion) {
        return false;
    }
    auto content = std::make_shared<const CachedContent>(m_storage.LatestLevelSets(),
                                                         m_storage.LatestConfigs());
    {
        std::lock_guard lock(m_mutex);
        m_content = std::move(content);
        m_loadedVersion = version;
        m_generation.fetch_add(1, std::memory_order_release);
    }
    spdlog::info("content loaded at publish version {}", version);
    return true;
}

const CachedContent& ContentCache::Current() const {
    // One snapshot per thread, replaced only when a reload happened, so the
    // hot path touches no lock and no shared reference count.
    thread_local uint64_t owner = 0;
    thread_local uint64_t generation = 0;
    thread_local std::shared_ptr<const CachedContent> snapshot;
    const uint64_t now = m_generation.load(std::memory_order_acquire);
    if (owner != m_id || generation != now || !snapshot) {
        std::lock_guard lock(m_mutex);
        snapshot = m_content;
        // Read again under the lock, where Reload also raises it, so the number stored belongs to
        // the snapshot just taken even if a reload came after the first load.
        generation = m_generation.load(std::memory_order_relaxed);
        owner = m_id;
    }
    return *snapshot;
}
