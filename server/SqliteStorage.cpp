/*
 * Runs storage calls on connections borrowed from a pool, with the SQL taken from Schema and a
 * failed statement turned into a StorageError. A Lease takes a connection and returns it at scope
 * end; a Transaction or Statement built after it is destroyed first, so rollback and finalise run
 * while the connection is still borrowed. One mutex guards the pool lists and the stop flag. The
 * constructor opens the file, applies migrations and then starts the checkpoint thread, which uses
 * a connection outside the pool; the destructor joins that thread before closing the pool.
 */
#include "server/SqliteStorage.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "server/Schema.h"

namespace {

// Limits the pool alone: with the checkpointer's own connection up to 17 can be open. A 17th
// concurrent call waits in Lease.
constexpr std::size_t kMaxConnections = 16;
// How long SQLite keeps retrying on a lock held by another connection or process before the call
// fails.
constexpr int kBusyTimeoutMs = 30000;
constexpr auto kCheckpointEvery = std::chrono::milliseconds(250);

using Value = std::variant<int64_t, std::string_view>;

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db));
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        // A failed prepare leaves m_stmt null, so nothing needs finalising when this throws. Only
        // the first statement in `sql` is compiled; texts with several must go through Exec.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The reset lets one prepared statement run again with new values, as AppendReports does for
    // each row. It keeps the old bindings, so pass a value for every parameter: a shorter list
    // would leave the previous row's values in the rest.
    void Bind(std::initializer_list<Value> values) {
        sqlite3_reset(m_stmt);
        // SQLite numbers parameters from 1, but result columns from 0.
        int index = 1;
        for (const auto& v : values) {
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<int64_t>(&v)) {
                rc = sqlite3_bind_int64(m_stmt, index, *n);
            } else {
                const auto text = std::get<std::string_view>(v);
                // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not
                // outlive this call.
                rc = sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) {
                Fail(m_db, "bind");
            }
            ++index;
        }
    }
    // True while a row is ready.
    bool Step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            Fail(m_db, "step");
        }
        return false;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    std::string Text(int column) const {
        // The text is fetched before its byte count because fetching may convert the value and so
        // change its length. NULL becomes an empty string.
        const auto* p = sqlite3_column_text(m_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite's allocator, so it is copied before being freed and
        // thrown.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(std::string("exec: ") + message);
    }
}

// Returns how many rows the INSERT, UPDATE or DELETE touched. Zero is a normal result, not an
// error; TryStartDraw depends on telling it from 1.
int64_t Changes(sqlite3* db, const char* sql, std::initializer_list<Value> values) {
    Statement s(db, sql);
    s.Bind(values);
    s.Step();
    return sqlite3_changes(db);
}

int64_t SingleInt(sqlite3* db, const char* sql, std::initializer_list<Value> values) {
    Statement s(db, sql);
    s.Bind(values);
    if (!s.Step()) {
        throw StorageError("query returned no row");
    }
    return s.Int(0);
}

// Serves lookups by either key, provided `sql` selects user id, device id and type in that order.
std::optional<UserRecord> UserQuery(sqlite3* db, const char* sql, std::string_view key) {
    Statement s(db, sql);
    s.Bind({key});
    if (!s.Step()) {
        return std::nullopt;
    }
    return UserRecord{s.Text(0), s.Text(1), static_cast<int32_t>(s.Int(2))};
}

// A write transaction that rolls back unless committed. IMMEDIATE takes the
// write lock up front, so two writers never deadlock upgrading a read.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : m_db(db) { Exec(db, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!m_done) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Exec(m_db, "COMMIT");
        // Set only after COMMIT succeeded: if it throws, the destructor still rolls back and the
        // connection returns to the pool without an open transaction.
        m_done = true;
    }

private:
    sqlite3* m_db;
    bool m_done = false;
};

// Call this inside the transaction that stores the published record, so that both appear together
// or not at all.
void RecordPublication(sqlite3* db, int64_t nowUs, std::string_view what) {
    Changes(db, Schema::kRecordPublication, {nowUs, what});
}

}  // namespace

