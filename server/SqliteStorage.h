// Storage in one SQLite file: WAL journal, every commit synced to disk, a
// small pool of connections so that readers never wait for the writer.
// Created with its schema on first open; newer migrations are applied then.
// The log is copied back into the file by a thread of its own, so that no
// commit (and no report waiting for one) pays for a checkpoint.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Storage.h"

class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    UserRecord InsertOrGetUser(const UserRecord& candidate) override;
    std::optional<UserRecord> FindUser(const std::string& userId) override;
    bool TryStartDraw(const std::string& userId, int64_t nowUs, int64_t nextUs) override;
    std::optional<int64_t> NextDrawAt(const std::string& userId) override;
    void AppendReports(const std::vector<ReportRecord>& rows) override;
    void ExportReports(int64_t sinceUs, std::optional<ReportKind> kind,
                       const std::function<void(const ReportRecord&)>& sink) override;
    int64_t PublishLevelSet(int32_t language, LevelKind kind, const std::string& content,
                            int64_t nowUs) override;
    void PublishConfig(const ConfigRecord& record, int64_t nowUs) override;
    int64_t PublishVersion() override;
    std::vector<LevelSetRecord> LatestLevelSets() override;
    std::vector<ConfigRecord> LatestConfigs() override;

private:
    class Lease;
    sqlite3* Open() const;
    void Migrate();
    void Checkpoints();

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<sqlite3*> m_idle;
    std::vector<sqlite3*> m_all;
    bool m_stopping = false;
    std::condition_variable m_stop;
    std::thread m_checkpointer;
};
