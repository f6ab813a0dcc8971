// The game's routes: what each request of the client means and what it is
// answered. Level sets and configuration come from the cache; installs and
// draws go to the database on the worker pool; reports go through group
// commit and are answered once durable.
//
//   GameApi api(storage, cache, committer, pool, limits, SystemNowUs);
//   ApiResponse r = co_await api.Handle(std::move(request));
//
// Handle may run on any number of network threads at once.
#pragma once

#include <utility>  // boost 1.74 awaitable.hpp uses std::exchange without it

#include <boost/asio/awaitable.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/ApiTypes.h"
#include "server/ContentCache.h"
#include "server/RateLimiter.h"
#include "server/ReportCommitter.h"
#include "server/Storage.h"

class GameApi {
public:
    GameApi(Storage& storage, ContentCache& cache, ReportCommitter& committer,
            boost::asio::thread_pool& pool, ApiLimits limits, Clock clock);

    boost::asio::awaitable<ApiResponse> Handle(ApiRequest request);

private:
    ApiResponse GetConfig(const ApiRequest& request) const;
    ApiResponse LevelSet(const ApiRequest& request, LevelKind kind) const;
    boost::asio::awaitable<ApiResponse> InsertRow(const ApiRequest& request);
    boost::asio::awaitable<ApiResponse> Draw(const ApiRequest& request);
    boost::asio::awaitable<ApiResponse> DrawTime(const ApiRequest& request);
    boost::asio::awaitable<ApiResponse> Report(const ApiRequest& request, ReportKind kind);

    Storage& m_storage;
    ContentCache& m_cache;
    ReportCommitter& m_committer;
    boost::asio::thread_pool& m_pool;
    ApiLimits m_limits;
    Clock m_clock;
    RateLimiter m_reportLimiter;
    RateLimiter m_drawLimiter;
    const int64_t m_instanceSeq;  // high bits of every report's seq
    std::atomic<int64_t> m_nextSeq{0};
};
