#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

#include "server/Commands.h"
#include "server/Records.h"

namespace {

std::optional<std::string> ReadInput(const std::string& file) {
    if (file == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs one storage step, reporting a database failure as exit code 1.
template <typename Step>
int WithStorage(const std::string& db, Step step) {
    try {
        auto storage = OpenStorage(db);
        return step(*storage);
    } catch (const StorageError& e) {
        std::cerr << "wordserver: " << e.what() << "\n";
        return 1;
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

int PublishLevels(const PublishLevelsOptions& options) {
    if (!Records::IsLanguageIndex(options.language)) {
        std::cerr << "wordserver: --language must be 11, 22, 33, 44, 55, 66 or 77\n";
        return 2;
    }
    if (options.kind != "main" && options.kind != "daily") {
        std::cerr << "wordserver: --kind must be main or daily\n";
        return 2;
    }
    const auto text = ReadInput(options.file);
    if (!text) {
        std::cerr << "wordserver: cannot read " << options.file << "\n";
        return 1;
    }
    const auto checked = Records::CheckLevelSet(*text);
    if (!checked.error.empty()) {
        std::cerr << "wordserver: refused " << options.file << ": " << checked.error << "\n";
        return 1;
    }
    const LevelKind kind = options.kind == "daily" ? LevelKind::daily : LevelKind::main;
    return WithStorage(options.db, [&](Storage& storage) {
        const int64_t qid =
            storage.PublishLevelSet(options.language, kind, checked.content, SystemNowUs());
        std::cout << "published " << options.kind << " levels of language " << options.language
                  << " as qid " << qid << "\n";
        return 0;
    });
}

int PublishConfig(const PublishConfigOptions& options) {
    if (!Records::IsConfigKind(options.kind)) {
        std::cerr << "wordserver: --kind must be ads, adsid or wheel\n";
        return 2;
    }
    const auto text = ReadInput(options.file);
    if (!text) {
        std::cerr << "wordserver: cannot read " << options.file << "\n";
        return 1;
    }
    const auto checked = Records::CheckConfig(options.kind, *text);
    if (!checked.error.empty()) {
        std::cerr << "wordserver: refused " << options.file << ": " << checked.error << "\n";
        return 1;
    }
    // Only the ad configuration is chosen by type, country and language.
    const bool keyed = options.kind == "ads";
    ConfigRecord record{options.kind, keyed ? options.ctype : 0,
                        keyed ? Lower(options.country) : "", keyed ? Lower(options.language) : "",
                        checked.content};
    return WithStorage(options.db, [&](Storage& storage) {
        storage.PublishConfig(record, SystemNowUs());
        std::cout << "published " << options.kind << " record\n";
        return 0;
    });
}

std::optional<int64_t> ParseTime(const std::string& text) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
        text.size() <= 12) {
        return std::stoll(text) * 1'000'000;
    }
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%d");
    if (in.fail()) {
        return std::nullopt;
    }
    if (in.peek() == 'T' || in.peek() == ' ') {
        in.get();
        in >> std::get_time(&tm, "%H:%M:%S");
        if (in.fail()) {
            return std::nullopt;
        }
    }
    if (in.peek() == 'Z') {
        in.get();
    }
    if (in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return static_cast<int64_t>(timegm(&tm)) * 1'000'000;
}

int ExportReports(const ExportOptions& options, std::ostream& out) {
    int64_t since = 0;
    if (!options.since.empty()) {
        const auto parsed = ParseTime(options.since);
        if (!parsed) {
            std::cerr << "wordserver: --since wants Unix seconds or YYYY-MM-DDTHH:MM:SSZ\n";
            return 2;
        }
        since = *parsed;
    }
    std::optional<ReportKind> kind;
    if (!options.kind.empty()) {
        kind = ReportKindFromName(options.kind);
        if (!kind) {
            std::cerr << "wordserver: --kind must be gamelog, dailyreward or lotterylog\n";
            return 2;
        }
    }
    return WithStorage(options.db, [&](Storage& storage) {
        storage.ExportReports(since, kind, [&](const ReportRecord& r) {
            // A line break in a row can only be white space between JSON
            // tokens; a space keeps the record the same and one per line.
            std::string line = r.row;
            for (char& c : line) {
                if (c == '\n' || c == '\r') {
                    c = ' ';
                }
            }
            out << line << '\n';
        });
        out.flush();
        return 0;
    });
}
