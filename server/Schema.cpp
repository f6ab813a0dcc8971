/*
 * Holds the SQL that builds the tables and hands it out as a read-only list for the storage to
 * apply.
 */
#include "server/Schema.h"

namespace Schema {
namespace {

// The statements in Schema.h lean on these keys. The unique device_id makes kInsertUser do nothing
// for a device that already has a user, and the draw_waits key is the conflict target of
// kStartDraw. reports_by_time serves the export by time, which the primary key, led by device_id,
// cannot.
constexpr Migration kMigrations[] = {
    {1,
     "CREATE TABLE users ("
     " user_id TEXT PRIMARY KEY, device_id TEXT NOT NULL UNIQUE,"
     " utype INTEGER NOT NULL, created_us BIGINT NOT NULL);"
     "CREATE TABLE draw_waits (user_id TEXT PRIMARY KEY, next_us BIGINT NOT NULL);"
     "CREATE TABLE reports ("
     " device_id TEXT NOT NULL, received_us BIGINT NOT NULL, seq BIGINT NOT NULL,"
     " kind SMALLINT NOT NULL, row_text TEXT NOT NULL,"
     " PRIMARY KEY (device_id, received_us, seq));"
     "CREATE INDEX reports_by_time ON reports (received_us);"
     "CREATE TABLE level_sets ("
     " language INTEGER NOT NULL, kind SMALLINT NOT NULL, qid BIGINT NOT NULL,"
     " content TEXT NOT NULL, published_us BIGINT NOT NULL,"
     " PRIMARY KEY (language, kind, qid));"
     "CREATE TABLE configs ("
     " kind TEXT NOT NULL, ctype INTEGER NOT NULL, country TEXT NOT NULL,"
     " language TEXT NOT NULL, version BIGINT NOT NULL, content TEXT NOT NULL,"
     " published_us BIGINT NOT NULL,"
     " PRIMARY KEY (kind, ctype, country, language, version));"
     "CREATE TABLE publications ("
     " version BIGINT PRIMARY KEY, published_us BIGINT NOT NULL, what TEXT NOT NULL)"},
};

}  // namespace

// The span refers to a static array, so it stays valid for the life of the program.
std::span<const Migration> Migrations() {
    return kMigrations;
}

}  // namespace Schema
