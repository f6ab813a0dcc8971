#include "server/HttpServer.h"

#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include <spdlog/spdlog.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include "server/Answer.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct HttpServer::Loop {
    asio::io_context context{1};
    tcp::acceptor acceptor{context};
};

namespace {

// Counts a connection for the life of its session.
class OpenConnection {
public:
    explicit OpenConnection(std::atomic<std::size_t>& open) : m_open(open) { ++m_open; }
    ~OpenConnection() { --m_open; }
    OpenConnection(const OpenConnection&) = delete;
    OpenConnection& operator=(const OpenConnection&) = delete;

private:
    std::atomic<std::size_t>& m_open;
};

std::string Head(int status, std::size_t length, bool keepAlive, bool http10) {
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    char head[256];
    const int n =
        std::snprintf(head, sizeof head,
                      "HTTP/1.1 %d %.*s\r\nContent-Type: application/json; charset=utf-8\r\n"
                      "Content-Length: %zu\r\n%s\r\n",
                      status, static_cast<int>(reason.size()), reason.data(), length,
                      !keepAlive ? "Connection: close\r\n"
                      : http10   ? "Connection: keep-alive\r\n"
                                 : "");
    return std::string(head, static_cast<std::size_t>(n));
}

ApiResponse Error(int status, std::string_view message) {
    return {status, std::make_shared<const std::string>(Answer::Refusal(status, message))};
}

// The answer to a request that could not be read, or none to just close.
std::optional<ApiResponse> ReadFailure(const beast::error_code& ec) {
    if (ec == http::error::body_limit) {
        return Error(413, "request too large");
    }
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
        return Error(431, "header too large");
    }
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof ||
        ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
        return std::nullopt;
    }
    return Error(400, "malformed request");
}

asio::awaitable<bool> Write(beast::tcp_stream& stream, const ApiResponse& response, bool keepAlive,
                            bool http10, std::chrono::milliseconds timeout) {
    const std::string head = Head(response.status, response.body->size(), keepAlive, http10);
    const std::array<asio::const_buffer, 2> buffers{asio::buffer(head),
                                                    asio::buffer(*response.body)};
    stream.expires_after(timeout);
    beast::error_code ec;
    co_await asio::async_write(stream, buffers, asio::redirect_error(asio::use_awaitable, ec));
    co_return !ec;
}

// Turns a parsed request into the routes' form; nothing when the target is
// unusable.
std::variant<ApiRequest, ApiResponse> Translate(const http::request<http::string_body>& req,
                                                const HttpLimits& limits) {
    if (req.method() != http::verb::get && req.method() != http::verb::post) {
        return Error(405, "method not allowed");
    }
    const std::string_view target(req.target().data(), req.target().size());
    if (target.size() > limits.targetBytes) {
        return Error(414, "request target too long");
    }
    const std::size_t question = target.find('?');
    ApiRequest out;
    out.isPost = req.method() == http::verb::post;
    out.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) {
        auto query = FormCodec::Parse(target.substr(question + 1));
        if (!query) {
            return Error(400, "malformed query encoding");
        }
        out.query = std::move(*query);
    }
    const auto type = req.find(http::field::content_type);
    if (type != req.end()) {
        out.contentType = std::string(type->value().data(), type->value().size());
    }
    out.body = req.body();
    return out;
}

asio::awaitable<ApiResponse> Respond(GameApi& api, ApiRequest request) {
    try {
        co_return co_await api.Handle(std::move(request));
    } catch (const StorageError& e) {
        spdlog::error("storage: {}", e.what());
        co_return Error(503, "storage unavailable");
    } catch (const std::exception& e) {
        spdlog::error("request failed: {}", e.what());
        co_return Error(500, "internal error");
    }
}

asio::awaitable<void> Session(tcp::socket socket, GameApi& api, const HttpLimits& limits,
                              std::atomic<std::size_t>& open) {
    OpenConnection counted(open);
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    beast::tcp_stream stream(std::move(socket));
    beast::flat_buffer buffer(limits.headerBytes + limits.bodyBytes);
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(limits.headerBytes));
        parser.body_limit(limits.bodyBytes);
        stream.expires_after(limits.requestTimeout);
        beast::error_code ec;
        co_await http::async_read(stream, buffer, parser,
                                  asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            if (auto failure = ReadFailure(ec)) {
                co_await Write(stream, *failure, false, false, limits.requestTimeout);
            }
            break;
        }
        const auto& req = parser.get();
        const bool keepAlive = req.keep_alive();
        auto translated = Translate(req, limits);
        // Not a conditional expression: GCC 12 frees a co_await's result
        // inside one too early.
        ApiResponse response;
        if (auto* request = std::get_if<ApiRequest>(&translated)) {
            response = co_await Respond(api, std::move(*request));
        } else {
            response = std::get<ApiResponse>(std::move(translated));
        }
        const bool close = !keepAlive;
        if (!co_await Write(stream, response, !close, req.version() == 10, limits.requestTimeout) ||
            close) {
            break;
        }
    }
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

asio::awaitable<void> AcceptLoop(tcp::acceptor& acceptor, GameApi& api, const HttpLimits& limits,
                                 std::atomic<std::size_t>& open) {
    asio::steady_timer backoff(acceptor.get_executor());
    for (;;) {
        beast::error_code ec;
        tcp::socket socket =
            co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) {
            co_return;
        }
        if (ec) {
            // Out of file descriptors: give closing connections a moment.
            backoff.expires_after(std::chrono::milliseconds(20));
            co_await backoff.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            continue;
        }
        if (open.load() >= limits.maxConnections) {
            socket.close(ec);
            continue;
        }
        asio::co_spawn(acceptor.get_executor(), Session(std::move(socket), api, limits, open),
                       asio::detached);
    }
}

void Listen(tcp::acceptor& acceptor, const tcp::endpoint& endpoint) {
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    const int one = 1;
    ::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
}

}  // namespace

HttpServer::HttpServer(GameApi& api, const std::string& host, uint16_t port, std::size_t threads,
                       HttpLimits limits)
    : m_api(api), m_limits(limits) {
    const auto address = asio::ip::make_address(host);
    for (std::size_t i = 0; i < std::max<std::size_t>(1, threads); ++i) {
        auto loop = std::make_unique<Loop>();
        Listen(loop->acceptor, tcp::endpoint(address, i == 0 ? port : m_port));
        if (i == 0) {
            m_port = loop->acceptor.local_endpoint().port();
        }
        m_loops.push_back(std::move(loop));
    }
}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::Start() {
    for (auto& loop : m_loops) {
        asio::co_spawn(loop->context, AcceptLoop(loop->acceptor, m_api, m_limits, m_open),
                       asio::detached);
        m_threads.emplace_back([&context = loop->context] { context.run(); });
    }
}

void HttpServer::Stop() {
    for (auto& loop : m_loops) {
        loop->context.stop();
    }
    for (auto& thread : m_threads) {
        thread.join();
    }
    m_threads.clear();
}
