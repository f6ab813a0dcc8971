// wordtool strings: the authoring path of the interface string tables.
//   dump FILE                       prints a table as a JSON object
//   build SOURCE.json OUT [--like EN.json]
//                                   writes a table; with --like, fails when
//                                   the source lacks a key the other has
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/io/Files.h"
#include "localisation/NrbfReader.h"
#include "localisation/NrbfWriter.h"
#include "tools/Commands.h"

namespace wordtool {
namespace {

// Filled by the command line and shared by both subcommands: dump reads file, build reads the
// other three. An empty like means that no reference was given.
struct StringsOptions {
    std::string file;
    std::string source;
    std::string output;
    std::string like;
};

// Throws instead of calling exit. The subcommands run inside CLI11's parsing, so CLI11_PARSE in
// main catches the error and turns it into exit code 1. As it does not return, callers can use a
// checked value right after it.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "wordtool strings: " << message << '\n';
    throw CLI::RuntimeError(1);
}

// A source is one JSON object of text keys to texts. Duplicate keys are
// refused: the JSON library would silently keep the last one.
StringTable LoadSource(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Fail("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> seen;
    std::string duplicate;
    // Sees each key while parsing, before a repeat is merged away. Depth 1 means the keys of the
    // outermost object; deeper ones do not matter, as nested values are refused below. Only the
    // first repeat is kept for the message.
    auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key &&
            !seen.insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        // Returning true keeps the element in the parsed result.
        return true;
    };
    nlohmann::json source;
    try {
        source = nlohmann::json::parse(text.str(), watch);
    } catch (const nlohmann::json::exception& error) {
        Fail(path + ": " + error.what());
    }
    if (!duplicate.empty()) {
        Fail(path + ": duplicate key \"" + duplicate + "\"");
    }
    if (!source.is_object()) {
        Fail(path + ": not a JSON object");
    }
    StringTable table;
    for (const auto& [key, value] : source.items()) {
        // Checked first so that get does not throw on a number, null or nested value.
        if (!value.is_string()) {
            Fail(path + ": value of \"" + key + "\" is not a string");
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

void Dump(const StringsOptions& options) {
    auto bytes = engine::ReadBinaryFile(options.file);
    if (!bytes) {
        Fail("cannot read " + options.file);
    }
    nrbf::ReadResult result = nrbf::ReadStringTable(*bytes);
    if (!result.error.empty()) {
        Fail(options.file + ": " + result.error);
    }
    // The ordered variant keeps insertion order, so the output follows the order of the table.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : result.table) {
        out[key] = value;
    }
    std::cout << out.dump(2) << '\n';
}

// Loads and checks everything before it touches the output, so a bad source or a missing key
// leaves an existing table as it was.
void Build(const StringsOptions& options) {
    StringTable table = LoadSource(options.source);
    if (!options.like.empty()) {
        // All missing keys are gathered so that one run names them all. Keys that only the source
        // has are not reported.
        std::string missing;
        for (const auto& entry : LoadSource(options.like)) {
            if (!table.contains(entry.first)) {
                missing += missing.empty() ? "" : ", ";
                missing += "\"" + entry.first + "\"";
            }
        }
        if (!missing.empty()) {
            Fail(options.source + " lacks keys of " + options.like + ": " + missing);
        }
    }
    std::vector<std::uint8_t> bytes = nrbf::WriteStringTable(table);
    std::filesystem::path output(options.output);
    // The overload with an error code does not throw; a directory that could not be made is left
    // for the write below to report.
    std::error_code ignored;
    if (output.has_parent_path()) {
        std::filesystem::create_directories(output.parent_path(), ignored);
    }
    std::string error;
    if (!engine::ReplaceFileAtomically(
            output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error)) {
        Fail("cannot write " + options.output + ": " + error);
    }
}

}  // namespace

// Registers the subcommands; the work happens later, when the callbacks run during parsing.
void RegisterStringsCommands(CLI::App& app) {
    // The options are bound to these fields by reference and are filled after this function has
    // returned. The callbacks hold copies of the shared pointer, which keeps the fields alive
    // until then.
    auto options = std::make_shared<StringsOptions>();
    CLI::App* strings = app.add_subcommand("strings", "Dump and build string tables");
    strings->require_subcommand(1);

    CLI::App* dump = strings->add_subcommand("dump", "Print a table as a JSON object");
    dump->add_option("FILE", options->file, "Table file (.bytes)")->required();
    dump->callback([options] { Dump(*options); });

    CLI::App* build = strings->add_subcommand("build", "Write a table from a JSON source");
    build->add_option("SOURCE", options->source, "JSON object of keys to texts")->required();
    build->add_option("OUT", options->output, "Table file to write (.bytes)")->required();
    build->add_option("--like", options->like,
                      "Reference source whose every key the source must have");
    build->callback([options] { Build(*options); });
}

}  // namespace wordtool
