// A fixture that gives each test its own database (a SQLite file, or a new
// database in the shared PostgreSQL cluster), a running wordserver on it and
// the operator commands. Suites derive from it and are instantiated once
// per backend, under the prefixes Sqlite/ and Postgres/.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/FormCodec.h"
#include "tests/server/ServerHarness.h"

namespace server_test {

enum class Backend { Sqlite, Postgres };

class ServerFixture : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            auto* cluster = PostgresCluster::Get();
            if (!cluster) {
                GTEST_SKIP() << "PostgreSQL suite skipped: " << PostgresCluster::Unavailable();
            }
            m_db = cluster->NewDatabase();
        } else {
            m_db = (m_dir.path() / "wordserver.db").string();
        }
    }

    ServerProcess& Start(std::vector<std::string> extra = {}) {
        m_server.reset();
        extra.insert(extra.end(), {"--threads", "2", "--refresh-ms", "50"});
        m_server = std::make_unique<ServerProcess>(m_db, extra, m_dir.path() / "server.log");
        return *m_server;
    }

    std::unique_ptr<httplib::Client> Client() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", m_server->Port());
        client->set_read_timeout(30, 0);
        return client;
    }

    // GET with the query built from pairs, each value URL-encoded.
    httplib::Result Get(const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& query = {}) const {
        std::string target = path;
        for (std::size_t i = 0; i < query.size(); ++i) {
            target += (i ? "&" : "?") + query[i].first + "=" + FormCodec::Encode(query[i].second);
        }
        return Client()->Get(target);
    }

    httplib::Result PostRow(const std::string& path, const std::string& row) const {
        return Client()->Post(path, "row=" + FormCodec::Encode(row),
                              "application/x-www-form-urlencoded");
    }

    // A wordserver command on this test's database.
    CommandResult Operator(const std::string& command, std::vector<std::string> args,
                           const std::string& input = "") const {
        args.insert(args.begin(), {kBinary, command, "--db", m_db});
        return RunCommand(args, input);
    }

    std::string WriteFile(const std::string& name, const std::string& text) const {
        const auto path = m_dir.path() / name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path.string();
    }

    // A new install's user id.
    std::string NewUser(const std::string& device) const {
        auto r =
            Get("/wordgame/insertrow", {{"os", "2"}, {"device_id", device}, {"version", "1.0"}});
        return nlohmann::json::parse(*ClientData(r->body))["user_id"].get<std::string>();
    }

    std::vector<std::string> Exported(std::vector<std::string> args = {}) const {
        auto result = Operator("export-reports", std::move(args));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < result.out.size()) {
            const auto end = result.out.find('\n', start);
            lines.push_back(result.out.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // Asks again until `done` holds: for what the server does on its own
    // thread (reloading after a publish). False after 30 s.
    template <typename Condition>
    static bool Eventually(Condition done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
        }
        return true;
    }

    TempDir m_dir;
    std::string m_db;
    std::unique_ptr<ServerProcess> m_server;
};

}  // namespace server_test

#define SERVER_SUITE(Suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Sqlite, Suite, ::testing::Values(::server_test::Backend::Sqlite)); \
    INSTANTIATE_TEST_SUITE_P(Postgres, Suite, ::testing::Values(::server_test::Backend::Postgres))
