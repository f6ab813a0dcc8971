// The program's commands: serving, and the operator's publish and export
// commands, each taking parsed options and returning the exit code. Errors
// go to stderr as one line; export writes its rows to the given stream.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "server/ApiTypes.h"
#include "server/HttpServer.h"

struct ServeOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 8080;
    std::string db = "wordserver.db";
    std::size_t threads = 0;  // 0: one per core
    std::size_t dbThreads = 8;
    int64_t refreshMs = 1000;
    std::size_t maxQueuedReports = 200'000;
    HttpLimits http;
    ApiLimits api;
};

// Runs until SIGINT or SIGTERM; SIGHUP reloads the published records at once.
// The bound port is printed on stdout as one line once the server accepts.
int Serve(const ServeOptions& options);

struct PublishLevelsOptions {
    std::string db;
    int32_t language = 0;
    std::string kind;  // "main" or "daily"
    std::string file;  // "-" reads stdin
};
int PublishLevels(const PublishLevelsOptions& options);

struct PublishConfigOptions {
    std::string db;
    std::string kind;  // "ads", "adsid" or "wheel"
    int32_t ctype = 2;
    std::string country;
    std::string language;
    std::string file;
};
int PublishConfig(const PublishConfigOptions& options);

struct ExportOptions {
    std::string db;
    std::string since;  // Unix seconds or an ISO 8601 UTC time; empty: everything
    std::string kind;   // empty: every kind
};
int ExportReports(const ExportOptions& options, std::ostream& out);

// Microseconds since 1970 of "1718000000" or "2024-06-10T06:13:20Z" (the
// time part and the Z may be left out); nothing for any other text.
std::optional<int64_t> ParseTime(const std::string& text);
