/*
 * Chooses the storage backend by URL prefix, and maps report kinds to names and back.
 */
#include "server/Storage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

std::unique_ptr<Storage> OpenStorage(const std::string& url) {
    // The prefix match is case-sensitive.
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return std::make_unique<PostgresStorage>(url);
    }
    return std::make_unique<SqliteStorage>(url);
}

const char* ReportKindName(ReportKind kind) {
    switch (kind) {
        case ReportKind::gamelog:
            return "gamelog";
        case ReportKind::dailyreward:
            return "dailyreward";
        case ReportKind::lotterylog:
            return "lotterylog";
    }
    return "gamelog";
}

std::optional<ReportKind> ReportKindFromName(const std::string& name) {
    // Searching through ReportKindName keeps both directions in step, but a new kind must be added
    // to this list too.
    for (auto kind : {ReportKind::gamelog, ReportKind::dailyreward, ReportKind::lotterylog}) {
        if (name == ReportKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}
