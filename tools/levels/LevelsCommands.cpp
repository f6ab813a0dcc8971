// wordtool levels generate | validate | stats
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "puzzle/LevelText.h"
#include "tools/Commands.h"
#include "tools/levels/Generator.h"
#include "tools/levels/Show.h"
#include "tools/levels/Stats.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

namespace wordtool {
namespace {

using namespace levels;
namespace fs = std::filesystem;

// Filled in by the parser, then adjusted by RunGenerate before the generator sees its options.
struct GenerateArgs {
    std::string language;
    LexiconSources sources;
    std::string out;
    GenerateOptions options;
    // Wins over a given --daily-from, because RunGenerate clears that date when this is set.
    bool noDaily = false;
    bool quiet = false;
};

// Serves both validate and stats. Each command registers only its own options, so the other's
// fields keep their defaults.
struct CheckArgs {
    std::vector<std::string> files;
    std::string language;
    std::string blocklist;
    std::string checked;
    bool byStage = false;
    // Positions in the file counted from 1, applied to each file in turn.
    std::vector<int32_t> show;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Reads in binary so the bytes arrive unchanged. Nothing means the file could not be opened; an
// empty file gives an empty string.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Written aside and renamed, so a reader never sees half a set.
bool WriteAtomically(const fs::path& path, const std::string& text) {
    // The temporary file sits beside the target, so the rename stays within one folder and does
    // not have to copy across file systems.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for an
        // open file. The flush comes before the test because a full disk may only show up once
        // buffered text is written out.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            return false;
        }
    }
    // With an error code the rename reports failure through the return value instead of throwing;
    // an existing target is replaced.
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

// The reference points into the static table behind AllLanguages, so callers may keep its address
// for the whole run. The name must match exactly, including case.
const Language& RequireLanguage(const std::string& name) {
    const Language* language = FindLanguage(name);
    if (!language) {
        throw CLI::ValidationError("--language", "unknown language " + name);
    }
    return *language;
}

// Takes its arguments by non-const reference because the job count, the daily range and the
// progress flag are settled here.
void RunGenerate(GenerateArgs& args) {
    const Language& language = RequireLanguage(args.language);
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    auto lexicon = Lexicon::Load(language, args.sources, error);
    if (!lexicon) {
        // CLI::RuntimeError carries only the exit code, so the reason has to be printed before it
        // is thrown.
        std::fprintf(stderr, "%s\n", error.c_str());
        throw CLI::RuntimeError(1);
    }
    const double loadSeconds = Seconds(start);
    // Zero or less asks for all cores. hardware_concurrency may return 0 when the count is
    // unknown, hence the floor of one worker.
    if (args.options.jobs <= 0) {
        args.options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    // An empty first date is how the generator is told to make no daily set; dailyTo can keep its
    // value.
    if (args.noDaily) {
        args.options.dailyFrom.clear();
    }
    args.options.progress = !args.quiet;
    // Both sets are complete in memory before the output folder is touched, so a failed generation
    // leaves earlier files as they were.
    auto sets = GenerateLevels(*lexicon, args.options, error);
    if (!sets) {
        std::fprintf(stderr, "%s\n", error.c_str());
        throw CLI::RuntimeError(1);
    }
    fs::create_directories(args.out);
    bool written =
        WriteAtomically(fs::path(args.out) / language.regularFile, LevelText::Write(sets->regular));
    // With --no-daily an existing daily file is left alone rather than overwritten with an empty
    // set. After a failed regular write the daily one is not attempted.
    if (!args.noDaily) {
        written = written && WriteAtomically(fs::path(args.out) / language.dailyFile,
                                             LevelText::Write(sets->daily));
    }
    if (!written) {
        std::fprintf(stderr, "cannot write the level sets to %s\n", args.out.c_str());
        throw CLI::RuntimeError(1);
    }
    std::printf(
        "%s: %zu regular and %zu daily levels from %zu answers and %zu words in %.1f s "
        "(word lists %.1f s)\n",
        language.name.c_str(), sets->regular.size(), sets->daily.size(), lexicon->Answers().size(),
        lexicon->WordCount(), Seconds(start), loadSeconds);
}

// The normalised words of a list file, for the blocklist and the second list.
std::set<std::u32string> ReadNormalised(const std::string& option, const std::string& path,
                                        const Language* language) {
    // The option name is passed in only so that the error points at the argument whose file could
    // not be read.
    auto words = ReadWordFile(path);
    if (!words) {
        throw CLI::ValidationError(option, "cannot read " + path);
    }
    std::set<std::u32string> out;
    for (const auto& word : *words) {
        // Entries that do not decode, or that the language cannot spell, are skipped without a
        // message, and duplicates merge in the set. "Don't" is dropped for English because of its
        // apostrophe, but kept as "don't" when no language is given.
        if (auto decoded = Decode(word)) {
            auto normal =
                language ? language->Normalise(*decoded) : std::optional(ToLower(*decoded));
            if (normal) {
                out.insert(*normal);
            }
        }
    }
    return out;
}

ValidateOptions MakeValidateOptions(const CheckArgs& args) {
    ValidateOptions options;
    options.variety = true;
    if (!args.language.empty()) {
        // Has to be settled before the lists below are read, since they are normalised with this
        // language to match the spelling of the levels.
        options.language = &RequireLanguage(args.language);
    }
    if (!args.blocklist.empty()) {
        options.blocklist = ReadNormalised("--blocklist", args.blocklist, options.language);
    }
    if (!args.checked.empty()) {
        // Stays unset without --checked, which PrintReport tests. A list that yields no words
        // still counts as given.
        options.confirmed = ReadNormalised("--checked", args.checked, options.language);
    }
    return options;
}

std::string Percent(const WordShare& share) {
    // Large enough for two 19-digit counts: 9 + 19 + 4 + 19 + 1 = 52 characters and the
    // terminator. A share of 0.875 prints as "87.5 % (7 of 8)".
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %% (%lld of %lld)", 100.0 * share.Share(),
                  static_cast<long long>(share.confirmed), static_cast<long long>(share.words));
    return text;
}

// Zero stands for no such pair within the reporting distance, not for a distance of zero; 12 gives
// "12 levels apart".
std::string Distance(int32_t closest) {
    return closest == 0 ? "none within " + std::to_string(kReportDistance)
                        : std::to_string(closest) + " levels apart";
}

void PrintReport(const std::string& file, const ValidateOptions& options, const SetReport& report) {
    if (options.confirmed) {
        std::printf("%s: in the second list: answers %s, extras %s\n", file.c_str(),
                    Percent(report.answers).c_str(), Percent(report.extras).c_str());
    }
    std::printf("%s: first five-letter wheel: level %d; same letters: %s; half the answers: %s\n",
                file.c_str(), report.firstFiveLetters, Distance(report.closestSameLetters).c_str(),
                Distance(report.closestSameAnswers).c_str());
}

// Goes through all files before failing, so one run reports on each of them; the exit code is 1 if
// at least one was unreadable or had problems.
void RunValidate(const CheckArgs& args) {
    // Built once ahead of the loop, so an unknown language or unreadable list ends the run before
    // a level file is opened.
    const ValidateOptions options = MakeValidateOptions(args);
    // Limit per file: 45 problems print 40 lines and then "5 more problems".
    constexpr size_t kShown = 40;
    bool failed = false;
    for (const auto& file : args.files) {
        const auto text = ReadText(file);
        if (!text) {
            std::printf("%s: cannot be read\n", file.c_str());
            failed = true;
            continue;
        }
        SetReport report;
        const auto issues = ValidateLevelSet(*text, options, &report);
        for (size_t i = 0; i < issues.size() && i < kShown; ++i) {
            std::printf("%s: level %d: %s: %s\n", file.c_str(), issues[i].level,
                        issues[i].rule.c_str(), issues[i].message.c_str());
        }
        if (issues.size() > kShown) {
            std::printf("%s: %zu more problems\n", file.c_str(), issues.size() - kShown);
        }
        if (issues.empty()) {
            // Parsed again only to count the levels for the message.
            const auto levels = LevelText::Parse(*text);
            std::printf("%s: valid, %zu levels\n", file.c_str(), levels ? levels->size() : 0);
        }
        // Printed for sets with problems too, not just for valid ones.
        PrintReport(file, options, report);
        failed |= !issues.empty();
    }
    if (failed) {
        throw CLI::RuntimeError(1);
    }
}

// Unlike validate, stops at the first file that cannot be read or parsed; figures for the files
// before it are already printed.
void RunStats(const CheckArgs& args) {
    for (const auto& file : args.files) {
        const auto text = ReadText(file);
        const auto levels = text ? LevelText::Parse(*text) : std::nullopt;
        if (!levels) {
            std::fprintf(stderr, "%s: not a level set\n", file.c_str());
            throw CLI::RuntimeError(1);
        }
        std::printf("%s\n%s\n", file.c_str(),
                    FormatFigures(Measure(*levels), args.byStage).c_str());
        for (int32_t number : args.show) {
            // Positions outside the set are skipped silently. With 1500 levels, 1 draws the first
            // element and 1500 the last, while 0 and 1501 draw nothing.
            if (number >= 1 && number <= static_cast<int32_t>(levels->size())) {
                std::printf("%s\n", DrawLevel((*levels)[static_cast<size_t>(number - 1)]).c_str());
            }
        }
    }
}

void AddGenerate(CLI::App& levels) {
    // The options below bind to fields of this object and are written during parsing, after this
    // function has returned. The callback's copy of the pointer keeps it alive until then.
    auto args = std::make_shared<GenerateArgs>();
    // Replaces the struct's default of one worker, so that leaving out --jobs means all cores.
    args->options.jobs = 0;
    auto* cmd = levels.add_subcommand("generate", "Make the regular and daily sets of a language");
    cmd->add_option("--language", args->language,
                    "English, German, French, Denmark, Sweden, "
                    "Norway or Finland")
        ->required();
    cmd->add_option("--words", args->sources.words, "full word lists: extras")->required();
    cmd->add_option("--common", args->sources.common, "frequency-ordered lists: answers")
        ->required();
    cmd->add_option("--require", args->sources.require,
                    "lists one of which every answer must also be in");
    cmd->add_option("--extra-require", args->sources.extraRequire,
                    "lists one of which every word, extras included, must be in");
    cmd->add_option("--checked", args->sources.checked,
                    "a second, independent list (spell-checked words) every word must be in");
    cmd->add_option("--exclude", args->sources.exclude,
                    "lists of words never used (another language's)");
    cmd->add_option("--names", args->sources.names, "names, never used");
    cmd->add_option("--name-case", args->sources.nameCase,
                    "lists whose capitalised-only entries are names");
    cmd->add_option("--blocklist", args->sources.blocklist, "words never used");
    cmd->add_option("--out", args->out, "output folder")->required();
    cmd->add_option("--levels", args->options.regularLevels, "regular levels (at least)");
    cmd->add_option("--daily-from", args->options.dailyFrom, "first daily date");
    cmd->add_option("--daily-to", args->options.dailyTo, "last daily date");
    cmd->add_flag("--no-daily", args->noDaily, "no daily set");
    cmd->add_option("--seed", args->options.seed, "seed: the same seed gives the same sets");
    cmd->add_option("--jobs", args->options.jobs, "worker threads (default: all cores)");
    cmd->add_flag("--quiet", args->quiet, "no progress bar");
    cmd->callback([args] { RunGenerate(*args); });
}

// Registers one subcommand over CheckArgs; the flag picks both its options and its callback, so
// stats rejects --blocklist and validate rejects --show.
void AddCheck(CLI::App& levels, const char* name, const char* help, bool validate) {
    auto args = std::make_shared<CheckArgs>();
    auto* cmd = levels.add_subcommand(name, help);
    cmd->add_option("files", args->files, "level-set files")->required();
    if (validate) {
        cmd->add_option("--language", args->language, "adds the letter checks of the language");
        cmd->add_option("--blocklist", args->blocklist, "a file of words no level may use");
        cmd->add_option("--checked", args->checked,
                        "a second word list: reports the share of words found there");
        cmd->callback([args] { RunValidate(*args); });
    } else {
        cmd->add_flag("--by-stage", args->byStage, "one line per stage");
        cmd->add_option("--show", args->show, "draw these levels (by position) as text");
        cmd->callback([args] { RunStats(*args); });
    }
}

}  // namespace

// Exactly one subcommand must follow "levels"; the parser reports an error otherwise. The work
// itself runs from the callbacks during parsing, not here.
void RegisterLevelsCommands(CLI::App& app) {
    auto* levels = app.add_subcommand("levels", "Generate, validate and summarise level sets")
                       ->require_subcommand(1);
    AddGenerate(*levels);
    AddCheck(*levels, "validate", "Check level sets against every rule of the format", true);
    AddCheck(*levels, "stats", "Answers, crossings and extras per level, by stage", false);
}

}  // namespace wordtool
