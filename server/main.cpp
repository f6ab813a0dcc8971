// wordserver: the game's HTTP server, and the operator's commands on its
// database. Without a command it serves.
#include <iostream>

#include <spdlog/cfg/helpers.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "server/Commands.h"

namespace {

// Binds the options to the fields of `o`, which must therefore outlive the parse. The defaults
// shown in the help are the values those fields hold now. `timeoutMs` is a plain integer for the
// parser, and main converts it back to a duration afterwards.
void AddServeOptions(CLI::App& app, ServeOptions& o, int64_t& timeoutMs) {
    app.add_option("--host", o.host, "address to listen on")->capture_default_str();
    app.add_option("--port", o.port, "port to listen on; 0 picks a free one, printed on stdout")
        ->capture_default_str();
    app.add_option("--threads", o.threads, "network threads (default: one per core)");
    app.add_option("--db-threads", o.dbThreads, "threads waiting on the database")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--refresh-ms", o.refreshMs, "how often to look for new publications")
        ->capture_default_str()
        ->check(CLI::Range(10, 3'600'000));
    app.add_option("--request-timeout-ms", timeoutMs,
                   "time to receive a whole request, and keep-alive idle time")
        ->capture_default_str()
        ->check(CLI::Range(100, 600'000));
    app.add_option("--max-connections", o.http.maxConnections)->capture_default_str();
    app.add_option("--report-rate", o.api.reportsPerSecond, "reports per second per device")
        ->capture_default_str();
    app.add_option("--report-burst", o.api.reportBurst)->capture_default_str();
    app.add_option("--draw-rate", o.api.drawsPerSecond, "draw requests per second per user")
        ->capture_default_str();
    app.add_option("--draw-burst", o.api.drawBurst)->capture_default_str();
}

}  // namespace

int main(int argc, char** argv) {
    // Logs go to stderr because stdout carries results, such as exported reports and the chosen
    // port.
    auto logger = spdlog::stderr_color_mt("wordserver");
    spdlog::set_default_logger(logger);
    // Takes spdlog's level syntax, for example "debug" or "warn,wordserver=debug".
    spdlog::cfg::helpers::load_levels(std::getenv("WORDSERVER_LOG") ? std::getenv("WORDSERVER_LOG")
                                                                    : "info");

    CLI::App app{"wordserver: the word game's server. Without a command it serves."};
    // Shared by the top-level --db and that of each subcommand, so the option works before or
    // after the command name.
    std::string db = "wordserver.db";
    app.add_option("--db", db, "SQLite file, or postgresql://… for PostgreSQL")
        ->capture_default_str();
    ServeOptions serve;
    // Starts from the default in ServeOptions, which therefore survives when the option is not
    // given.
    int64_t timeoutMs = serve.http.requestTimeout.count();
    AddServeOptions(app, serve, timeoutMs);

    PublishLevelsOptions levels;
    auto* publishLevels = app.add_subcommand(
        "publish-levels", "check a level set with the game's reader and publish it");
    publishLevels->add_option("--db", db)->capture_default_str();
    publishLevels
        ->add_option("--language", levels.language, "language index: 22 English, 33 German…")
        ->required();
    publishLevels->add_option("--kind", levels.kind, "main or daily")->required();
    // A name without dashes makes this a positional argument, as in `publish-levels --language 22
    // --kind main set.txt`.
    publishLevels->add_option("file", levels.file, "level-set text, - for stdin")->required();

    PublishConfigOptions config;
    auto* publishConfig = app.add_subcommand(
        "publish-config", "publish the ad configuration, the ad unit table or the wheel table");
    publishConfig->add_option("--db", db)->capture_default_str();
    publishConfig->add_option("--kind", config.kind, "ads, adsid or wheel")->required();
    publishConfig->add_option("--ctype", config.ctype, "ad configuration type the game asks for")
        ->capture_default_str();
    publishConfig->add_option("--country", config.country, "only for this country (ads)");
    publishConfig->add_option("--language", config.language, "only for this language name (ads)");
    publishConfig->add_option("file", config.file, "JSON record, - for stdin")->required();

    ExportOptions exports;
    auto* exportReports =
        app.add_subcommand("export-reports", "write stored reports as JSON lines to stdout");
    exportReports->add_option("--db", db)->capture_default_str();
    exportReports->add_option("--since", exports.since, "Unix seconds or YYYY-MM-DDTHH:MM:SSZ");
    exportReports->add_option("--kind", exports.kind, "gamelog, dailyreward or lotterylog");

    // Zero subcommands is valid and means serve; naming two is a parse error.
    app.require_subcommand(0, 1);
    // The macro returns from main on --help or a parse error, so the code below sees only fully
    // parsed options.
    CLI11_PARSE(app, argc, argv);

    // A subcommand tests true when it was named on the command line, and at most one can be.
    if (*publishLevels) {
        // Copied only now because `db` gets its final value during the parse.
        levels.db = db;
        return PublishLevels(levels);
    }
    if (*publishConfig) {
        config.db = db;
        return PublishConfig(config);
    }
    if (*exportReports) {
        exports.db = db;
        return ExportReports(exports, std::cout);
    }
    // Reached only when no subcommand was given.
    serve.db = db;
    serve.http.requestTimeout = std::chrono::milliseconds(timeoutMs);
    return Serve(serve);
}
