// Where the server keeps everything it knows: installs, draw waits, stored
// reports and the records the operator publishes. The server holds no other
// state, so any number of instances can share one database.
//
//   auto storage = OpenStorage("wordserver.db");           // SQLite file
//   auto storage = OpenStorage("postgresql://host/db");   // PostgreSQL
//
// Implementations are safe to call from several threads at once; every call
// blocks until the database has answered and throws StorageError on failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UserRecord {
    std::string user_id;
    std::string device_id;
    int32_t utype = 0;
};

enum class ReportKind : int32_t { gamelog = 1, dailyreward = 2, lotterylog = 3 };

struct ReportRecord {
    ReportKind kind = ReportKind::gamelog;
    std::string device_id;
    int64_t received_us = 0;  // microseconds since 1970 UTC
    int64_t seq = 0;          // unique per row across instances
    std::string row;          // the JSON record as the client sent it
};

enum class LevelKind : int32_t { main = 0, daily = 1 };

struct LevelSetRecord {
    int32_t language = 0;
    LevelKind kind = LevelKind::main;
    int64_t qid = 0;
    std::string content;
};

// One published configuration record. Empty `country` or `language` match any.
struct ConfigRecord {
    std::string kind;  // "ads", "adsid" or "wheel"
    int32_t ctype = 0;
    std::string country;
    std::string language;
    std::string content;
};

class Storage {
public:
    virtual ~Storage() = default;

    // The user of this device, created with `candidate`'s id and type when the
    // device is new. Two calls racing for one new device get the same user.
    virtual UserRecord InsertOrGetUser(const UserRecord& candidate) = 0;
    virtual std::optional<UserRecord> FindUser(const std::string& userId) = 0;

    // Starts a draw when the user's wait has run out: stores `nextUs` as the
    // time of the next possible draw and returns true; false while waiting.
    virtual bool TryStartDraw(const std::string& userId, int64_t nowUs, int64_t nextUs) = 0;
    virtual std::optional<int64_t> NextDrawAt(const std::string& userId) = 0;

    // All rows in one transaction: either every row is durable or none is.
    virtual void AppendReports(const std::vector<ReportRecord>& rows) = 0;
    // Rows received at or after `sinceUs`, of one kind or all, oldest first.
    virtual void ExportReports(int64_t sinceUs, std::optional<ReportKind> kind,
                               const std::function<void(const ReportRecord&)>& sink) = 0;

    // Stores a level set under the next qid of its language and kind.
    virtual int64_t PublishLevelSet(int32_t language, LevelKind kind, const std::string& content,
                                    int64_t nowUs) = 0;
    virtual void PublishConfig(const ConfigRecord& record, int64_t nowUs) = 0;
    // Grows with every publish; the cache reloads when it changes.
    virtual int64_t PublishVersion() = 0;
    // The newest set of each language and kind, the newest record of each key.
    virtual std::vector<LevelSetRecord> LatestLevelSets() = 0;
    virtual std::vector<ConfigRecord> LatestConfigs() = 0;
};

// "postgresql://…" or "postgres://…" opens PostgreSQL; anything else is the
// path of a SQLite file, created with its schema on first use.
std::unique_ptr<Storage> OpenStorage(const std::string& url);

const char* ReportKindName(ReportKind kind);
std::optional<ReportKind> ReportKindFromName(const std::string& name);
