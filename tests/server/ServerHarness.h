// Test support for the server: the real wordserver binary in a temporary
// folder on 127.0.0.1 (it picks its own port and prints it), its operator
// commands, a PostgreSQL cluster started by the test itself, and the
// client's own ways of reading answers.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server_test {

inline const std::string kBinary = std::string(WORDGAME_BIN_DIR) + "/wordserver";

struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program to its end (stdin from `input`), within a deadline.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input = "",
                         std::chrono::milliseconds deadline = std::chrono::seconds(60));

class ServerProcess {
public:
    ServerProcess(const std::string& db, const std::vector<std::string>& extraArgs,
                  const std::filesystem::path& logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    uint16_t Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    void Kill(int signal);
    // Exit code once ended, nothing when it died by a signal or did not end in time.
    std::optional<int> Wait(std::chrono::milliseconds deadline);
    std::string Log() const;

private:
    pid_t m_pid = -1;
    int m_pidfd = -1;
    uint16_t m_port = 0;
    std::filesystem::path m_log;
    bool m_reaped = false;
    int m_status = 0;
};

// One PostgreSQL cluster for the whole test program, started on first use
// in a temporary folder and reached through a Unix socket there (so no TCP
// port can clash). Nothing when PostgreSQL is not installed.
class PostgresCluster {
public:
    static PostgresCluster* Get();
    static std::string Unavailable();
    // The URL of a new, empty database.
    std::string NewDatabase();
    ~PostgresCluster();

private:
    PostgresCluster() = default;
    bool Start(std::string& why);

    std::filesystem::path m_dir;
    std::string m_bin;
    std::string m_runAs;
    int m_databases = 0;
};

// The client's reading of an answer: the first "{" after the first "data",
// up to its matching "}" counting every brace; nothing when absent.
std::optional<std::string> ClientData(const std::string& answer);
std::string RemoveBackslashes(std::string text);
// The client's cleaning of the wheel table answer before reading it.
std::string CleanWheelAnswer(std::string text);

// A folder removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace server_test
