#include "server/PostgresStorage.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>

#include "server/Schema.h"

namespace {

constexpr std::size_t kMaxConnections = 16;
// Rows per INSERT statement of a report batch (five parameters each, well
// under the protocol's 65535).
constexpr std::size_t kRowsPerStatement = 500;
constexpr int64_t kMigrationLock = 0x776f7264;  // any constant shared by all instances
constexpr int64_t kPublishLock = 0x77707562;

using Value = std::variant<int64_t, std::string_view>;

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

Result Check(PGconn* db, PGresult* raw, std::string_view what) {
    Result r(raw);
    const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StorageError(std::string(what) + ": " + PQerrorMessage(db));
    }
    return r;
}

void Exec(PGconn* db, const char* sql) {
    Check(db, PQexec(db, sql), "exec");
}

Result Query(PGconn* db, const std::string& sql, const std::vector<Value>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    std::vector<const char*> params;
    std::vector<int> lengths;
    for (const auto& v : values) {
        if (const auto* n = std::get_if<int64_t>(&v)) {
            texts.push_back(std::to_string(*n));
        } else {
            texts.emplace_back(std::get<std::string_view>(v));
        }
    }
    for (const auto& t : texts) {
        params.push_back(t.c_str());
        lengths.push_back(static_cast<int>(t.size()));
    }
    return Check(db,
                 PQexecParams(db, sql.c_str(), static_cast<int>(params.size()), nullptr,
                              params.data(), lengths.data(), nullptr, 0),
                 "query");
}

Result Query(PGconn* db, const char* sql, std::initializer_list<Value> values) {
    return Query(db, std::string(sql), std::vector<Value>(values));
}

int64_t Int(const Result& r, int row, int column) {
    return std::stoll(PQgetvalue(r.get(), row, column));
}

std::string Text(const Result& r, int row, int column) {
    return std::string(PQgetvalue(r.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(r.get(), row, column)));
}

int64_t Affected(const Result& r) {
    const char* n = PQcmdTuples(r.get());
    return n && *n ? std::stoll(n) : 0;
}

std::optional<UserRecord> UserQuery(PGconn* db, const char* sql, std::string_view key) {
    auto r = Query(db, sql, {key});
    if (PQntuples(r.get()) == 0) {
        return std::nullopt;
    }
    return UserRecord{Text(r, 0, 0), Text(r, 0, 1), static_cast<int32_t>(Int(r, 0, 2))};
}

class Transaction {
public:
    explicit Transaction(PGconn* db) : m_db(db) { Exec(db, "BEGIN"); }
    ~Transaction() {
        if (!m_done) {
            PQclear(PQexec(m_db, "ROLLBACK"));
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec(m_db, "COMMIT");
        m_done = true;
    }

private:
    PGconn* m_db;
    bool m_done = false;
};

void Lock(PGconn* db, int64_t key) {
    Query(db, "SELECT pg_advisory_xact_lock($1)", {key});
}

std::string MultiRowInsert(std::size_t rows) {
    std::string sql = Schema::kInsertReport;
    sql.resize(sql.find(" VALUES") + 7);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t p = i * 5;
        sql += (i ? ",(" : " (") + std::string("$") + std::to_string(p + 1) + ",$" +
               std::to_string(p + 2) + ",$" + std::to_string(p + 3) + ",$" + std::to_string(p + 4) +
               ",$" + std::to_string(p + 5) + ")";
    }
    return sql;
}

}  // namespace

