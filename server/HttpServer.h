// The network side: one event loop per worker thread, each with its own
// listening socket on the shared port (the kernel spreads connections), so
// threads share nothing on the hot path. Connections are asynchronous: a
// slow client holds a few kilobytes, never a thread. Requests over the size
// limits are refused and the connection closed; one that does not arrive
// within the request timeout is dropped.
//
//   HttpServer server(api, "127.0.0.1", 0, 8, HttpLimits{});
//   std::cout << server.Port();
//   server.Start(); … server.Stop();
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "server/GameApi.h"

struct HttpLimits {
    std::size_t headerBytes = 8 * 1024;  // request line and headers together
    std::size_t targetBytes = 4 * 1024;
    std::size_t bodyBytes = 64 * 1024;
    std::chrono::milliseconds requestTimeout{10'000};  // also the keep-alive idle time
    std::size_t maxConnections = 50'000;
};

class HttpServer {
public:
    // Binds at once (port 0 picks a free one); throws when it cannot.
    HttpServer(GameApi& api, const std::string& host, uint16_t port, std::size_t threads,
               HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    uint16_t Port() const { return m_port; }
    void Start();
    // Stops accepting and ends every connection; returns when the threads are gone.
    void Stop();

private:
    struct Loop;

    GameApi& m_api;
    HttpLimits m_limits;
    uint16_t m_port = 0;
    std::atomic<std::size_t> m_open{0};
    std::vector<std::unique_ptr<Loop>> m_loops;
    std::vector<std::thread> m_threads;
};
