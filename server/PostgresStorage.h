// Storage in PostgreSQL (or an engine that speaks its protocol) through
// libpq, with the same schema and statements as the SQLite file. Instances
// starting together migrate one at a time under an advisory lock.
#pragma once

#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

class PostgresStorage final : public Storage {
public:
    explicit PostgresStorage(const std::string& url);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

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
    PGconn* Open() const;
    void Migrate();

    std::string m_url;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<PGconn*> m_idle;
    std::vector<PGconn*> m_all;
};