class PostgresStorage::Lease {
public:
    explicit Lease(PostgresStorage& owner) : m_owner(owner) {
        std::unique_lock lock(owner.m_mutex);
        owner.m_returned.wait(
            lock, [&] { return !owner.m_idle.empty() || owner.m_all.size() < kMaxConnections; });
        if (!owner.m_idle.empty()) {
            m_db = owner.m_idle.back();
            owner.m_idle.pop_back();
        } else {
            m_db = owner.Open();
            owner.m_all.push_back(m_db);
        }
        lock.unlock();
        // A connection broken by a database restart is reopened on its next use.
        if (PQstatus(m_db) != CONNECTION_OK) {
            PQreset(m_db);
        }
    }
    ~Lease() {
        {
            std::lock_guard lock(m_owner.m_mutex);
            m_owner.m_idle.push_back(m_db);
        }
        m_owner.m_returned.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* get() const { return m_db; }

private:
    PostgresStorage& m_owner;
    PGconn* m_db = nullptr;
};

PostgresStorage::PostgresStorage(const std::string& url) : m_url(url) {
    PGconn* db = Open();
    m_all.push_back(db);
    m_idle.push_back(db);
    Migrate();
}

PostgresStorage::~PostgresStorage() {
    for (PGconn* db : m_all) {
        PQfinish(db);
    }
}

PGconn* PostgresStorage::Open() const {
    PGconn* db = PQconnectdb(m_url.c_str());
    if (PQstatus(db) != CONNECTION_OK) {
        // The message names host and database but never the password.
        std::string message = PQerrorMessage(db);
        PQfinish(db);
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    PQclear(PQexec(db, "SET client_min_messages = warning"));
    return db;
}

void PostgresStorage::Migrate() {
    Lease lease(*this);
    PGconn* db = lease.get();
    Transaction tx(db);
    Lock(db, kMigrationLock);
    Exec(db, Schema::kCreateMigrationsTable);
    auto applied = Query(db, Schema::kAppliedVersions, {});
    std::vector<int64_t> versions;
    for (int i = 0; i < PQntuples(applied.get()); ++i) {
        versions.push_back(Int(applied, i, 0));
    }
    for (const auto& m : Schema::Migrations()) {
        if (std::find(versions.begin(), versions.end(), m.version) == versions.end()) {
            Exec(db, m.sql);
            Query(db, Schema::kRecordMigration, {int64_t{m.version}, NowUs()});
        }
    }
    tx.Commit();
}

UserRecord PostgresStorage::InsertOrGetUser(const UserRecord& candidate) {
    Lease lease(*this);
    Query(lease.get(), Schema::kInsertUser,
          {candidate.user_id, candidate.device_id, int64_t{candidate.utype}, NowUs()});
    auto user = UserQuery(lease.get(), Schema::kUserByDevice, candidate.device_id);
    if (!user) {
        throw StorageError("user row missing after insert");
    }
    return *user;
}

std::optional<UserRecord> PostgresStorage::FindUser(const std::string& userId) {
    Lease lease(*this);
    return UserQuery(lease.get(), Schema::kUserById, userId);
}

bool PostgresStorage::TryStartDraw(const std::string& userId, int64_t nowUs, int64_t nextUs) {
    Lease lease(*this);
    return Affected(Query(lease.get(), Schema::kStartDraw, {userId, nextUs, nowUs})) == 1;
}

std::optional<int64_t> PostgresStorage::NextDrawAt(const std::string& userId) {
    Lease lease(*this);
    auto r = Query(lease.get(), Schema::kNextDraw, {userId});
    if (PQntuples(r.get()) == 0) {
        return std::nullopt;
    }
    return Int(r, 0, 0);
}

void PostgresStorage::AppendReports(const std::vector<ReportRecord>& rows) {
    Lease lease(*this);
    PGconn* db = lease.get();
    Transaction tx(db);
    for (std::size_t start = 0; start < rows.size(); start += kRowsPerStatement) {
        const std::size_t count = std::min(kRowsPerStatement, rows.size() - start);
        std::vector<Value> values;
        values.reserve(count * 5);
        for (std::size_t i = start; i < start + count; ++i) {
            const auto& r = rows[i];
            values.insert(values.end(), {r.device_id, r.received_us, r.seq,
                                         int64_t{static_cast<int32_t>(r.kind)}, r.row});
        }
        Query(db, MultiRowInsert(count), values);
    }
    tx.Commit();
}

void PostgresStorage::ExportReports(int64_t sinceUs, std::optional<ReportKind> kind,
                                    const std::function<void(const ReportRecord&)>& sink) {
    Lease lease(*this);
    PGconn* db = lease.get();
    const std::string since = std::to_string(sinceUs);
    const std::string kindText = std::to_string(kind ? static_cast<int32_t>(*kind) : 0);
    const char* params[] = {since.c_str(), kindText.c_str()};
    // Row by row, so an export of millions of reports needs no more memory
    // than one.
    if (!PQsendQueryParams(db, Schema::kExportReports, 2, nullptr, params, nullptr, nullptr, 0) ||
        !PQsetSingleRowMode(db)) {
        throw StorageError(std::string("export: ") + PQerrorMessage(db));
    }
    std::string error;
    while (PGresult* raw = PQgetResult(db)) {
        Result r(raw);
        const auto status = PQresultStatus(raw);
        if (status == PGRES_SINGLE_TUPLE && error.empty()) {
            sink(ReportRecord{static_cast<ReportKind>(Int(r, 0, 0)), Text(r, 0, 1), Int(r, 0, 2),
                              Int(r, 0, 3), Text(r, 0, 4)});
        } else if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE) {
            error = PQerrorMessage(db);
        }
    }
    if (!error.empty()) {
        throw StorageError("export: " + error);
    }
}

int64_t PostgresStorage::PublishLevelSet(int32_t language, LevelKind kind,
                                         const std::string& content, int64_t nowUs) {
    Lease lease(*this);
    PGconn* db = lease.get();
    Transaction tx(db);
    Lock(db, kPublishLock);
    const int64_t kindValue = static_cast<int32_t>(kind);
    const int64_t qid = Int(Query(db, Schema::kNextQid, {int64_t{language}, kindValue}), 0, 0);
    Query(db, Schema::kInsertLevelSet, {int64_t{language}, kindValue, qid, content, nowUs});
    Query(db, Schema::kRecordPublication, {nowUs, std::string_view("levels")});
    tx.Commit();
    return qid;
}

void PostgresStorage::PublishConfig(const ConfigRecord& r, int64_t nowUs) {
    Lease lease(*this);
    PGconn* db = lease.get();
    Transaction tx(db);
    Lock(db, kPublishLock);
    const int64_t version = Int(
        Query(db, Schema::kNextConfigVersion, {r.kind, int64_t{r.ctype}, r.country, r.language}), 0,
        0);
    Query(db, Schema::kInsertConfig,
          {r.kind, int64_t{r.ctype}, r.country, r.language, version, r.content, nowUs});
    Query(db, Schema::kRecordPublication, {nowUs, r.kind});
    tx.Commit();
}

int64_t PostgresStorage::PublishVersion() {
    Lease lease(*this);
    return Int(Query(lease.get(), Schema::kPublishVersion, {}), 0, 0);
}

std::vector<LevelSetRecord> PostgresStorage::LatestLevelSets() {
    Lease lease(*this);
    auto r = Query(lease.get(), Schema::kLatestLevelSets, {});
    std::vector<LevelSetRecord> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        out.push_back({static_cast<int32_t>(Int(r, i, 0)), static_cast<LevelKind>(Int(r, i, 1)),
                       Int(r, i, 2), Text(r, i, 3)});
    }
    return out;
}

std::vector<ConfigRecord> PostgresStorage::LatestConfigs() {
    Lease lease(*this);
    auto r = Query(lease.get(), Schema::kLatestConfigs, {});
    std::vector<ConfigRecord> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        out.push_back({Text(r, i, 0), static_cast<int32_t>(Int(r, i, 1)), Text(r, i, 2),
                       Text(r, i, 3), Text(r, i, 4)});
    }
    return out;
}
