// Hostile requests on raw sockets: each is answered with a refusal or
// dropped, the server keeps serving everyone else meanwhile, and nothing
// wrong is stored.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using json = nlohmann::json;

class RawConnection {
public:
    explicit RawConnection(uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(m_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_connected; }
    // Sends as much as the peer takes; false once it stops reading or closes.
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Everything the server sends until it closes, or until the deadline.
    std::string ReadUntilClosed(std::chrono::milliseconds deadline) {
        std::string text;
        const auto end = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd p{m_fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                m_closed = false;
                return text;
            }
            char buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                m_closed = true;
                return text;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    bool Closed() const { return m_closed; }

private:
    int m_fd;
    bool m_connected = false;
    bool m_closed = false;
};

std::string StatusOf(const std::string& response) {
    return response.size() >= 12 ? response.substr(9, 3) : "";
}

class HostileRequestTest : public ServerFixture {};

TEST_P(HostileRequestTest, EachIsRefusedOrDroppedAndNothingWrongIsStored) {
    Start({"--request-timeout-ms", "1000"});
    const std::string row = R"({"device_id":"x"})";
    struct Case {
        std::string name;
        std::string bytes;
        std::string status;  // "" when the server may just close
    };
    const std::vector<Case> cases = {
        {"huge header",
         "GET /healthz HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(100'000, 'a') + "\r\n\r\n",
         "431"},
        {"many headers",
         [] {
             std::string r = "GET /healthz HTTP/1.1\r\n";
             for (int i = 0; i < 2000; ++i) {
                 r += "X-" + std::to_string(i) + ": 1\r\n";
             }
             return r + "\r\n";
         }(),
         "431"},
        {"10 MB body",
         "POST /wordgame/gamelog HTTP/1.1\r\nHost: a\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nContent-Length: 10485760\r\n\r\n" +
             std::string(10'485'760, 'a'),
         "413"},
        {"chunked body over the limit",
         "POST /wordgame/gamelog HTTP/1.1\r\nHost: a\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n" +
             std::string(0x100000, 'a') + "\r\n0\r\n\r\n",
         "413"},
        {"long target",
         "GET /wordgame/insertrow?device_id=" + std::string(5000, 'a') +
             " HTTP/1.1\r\nHost: a\r\n\r\n",
         "414"},
        {"broken percent-encoding",
         "GET /wordgame/insertrow?os=2&version=1&device_id=%G1 HTTP/1.1\r\nHost: a\r\n\r\n", "400"},
        {"percent at the end",
         "GET /wordgame/insertrow?os=2&version=1&device_id=ab% HTTP/1.1\r\nHost: a\r\n\r\n", "400"},
        {"not HTTP", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03garbage\r\n\r\n", "400"},
        {"bad method", "DELETE /wordgame/gamelog HTTP/1.1\r\nHost: a\r\n\r\n", "405"},
        {"bad content length",
         "POST /wordgame/gamelog HTTP/1.1\r\nHost: a\r\nContent-Length: -5\r\n\r\n", "400"},
        {"form with a broken escape",
         [&] {
             const std::string body = "row=%7B%2";
             return "POST /wordgame/gamelog HTTP/1.1\r\nHost: a\r\nContent-Type: "
                    "application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body;
         }(),
         "400"},
    };
    for (const auto& c : cases) {
        RawConnection raw(m_server->Port());
        ASSERT_TRUE(raw.Connected());
        raw.Send(c.bytes);
        const std::string answer = raw.ReadUntilClosed(std::chrono::seconds(20));
        EXPECT_TRUE(raw.Closed()) << c.name;
        if (!answer.empty() || !c.status.empty()) {
            EXPECT_EQ(StatusOf(answer), c.status) << c.name << ": " << answer.substr(0, 200);
        }
        EXPECT_EQ(Get("/healthz")->status, 200) << "after " << c.name;
    }
    EXPECT_TRUE(Exported().empty());
}

TEST_P(HostileRequestTest, SlowClientsDoNotStallOthersAndAreDropped) {
    Start({"--request-timeout-ms", "1000"});
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(m_server->Port()));
        slow.back()->Send("GET /wordgame/lottery/list HTTP/1.1\r\nHost: a\r\nX-Slow: ");
    }
    // Meanwhile an ordinary client is served at once, many times over.
    const auto started = std::chrono::steady_clock::now();
    auto client = Client();
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(client->Get("/healthz")->status, 200);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    for (auto& connection : slow) {
        connection->ReadUntilClosed(std::chrono::seconds(30));
        EXPECT_TRUE(connection->Closed()) << "a request that never completes is dropped";
    }
}

TEST_P(HostileRequestTest, SqlMetacharactersAreStoredAsText) {
    Start();
    const std::string evil = "x'); DROP TABLE users; -- \" ` \\ ; %s $1 ?1";
    auto first = Get("/wordgame/insertrow",
                     {{"os", evil.substr(0, 30)}, {"device_id", evil}, {"version", "1'--"}});
    ASSERT_EQ(first->status, 200);
    EXPECT_EQ(NewUser(evil), json::parse(*ClientData(first->body))["user_id"].get<std::string>());
    EXPECT_NE(NewUser(evil + "2"), NewUser(evil));
    const std::string row =
        json({{"device_id", evil}, {"country", "'; DELETE FROM reports; --"}}).dump();
    ASSERT_EQ(PostRow("/wordgame/gamelog", row)->status, 200);
    auto result = Get("/wordgame/querytable", {{"uid", evil},
                                               {"device_id", evil},
                                               {"level", "1"},
                                               {"language", "33"},
                                               {"qid", "0' OR '1'='1"}});
    EXPECT_EQ(result->status, 200);
    auto draw = json::parse(
        Get("/wordgame/lottery/order_get", {{"user_id", "' OR 1=1 --"}, {"device_id", evil}})
            ->body);
    EXPECT_NE(draw["ret"], 0) << "no user matches an injected condition";
    EXPECT_EQ(Exported(), std::vector<std::string>{row});
}

SERVER_SUITE(HostileRequestTest);

}  // namespace
}  // namespace server_test