// One connection borrowed from the pool for the length of a call.
class SqliteStorage::Lease {
public:
    // Reuses the connection returned last, opens a new one below the limit, or sleeps until
    // another Lease ends. The wait has no timeout, so a method must not take a second Lease while
    // holding one: 16 callers doing that would block each other for good.
    explicit Lease(SqliteStorage& owner) : m_owner(owner) {
        std::unique_lock lock(owner.m_mutex);
        owner.m_returned.wait(
            lock, [&] { return !owner.m_idle.empty() || owner.m_all.size() < kMaxConnections; });
        if (!owner.m_idle.empty()) {
            m_db = owner.m_idle.back();
            owner.m_idle.pop_back();
            return;
        }
        // Opening under the mutex keeps the limit exact. The connection is counted only once open,
        // so a throw leaves the pool as it was.
        m_db = owner.Open();
        owner.m_all.push_back(m_db);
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
    sqlite3* get() const { return m_db; }

private:
    SqliteStorage& m_owner;
    sqlite3* m_db = nullptr;
};

SqliteStorage::SqliteStorage(const std::string& path) : m_path(path) {
    sqlite3* db = Open();
    m_all.push_back(db);
    m_idle.push_back(db);
    Migrate();
    // Started last, because a throw from Open or Migrate with the thread already running would
    // destroy a joinable std::thread and terminate the process.
    m_checkpointer = std::thread([this] { Checkpoints(); });
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard lock(m_mutex);
        // Changed under the mutex so that the checkpointer cannot test the flag, miss the
        // notification and then sleep a full interval.
        m_stopping = true;
    }
    m_stop.notify_all();
    m_checkpointer.join();
    // m_all also holds borrowed connections, so no storage call may still be running here.
    for (sqlite3* db : m_all) {
        sqlite3_close(db);
    }
}

