// The preference store kept in one SQLite file (write-ahead log) in the data
// folder: writes go into an open transaction and Save commits it, so a crash
// or a kill loses at most what was written since the last Save and never
// leaves a file that fails to open.
//
//   auto store = engine::SqlitePrefStore::Open(engine::DataFolder() / "prefs.sqlite");
//   if (store) { store->SetInt("Coins", 100); store->Save(); }
//
// A file that is not a readable store (an empty or short file included) is
// moved aside (renamed with a ".corrupt-<time>" suffix, kept for inspection)
// with an error line, and a fresh store is created in its place. A damaged
// write-ahead log is copied aside the same way with an error line, and the
// store goes on from the last save SQLite can read. A file locked by another process is
// left alone and Open fails. The store owns its connection; an internal mutex
// makes every call safe from any thread. Unsaved writes are committed when the
// store is destroyed.
#pragma once

#include "engine/io/PrefStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    // Null (with an error line, and the reason in error when given) when the
    // file is busy or cannot be created.
    static std::unique_ptr<SqlitePrefStore> Open(
        const std::filesystem::path& file,
        std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout, std::string* error = nullptr);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;
    void HoldSaves(bool hold) override;

    const std::filesystem::path& File() const { return m_file; }

    // Prepared statements and the connection they belong to; defined in the
    // source file.
    struct Statements;

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };

    SqlitePrefStore(std::unique_ptr<Statements> statements, std::filesystem::path file);

    bool BeginIfNeeded();
    // Save with the mutex held.
    bool Commit();
    bool Exec(const char* sql);
    void Write(std::string_view key, Kind kind, const void* bytes, std::size_t size,
               std::int64_t intValue, double floatValue);
    // Runs the lookup for key and calls read(statement) when it holds kind.
    template <class Read>
    bool Lookup(std::string_view key, Kind kind, Read&& read) const;

    mutable std::mutex m_mutex;
    // Owned by m_statements, which closes it; declared first to be set first.
    sqlite3* m_db;
    std::unique_ptr<Statements> m_statements;
    std::filesystem::path m_file;
    bool m_inTransaction = false;
    int m_holds = 0;
    bool m_saveAsked = false;
};

}  // namespace engine
