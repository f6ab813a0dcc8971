// A peer on 127.0.0.1 that accepts connections and never answers: what a
// stalled service looks like to a client.
//
//     engine::test::StallingPeer peer;
//     client.Get(peer.Url("/json"), done);
//     ASSERT_TRUE(peer.AwaitConnection());   // the request is now in flight
//
// Owns its listening socket and the connections it accepted; closes them
// when destroyed. Test thread only.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace engine::test {

class StallingPeer {
public:
    StallingPeer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_listener >= 0 &&
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(m_listener, 16) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~StallingPeer() {
        for (int fd : m_accepted) {
            ::close(fd);
        }
        if (m_listener >= 0) {
            ::close(m_listener);
        }
    }
    StallingPeer(const StallingPeer&) = delete;
    StallingPeer& operator=(const StallingPeer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Takes the next connection (and then never reads from it or answers);
    // false when none came within the bound, generous so only a fault fails.
    bool AwaitConnection(int timeoutMs = 20000) {
        pollfd ready{m_listener, POLLIN, 0};
        if (m_port == 0 || ::poll(&ready, 1, timeoutMs) != 1) {
            return false;
        }
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0) {
            return false;
        }
        m_accepted.push_back(fd);
        return true;
    }

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_accepted;
};

}  // namespace engine::test
