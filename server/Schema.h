// The database schema as numbered migrations, and every statement the server
// runs. The text is shared by SQLite and PostgreSQL: parameters are written
// $1, $2, … in order of first use, which both engines read the same way.
//
// Reports are append-only and keyed by device first, so inserts from many
// devices spread over the key space instead of piling onto one hot row or
// range; no table has a row that every request updates.
#pragma once

#include <cstdint>
#include <span>

struct Migration {
    int32_t version;
    const char* sql;  // statements separated by ";"
};

namespace Schema {

// Applied in order; a database records the versions it has. Never edit a
// migration that has shipped: add the next number.
std::span<const Migration> Migrations();

inline constexpr const char* kCreateMigrationsTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations ("
    " version INTEGER PRIMARY KEY, applied_us BIGINT NOT NULL)";
inline constexpr const char* kAppliedVersions = "SELECT version FROM schema_migrations";
inline constexpr const char* kRecordMigration =
    "INSERT INTO schema_migrations (version, applied_us) VALUES ($1, $2)";

inline constexpr const char* kInsertUser =
    "INSERT INTO users (user_id, device_id, utype, created_us) VALUES ($1, $2, $3, $4)"
    " ON CONFLICT DO NOTHING";
inline constexpr const char* kUserByDevice =
    "SELECT user_id, device_id, utype FROM users WHERE device_id = $1";
inline constexpr const char* kUserById =
    "SELECT user_id, device_id, utype FROM users WHERE user_id = $1";

// Inserts or moves the wait forward only when it has run out; one row
// changes exactly when the draw may go ahead.
inline constexpr const char* kStartDraw =
    "INSERT INTO draw_waits (user_id, next_us) VALUES ($1, $2)"
    " ON CONFLICT (user_id) DO UPDATE SET next_us = excluded.next_us"
    " WHERE draw_waits.next_us <= $3";
inline constexpr const char* kNextDraw = "SELECT next_us FROM draw_waits WHERE user_id = $1";

inline constexpr const char* kInsertReport =
    "INSERT INTO reports (device_id, received_us, seq, kind, row_text)"
    " VALUES ($1, $2, $3, $4, $5)";
inline constexpr const char* kExportReports =
    "SELECT kind, device_id, received_us, seq, row_text FROM reports"
    " WHERE received_us >= $1 AND ($2 = 0 OR kind = $2) ORDER BY received_us, seq";

inline constexpr const char* kNextQid =
    "SELECT COALESCE(MAX(qid), 0) + 1 FROM level_sets WHERE language = $1 AND kind = $2";
inline constexpr const char* kInsertLevelSet =
    "INSERT INTO level_sets (language, kind, qid, content, published_us)"
    " VALUES ($1, $2, $3, $4, $5)";
inline constexpr const char* kLatestLevelSets =
    "SELECT l.language, l.kind, l.qid, l.content FROM level_sets l JOIN"
    " (SELECT language, kind, MAX(qid) AS qid FROM level_sets GROUP BY language, kind) m"
    " ON l.language = m.language AND l.kind = m.kind AND l.qid = m.qid";

inline constexpr const char* kNextConfigVersion =
    "SELECT COALESCE(MAX(version), 0) + 1 FROM configs"
    " WHERE kind = $1 AND ctype = $2 AND country = $3 AND language = $4";
inline constexpr const char* kInsertConfig =
    "INSERT INTO configs (kind, ctype, country, language, version, content, published_us)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7)";
inline constexpr const char* kLatestConfigs =
    "SELECT c.kind, c.ctype, c.country, c.language, c.content FROM configs c JOIN"
    " (SELECT kind, ctype, country, language, MAX(version) AS version FROM configs"
    "  GROUP BY kind, ctype, country, language) m"
    " ON c.kind = m.kind AND c.ctype = m.ctype AND c.country = m.country"
    " AND c.language = m.language AND c.version = m.version";

inline constexpr const char* kRecordPublication =
    "INSERT INTO publications (version, published_us, what)"
    " SELECT COALESCE(MAX(version), 0) + 1, CAST($1 AS BIGINT), CAST($2 AS TEXT) FROM publications";
inline constexpr const char* kPublishVersion = "SELECT COALESCE(MAX(version), 0) FROM publications";

}  // namespace Schema
