/*
 * Keeps typed preferences in one SQLite table and gathers writes in a transaction that stays open
 * until a commit. Opening has a fixed order: the files are checked on disk first, then TryOpen
 * connects, configures and prepares the statements, with one more attempt if an unreadable file
 * could be renamed. Later calls take the mutex, and the reads and writes share prepared statements
 * that are reset on return. Reads see uncommitted writes, since they use the same connection.
 * Save, the last release of a hold and the destructor all end in Commit.
 */
#include "engine/io/SqlitePrefStore.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/SqliteFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <limits>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// The value column has no declared type, so an integer, double or blob is stored just as it was
// bound. A prefs table with other columns passes this statement and fails later, when the
// statements that name the columns are prepared.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// The key is unique, so a second write replaces the whole row, kind included: SetInt and then
// SetString on one key leaves only the string.
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)";
constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// The low byte of an extended code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF is 5,
// SQLITE_BUSY.
bool IsBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that mean the file holds something other than a readable store: not
// a database, damaged, or a database whose tables are not ours.
bool IsUnreadable(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Owns one prepared statement. Finalizing a null handle does nothing, so a set that was only
// partly prepared can be destroyed too.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// Resets a statement when the call that used it returns.
struct ResetOnExit {
    sqlite3_stmt* handle;
    ~ResetOnExit() {
        // The reset ends the statement's read or write but keeps its bound values; the second call
        // drops those.
        sqlite3_reset(handle);
        sqlite3_clear_bindings(handle);
    }
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite keep its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Renames the store file and its side files to a name not yet taken.
bool MoveAside(const std::filesystem::path& file, const std::string& reason) {
    const std::string target = AsideName(file);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::rename(file, target, ec);
        // Stopping here leaves the side files next to the main file they belong to.
        if (ec) {
            log::Error("preference store {} not moved aside: {}", file.string(), ec.message());
            return false;
        }
    }
    // The side files take the same new name, so the kept database can still be opened with its
    // log, and an old log does not end up beside the fresh store. Either may be absent, so errors
    // are not looked at.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::rename(file.string() + side, target + side, ec);
    }
    log::Error("preference store {} was unreadable ({}); kept as {} and started afresh",
               file.string(), reason, target);
    return true;
}

// Keeps a copy of a store whose log is damaged. SQLite then goes on from the
// last commit it can read; an unreadable log goes aside itself, so that the
// store opens as of its last checkpoint.
void KeepDamagedLog(const std::filesystem::path& file, const sqlite_files::LogProblem& problem) {
    const std::string target = AsideName(file);
    const std::string wal = file.string() + "-wal";
    std::error_code copied;
    std::error_code logKept;
    // A copy, not a rename, because the store carries on from this file.
    std::filesystem::copy_file(file, target, copied);
    if (problem.unreadable) {
        std::filesystem::rename(wal, target + "-wal", logKept);
        std::error_code ignored;
        // The -shm file is only an index of the log, which SQLite builds again when needed.
        std::filesystem::remove(file.string() + "-shm", ignored);
    } else {
        // The log also stays in place, since SQLite still reads its leading commits from it.
        std::filesystem::copy_file(wal, target + "-wal", logKept);
    }
    const std::error_code failed = copied ? copied : logKept;
    log::Error(
        "preference store {}: {}; it goes on from the last readable save, and the damaged "
        "files are kept as {}{}",
        file.string(), problem.reason, target,
        failed ? " (not all of them: " + failed.message() + ")" : "");
}

}  // namespace

struct SqlitePrefStore::Statements {
    sqlite3* db = nullptr;
    Statement upsert;
    Statement select;
    Statement remove;
    Statement removeAll;

    Statements() = default;
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;
    // close_v2 waits for the members' finalize, which runs after this body.
    ~Statements() { sqlite3_close_v2(db); }
};

namespace {

// The persistent flag tells SQLite that the statement will be kept and reused for long.
int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.handle, nullptr);
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// quick_check reports damage as rows of text, not as a failed call.
int QuickCheck(sqlite3* db) {
    // Starts as false, so a check that returns no row counts as damage.
    bool ok = false;
    const int rc = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* result, int columns, char** values, char**) {
            *static_cast<bool*>(result) =
                columns == 1 && values[0] != nullptr && std::string_view(values[0]) == "ok";
            // Zero lets sqlite3_exec go on to the next row; another value would end it with
            // SQLITE_ABORT, which IsUnreadable does not accept.
            return 0;
        },
        &ok, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    return ok ? SQLITE_OK : SQLITE_CORRUPT;
}

