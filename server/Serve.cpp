/*
 * Builds the server from its options, runs it until a stop signal and takes it down in order.
 * Requests are served on the HTTP server's threads, while the calling thread runs a separate
 * control loop for signals and periodic content reloads. Storage is created first and outlives
 * what refers to it. Failing to open the storage or to listen returns 1; a normal stop returns 0.
 */
#include <csignal>
#include <cstdio>
#include <thread>

#include <spdlog/spdlog.h>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/Commands.h"
#include "server/ContentCache.h"
#include "server/GameApi.h"
#include "server/ReportCommitter.h"

namespace asio = boost::asio;

namespace {

// Re-reads the published records whenever another process has published.
class Refresher {
public:
    Refresher(asio::io_context& control, ContentCache& cache, std::chrono::milliseconds every)
        : m_timer(control), m_cache(cache), m_every(every) {
        Arm();
    }

private:
    // The next wait is armed only after the reload has finished, so a slow reload delays the
    // following one instead of overlapping it. The handler holds this, so the object must outlive
    // the control loop's run.
    void Arm() {
        m_timer.expires_after(m_every);
        m_timer.async_wait([this](const boost::system::error_code& ec) {
            if (ec) {
                return;
            }
            try {
                m_cache.Reload();
            } catch (const std::exception& e) {
                spdlog::warn("content reload failed, keeping the loaded content: {}", e.what());
            }
            Arm();
        });
    }

    asio::steady_timer m_timer;
    ContentCache& m_cache;
    std::chrono::milliseconds m_every;
};

}  // namespace

int Serve(const ServeOptions& options) {
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    const std::size_t threads =
        options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    std::unique_ptr<Storage> storage;
    try {
        storage = OpenStorage(options.db);
    } catch (const StorageError& e) {
        spdlog::error("{}", e.what());
        return 1;
    }
    asio::thread_pool pool(options.dbThreads);
    ContentCache cache(*storage);
    auto committer = std::make_unique<ReportCommitter>(*storage, options.maxQueuedReports);
    GameApi api(*storage, cache, *committer, pool, options.api, SystemNowUs);
    std::unique_ptr<HttpServer> server;
    try {
        server =
            std::make_unique<HttpServer>(api, options.host, options.port, threads, options.http);
    } catch (const std::exception& e) {
        spdlog::error("cannot listen on {}:{}: {}", options.host, options.port, e.what());
        return 1;
    }
    asio::io_context control;
    asio::signal_set stops(control, SIGINT, SIGTERM);
    // Stopping the control loop makes run() below return, and the shutdown steps follow from
    // there.
    stops.async_wait([&](const boost::system::error_code&, int) { control.stop(); });
    asio::signal_set reloads(control, SIGHUP);
    // A signal wait fires once, so the handler arms it again. The function refers to itself by
    // reference and must stay in scope while control runs. Only this thread runs the loop, so a
    // SIGHUP reload and a timed one never overlap.
    std::function<void()> awaitReload = [&] {
        reloads.async_wait([&](const boost::system::error_code& ec, int) {
            if (ec) {
                return;
            }
            try {
                cache.Reload(true);
            } catch (const std::exception& e) {
                spdlog::warn("content reload failed: {}", e.what());
            }
            awaitReload();
        });
    };
    awaitReload();
    Refresher refresher(control, cache, std::chrono::milliseconds(options.refreshMs));
    server->Start();
    // A database given as a URL is logged just as "postgresql", which keeps any password in it out
    // of this line.
    spdlog::info("listening on {}:{} with {} threads, storage {}", options.host, server->Port(),
                 threads, options.db.find("://") == std::string::npos ? options.db : "postgresql");
    // Prints the port the server reports, for a parent process to read. The flush matters when
    // stdout is a pipe, where the line would otherwise sit in the buffer.
    std::printf("%u\n", static_cast<unsigned>(server->Port()));
    std::fflush(stdout);
    control.run();
    spdlog::info("stopping");
    server->Stop();
    // Waits for the pool's tasks before the committer goes away, since the API they serve holds a
    // reference to it.
    pool.join();
    // Writes what is still queued; those clients get no answer, but no row
    // that was answered is lost either way.
    committer.reset();
    // The server object goes after the committer, so it still exists while the last report
    // callbacks run.
    server.reset();
    return 0;
}
