// Everything the game fetches often, answered from memory: the newest level
// set of each language and kind, the ad configuration, the ad unit table and
// the wheel table, each already serialised as the answer body. Reload reads
// the database again; the server calls it when the publish version changes.
//
//   const auto& content = cache.Current();
//   auto body = content.AdsBody(2, "de", "german");
//
// Reload may run on any thread while others read: readers keep the snapshot
// they took until their next Current() on the same thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "server/PrizeTable.h"
#include "server/Storage.h"

using Body = std::shared_ptr<const std::string>;

struct CachedLevelSet {
    std::string qid;
    Body body;  // the answer with `data`
};

class CachedContent {
public:
    CachedContent(const std::vector<LevelSetRecord>& sets,
                  const std::vector<ConfigRecord>& configs);

    const CachedLevelSet* LevelSet(int32_t language, LevelKind kind) const;
    // The most specific published record for the request, else the built-in one.
    const Body& AdsBody(int32_t ctype, const std::string& country,
                        const std::string& language) const;
    const Body& AdUnitsBody() const { return m_adUnits; }
    const Body& WheelBody() const { return m_wheel; }
    const std::optional<PrizeTable>& Prizes() const { return m_prizes; }
    int64_t DrawWaitSeconds() const { return m_drawWaitSeconds; }

private:
    using AdsKey = std::tuple<int32_t, std::string, std::string>;

    std::map<std::pair<int32_t, LevelKind>, CachedLevelSet> m_levelSets;
    std::map<AdsKey, Body> m_ads;
    Body m_builtinAds;
    Body m_adUnits;
    Body m_wheel;
    std::optional<PrizeTable> m_prizes;
    int64_t m_drawWaitSeconds = 0;
};

class ContentCache {
public:
    explicit ContentCache(Storage& storage);

    // Reads the database when its publish version differs from the one
    // loaded (always when `force`); true when the content changed.
    bool Reload(bool force = false);

    const CachedContent& Current() const;

private:
    Storage& m_storage;
    const uint64_t m_id;  // tells thread-local snapshots of caches apart
    std::mutex m_reloadMutex;
    mutable std::mutex m_mutex;
    std::shared_ptr<const CachedContent> m_content;
    std::atomic<uint64_t> m_generation{0};
    int64_t m_loadedVersion = -1;
};