// Configures and checks an open connection: SQLITE_OK or the first failure.
int Configure(sqlite3* db, SqlitePrefStore::Statements& statements) {
    // FULL makes a saved value survive a power cut as well as a killed process.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        // Opening a connection does not read the file's content, so a file that is not a database
        // first fails here.
        if (const int rc = Exec(db, sql); rc != SQLITE_OK) {
            return rc;
        }
    }
    if (const int rc = QuickCheck(db); rc != SQLITE_OK) {
        return rc;
    }
    // Preparing needs the table, so this comes after the schema. Statements made before a failure
    // stay in the set and are freed with it.
    const std::pair<const char*, Statement*> prepared[] = {
        {kUpsertSql, &statements.upsert},
        {kSelectSql, &statements.select},
        {kDeleteSql, &statements.remove},
        {kDeleteAllSql, &statements.removeAll},
    };
    for (const auto& [sql, statement] : prepared) {
        if (const int rc = Prepare(db, sql, *statement); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

// Result of one open: on SQLITE_OK the statements are set and the message is empty, otherwise the
// message holds the reason and the statements are null.
struct Attempt {
    int rc = SQLITE_OK;
    std::string message;
    std::unique_ptr<SqlitePrefStore::Statements> statements;
};

Attempt TryOpen(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) {
    Attempt attempt;
    attempt.statements = std::make_unique<SqlitePrefStore::Statements>();
    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own lock on the connection, so its use must stay
    // under m_mutex once the store exists.
    attempt.rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Stored before the result is checked, because a failed open usually hands out a connection as
    // well, and that must be closed too.
    attempt.statements->db = db;
    // The file is limited to its owner before Configure runs, as SQLite gives new side files the
    // permissions of the database.
    if (attempt.rc == SQLITE_OK) {
        ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
        // Set before Configure, so that its statements already wait for another process's lock.
        sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
        attempt.rc = Configure(db, *attempt.statements);
    }
    if (attempt.rc != SQLITE_OK) {
        attempt.message = sqlite3_errstr(attempt.rc);
        const std::string detail = db != nullptr ? sqlite3_errmsg(db) : "";
        // The detail is added only when it says more than the general text. When QuickCheck itself
        // chose SQLITE_CORRUPT, the connection has no error of its own and reports "not an error".
        if (!detail.empty() && detail != attempt.message && detail != "not an error") {
            attempt.message += " (" + detail + ")";
        }
        // Closes the connection before Open renames the file.
        attempt.statements.reset();
    }
    return attempt;
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& file,
                                                       std::chrono::milliseconds busyTimeout,
                                                       std::string* error) {
    // SQLite would start a short file afresh, and roll a damaged log back,
    // without a word.
    if (const auto damage = sqlite_files::MainFileDamage(file)) {
        // This takes the log along, so the log is examined only in the other branch.
        MoveAside(file, *damage);
    } else if (const auto problem = sqlite_files::LogDamage(file.string() + "-wal")) {
        KeepDamagedLog(file, *problem);
    }
    Attempt attempt = TryOpen(file, busyTimeout);
    // A busy file or a refused permission is not unreadable, so the file stays where it is and the
    // open fails. The second attempt runs only once the old file is out of the way.
    if (attempt.rc != SQLITE_OK && IsUnreadable(attempt.rc) && MoveAside(file, attempt.message)) {
        attempt = TryOpen(file, busyTimeout);
    }
    if (attempt.rc != SQLITE_OK) {
        log::Error("preference store {} not opened{}: {}", file.string(),
                   IsBusy(attempt.rc) ? " (in use by another process)" : "", attempt.message);
        if (error != nullptr) {
            *error = attempt.message;
        }
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SqlitePrefStore>(
        new SqlitePrefStore(std::move(attempt.statements), file));
}

SqlitePrefStore::SqlitePrefStore(std::unique_ptr<Statements> statements, std::filesystem::path file)
    : m_db(statements->db), m_statements(std::move(statements)), m_file(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
    Save();
}

bool SqlitePrefStore::Exec(const char* sql) {
    // The qualified name selects the free function; a plain Exec would find this member again.
    const int rc = engine::Exec(m_db, sql);
    if (rc != SQLITE_OK) {
        log::Error("preference store {}: {} failed: {}", m_file.string(), sql,
                   sqlite3_errmsg(m_db));
    }
    return rc == SQLITE_OK;
}

bool SqlitePrefStore::BeginIfNeeded() {
    if (!m_inTransaction) {
        // IMMEDIATE takes the write lock now, so a conflict with another process shows here, after
        // the busy timeout, and not at the first write. On failure the flag stays false and the
        // next write tries again.
        m_inTransaction = Exec("BEGIN IMMEDIATE");
    }
    return m_inTransaction;
}

// Binds only the argument that matches kind; the setters pass zeros for the rest.
void SqlitePrefStore::Write(std::string_view key, Kind kind, const void* bytes, std::size_t size,
                            std::int64_t intValue, double floatValue) {
    std::lock_guard lock(m_mutex);
    if (!BeginIfNeeded()) {
        return;
    }
    sqlite3_stmt* statement = m_statements->upsert.handle;
    // Declared after the lock, so the statement is reset before the mutex is released.
    ResetOnExit reset{statement};
    BindKey(statement, key);
    // The number is stored in the file, so changing the values of Kind would make existing rows
    // unreadable to the getters.
    sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int64(statement, 3, intValue);
            break;
        case Kind::Float:
            sqlite3_bind_double(statement, 3, floatValue);
            break;
        // An empty string needs a non-null pointer, because a null one would bind NULL in place of
        // an empty blob.
        case Kind::String:
            // A blob keeps the bytes exactly, valid UTF-8 or not.
            sqlite3_bind_blob64(statement, 3, size == 0 ? "" : bytes, size, SQLITE_TRANSIENT);
            break;
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        log::Error("preference {} not written: {}", key, sqlite3_errmsg(m_db));
    }
}

void SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, Kind::Int, nullptr, 0, value, 0.0);
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    // A finite float widens to double without loss, so the cast back in GetFloat gives the same
    // value.
    Write(key, Kind::Float, nullptr, 0, 0, value);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::String, value.data(), value.size(), 0, 0.0);
}

