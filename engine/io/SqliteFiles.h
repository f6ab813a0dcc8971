// Checks of a SQLite database's files before it is opened, for the damage
// SQLite itself passes over in silence: a main file too short to hold a
// database (SQLite takes it for an empty one, drops its write-ahead log and
// writes over it), and a write-ahead log whose committed transactions stop
// being readable part-way (SQLite rolls back to the last readable commit).
//
//   if (auto why = engine::sqlite_files::MainFileDamage(file)) MoveAside(file, *why);
//   if (auto why = engine::sqlite_files::LogDamage(file.string() + "-wal")) Keep(why->reason);
//
// A log cut short by a killed writer is not damage: only committed frames
// that follow an unreadable one count. Read-only; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sqlite_files {

// Why the file cannot be a database; nothing when it may be one or is absent.
// Damage SQLite reports itself (a foreign header, bad pages) is left to it.
std::optional<std::string> MainFileDamage(const std::filesystem::path& file);

struct LogProblem {
    std::string reason;
    // Nothing in the log is readable: without it SQLite opens the database
    // as of its last checkpoint (with it, a damaged version number keeps the
    // database from opening at all).
    bool unreadable = false;
};

// Why committed transactions in the log would be lost; nothing when the log
// is absent, empty, intact or only cut short.
std::optional<LogProblem> LogDamage(const std::filesystem::path& wal);

}  // namespace engine::sqlite_files