sqlite3* SqliteStorage::Open() const {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection; this relies on a Lease giving it
    // to one thread at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(m_path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed after reading it.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StorageError("cannot open " + m_path + ": " + message);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    try {
        Exec(db, "PRAGMA journal_mode=WAL");
        // FULL syncs the log at every commit: an answered report survives a
        // power cut, not only a crash of the process.
        Exec(db, "PRAGMA synchronous=FULL");
        // Stops commits on this connection from checkpointing; Checkpoints does that work instead.
        // The setting is per connection, so it belongs in Open.
        Exec(db, "PRAGMA wal_autocheckpoint=0");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void SqliteStorage::Checkpoints() {
    sqlite3* db = nullptr;
    try {
        db = Open();
    } catch (const StorageError&) {
        return;  // the file opened a moment ago; SQLite checkpoints at close then
    }
    std::unique_lock lock(m_mutex);
    while (!m_stop.wait_for(lock, kCheckpointEvery, [this] { return m_stopping; })) {
        // The mutex is released during the copy, otherwise every Lease would wait for the disk.
        lock.unlock();
        // PASSIVE never blocks a writer; what it cannot copy now waits for
        // the next round.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

void SqliteStorage::Migrate() {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Exec(db, Schema::kCreateMigrationsTable);
    // The write lock is taken before the applied versions are read. A second process starting at
    // the same time waits here, then sees the first one's versions and skips them.
    Transaction tx(db);
    std::vector<int64_t> applied;
    {
        Statement s(db, Schema::kAppliedVersions);
        s.Bind({});
        while (s.Step()) {
            applied.push_back(s.Int(0));
        }
    }
    for (const auto& m : Schema::Migrations()) {
        if (std::find(applied.begin(), applied.end(), m.version) != applied.end()) {
            continue;
        }
        Exec(db, m.sql);
        Changes(db, Schema::kRecordMigration, {int64_t{m.version}, NowUs()});
    }
    tx.Commit();
}

UserRecord SqliteStorage::InsertOrGetUser(const UserRecord& candidate) {
    Lease lease(*this);
    Changes(lease.get(), Schema::kInsertUser,
            {candidate.user_id, candidate.device_id, int64_t{candidate.utype}, NowUs()});
    // The row is read back by device, not taken from `candidate`: for a known device the stored
    // user id wins over the new one.
    auto user = UserQuery(lease.get(), Schema::kUserByDevice, candidate.device_id);
    if (!user) {
        throw StorageError("user row missing after insert");
    }
    return *user;
}

std::optional<UserRecord> SqliteStorage::FindUser(const std::string& userId) {
    Lease lease(*this);
    return UserQuery(lease.get(), Schema::kUserById, userId);
}

bool SqliteStorage::TryStartDraw(const std::string& userId, int64_t nowUs, int64_t nextUs) {
    Lease lease(*this);
    // The decision rests on one statement's change count, so two simultaneous requests have no gap
    // between a check and a write.
    return Changes(lease.get(), Schema::kStartDraw, {userId, nextUs, nowUs}) == 1;
}

std::optional<int64_t> SqliteStorage::NextDrawAt(const std::string& userId) {
    Lease lease(*this);
    Statement s(lease.get(), Schema::kNextDraw);
    s.Bind({userId});
    if (!s.Step()) {
        return std::nullopt;
    }
    return s.Int(0);
}

void SqliteStorage::AppendReports(const std::vector<ReportRecord>& rows) {
    Lease lease(*this);
    Transaction tx(lease.get());
    // Prepared once and rebound for each row. A throw at any row skips the commit, and the rows
    // before it are rolled back.
    Statement s(lease.get(), Schema::kInsertReport);
    for (const auto& r : rows) {
        s.Bind({r.device_id, r.received_us, r.seq, int64_t{static_cast<int32_t>(r.kind)}, r.row});
        s.Step();
    }
    tx.Commit();
}

void SqliteStorage::ExportReports(int64_t sinceUs, std::optional<ReportKind> kind,
                                  const std::function<void(const ReportRecord&)>& sink) {
    Lease lease(*this);
    Statement s(lease.get(), Schema::kExportReports);
    // Kinds start at 1, which leaves 0 free to mean all kinds; lotterylog, for example, binds 3.
    s.Bind({sinceUs, int64_t{kind ? static_cast<int32_t>(*kind) : 0}});
    while (s.Step()) {
        // The sink runs while the query is open, so a slow one occupies a pooled connection and
        // can hold back checkpointing.
        sink(ReportRecord{static_cast<ReportKind>(s.Int(0)), s.Text(1), s.Int(2), s.Int(3),
                          s.Text(4)});
    }
}

int64_t SqliteStorage::PublishLevelSet(int32_t language, LevelKind kind, const std::string& content,
                                       int64_t nowUs) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Transaction tx(db);
    const int64_t kindValue = static_cast<int32_t>(kind);
    // The transaction already holds the write lock, so no other publisher can read the same number
    // before this row is stored. If the query gives 8, the set is stored as 8 and 8 is returned.
    const int64_t qid = SingleInt(db, Schema::kNextQid, {int64_t{language}, kindValue});
    Changes(db, Schema::kInsertLevelSet, {int64_t{language}, kindValue, qid, content, nowUs});
    RecordPublication(db, nowUs, "levels");
    tx.Commit();
    return qid;
}

void SqliteStorage::PublishConfig(const ConfigRecord& r, int64_t nowUs) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Transaction tx(db);
    // Versions are numbered separately for each combination of kind, ctype, country and language.
    const int64_t version = SingleInt(db, Schema::kNextConfigVersion,
                                      {r.kind, int64_t{r.ctype}, r.country, r.language});
    Changes(db, Schema::kInsertConfig,
            {r.kind, int64_t{r.ctype}, r.country, r.language, version, r.content, nowUs});
    RecordPublication(db, nowUs, r.kind);
    tx.Commit();
}

int64_t SqliteStorage::PublishVersion() {
    Lease lease(*this);
    return SingleInt(lease.get(), Schema::kPublishVersion, {});
}

std::vector<LevelSetRecord> SqliteStorage::LatestLevelSets() {
    Lease lease(*this);
    Statement s(lease.get(), Schema::kLatestLevelSets);
    s.Bind({});
    std::vector<LevelSetRecord> out;
    while (s.Step()) {
        out.push_back({static_cast<int32_t>(s.Int(0)), static_cast<LevelKind>(s.Int(1)), s.Int(2),
                       s.Text(3)});
    }
    return out;
}

std::vector<ConfigRecord> SqliteStorage::LatestConfigs() {
    Lease lease(*this);
    Statement s(lease.get(), Schema::kLatestConfigs);
    s.Bind({});
    std::vector<ConfigRecord> out;
    while (s.Step()) {
        // Columns are matched by position, so a change to the query's select list must be mirrored
        // here.
        out.push_back({s.Text(0), static_cast<int32_t>(s.Int(1)), s.Text(2), s.Text(3), s.Text(4)});
    }
    return out;
}