// False means no row, a failed read or a row of another kind, and the getters then keep their
// default. After SetInt("a", 5), GetFloat("a", 1) finds kind 0 where it wants 1 and returns 1.
template <class Read>
bool SqlitePrefStore::Lookup(std::string_view key, Kind kind, Read&& read) const {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* statement = m_statements->select.handle;
    ResetOnExit reset{statement};
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            log::Error("preference {} not read: {}", key, sqlite3_errmsg(m_db));
        }
        return false;
    }
    if (sqlite3_column_int(statement, 0) != static_cast<int>(kind)) {
        return false;
    }
    // Runs with the mutex held and the statement still on its row. The callback must copy what it
    // keeps and must not call the store, which would lock the mutex twice.
    read(statement);
    return true;
}

std::int32_t SqlitePrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t value = defaultValue;
    // Result columns count from 0, unlike bound parameters, so 1 is the value and 0 the kind.
    Lookup(key, Kind::Int, [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 1); });
    return value;
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    Lookup(key, Kind::Float, [&](sqlite3_stmt* s) {
        // SQLite stores a NaN as NULL.
        value = sqlite3_column_type(s, 1) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return value;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    Lookup(key, Kind::String, [&](sqlite3_stmt* s) {
        const void* bytes = sqlite3_column_blob(s, 1);
        const int size = sqlite3_column_bytes(s, 1);
        // SQLite returns a null pointer for an empty blob; assigning zero bytes then clears the
        // default, so a stored empty string is returned as empty.
        value.assign(static_cast<const char*>(bytes), bytes ? static_cast<std::size_t>(size) : 0);
    });
    return value;
}

// Ignores the kind, so this can be true while a getter of another type returns its default.
bool SqlitePrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* statement = m_statements->select.handle;
    ResetOnExit reset{statement};
    BindKey(statement, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (!BeginIfNeeded()) {
        return;
    }
    sqlite3_stmt* statement = m_statements->remove.handle;
    ResetOnExit reset{statement};
    BindKey(statement, key);
    // Deleting an absent key also ends in SQLITE_DONE and is no error.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        log::Error("preference {} not deleted: {}", key, sqlite3_errmsg(m_db));
    }
}

void SqlitePrefStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (!BeginIfNeeded()) {
        return;
    }
    sqlite3_stmt* statement = m_statements->removeAll.handle;
    ResetOnExit reset{statement};
    if (sqlite3_step(statement) != SQLITE_DONE) {
        log::Error("preferences not deleted: {}", sqlite3_errmsg(m_db));
    }
}

bool SqlitePrefStore::Save() {
    std::lock_guard lock(m_mutex);
    return Commit();
}

// Holds nest: after two holds and a Save, the first release lowers the count to 1 and the second
// to 0, which runs the one postponed commit. A release without a hold changes nothing.
void SqlitePrefStore::HoldSaves(bool hold) {
    std::lock_guard lock(m_mutex);
    if (hold) {
        ++m_holds;
        return;
    }
    if (m_holds > 0 && --m_holds == 0 && m_saveAsked) {
        m_saveAsked = false;
        Commit();
    }
}

bool SqlitePrefStore::Commit() {
    // True here means postponed, not yet on disk.
    if (m_holds > 0) {
        m_saveAsked = true;
        return true;
    }
    if (!m_inTransaction || m_db == nullptr) {
        return true;
    }
    // A busy commit keeps the transaction open, so the next Save retries.
    if (!Exec("COMMIT")) {
        // SQLite is asked because a failed commit may leave the transaction open (autocommit 0) or
        // may have rolled it back (autocommit 1); in the second case the next write must begin a
        // new one.
        m_inTransaction = sqlite3_get_autocommit(m_db) == 0;
        return false;
    }
    m_inTransaction = false;
    return true;
}

}  // namespace engine
