/*
 * Turns a resource name into a file under one of the root folders and reads it. Both loaders go
 * through Find, which checks the name, takes a copy of the roots and returns the first regular
 * file that matches. The asynchronous forms run the same loaders on a worker and hand the result
 * to the caller's queue, so a name without a file still reaches the callback, as nullopt. The root
 * list is the shared state, kept under a lock; while it is empty, the defaults are used.
 */
#include "engine/io/Resources.h"

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Threads.h"

#include <array>
#include <cstdlib>
#include <mutex>

namespace engine::resources {

namespace {

constexpr std::array<std::string_view, 4> kExtensions{"", ".json", ".txt", ".bytes"};
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Where the program's files are: kept by Reset. Workers read them.
struct CurrentRoots {
    std::mutex lock;
    std::vector<std::filesystem::path> roots;
};

CurrentRoots& Current() {
    return Context::Current().Get<CurrentRoots>(Context::Lifetime::Program);
}

// The folders beside the running program's bin/: in an installed tree
// PREFIX/share/wordgame, in a build tree the build folder itself (content/
// made by the build, resources/ a link to the sources).
std::vector<std::filesystem::path> RootsBesideProgram() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two steps up: /opt/game/bin/app gives /opt/game. If the link cannot be read, the path is
    // empty and the folders below become relative to the working directory.
    const std::filesystem::path prefix = program.parent_path().parent_path();
    const std::filesystem::path installed = prefix / "share" / "wordgame";
    const std::filesystem::path base =
        std::filesystem::is_directory(installed / "resources", ec) ? installed : prefix;
    if (!std::filesystem::is_directory(base / "resources", ec)) {
        log::Error("no resources beside {}: looked in {} and {}", program.string(),
                   installed.string(), prefix.string());
    }
    return {base / "content", base / "resources"};
}

std::vector<std::filesystem::path> DefaultRoots() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("WORDGAME_RESOURCES"); env != nullptr && *env != '\0') {
        std::vector<std::filesystem::path> roots;
        std::string_view rest(env);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Without a colon left, substr takes the whole rest. Empty parts are skipped: "a::b"
            // gives a and b, while ":" gives no roots at all, with no fallback to the pair beside
            // the program.
            const std::string_view part = rest.substr(0, colon);
            if (!part.empty()) {
                roots.emplace_back(part);
            }
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
        return roots;
    }
    // Worked out once, so repeated lookups neither probe the disk again nor repeat the error line.
    static const std::vector<std::filesystem::path> beside = RootsBesideProgram();
    return beside;
}

// A name is relative and stays inside its root.
bool IsSafeName(std::string_view name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Runs load on a worker, then moves its result into an action on queue, so done runs wherever the
// queue's actions are run. The queue is captured by reference; the lambdas are mutable so that
// they can move their captures out.
template <class Result, class Load>
void LoadAsync(std::string name, ActionQueue& queue, std::function<void(Result)> done, Load load) {
    StartWorkerThread([name = std::move(name), &queue, done = std::move(done), load]() mutable {
        Result result = load(name);
        queue.Enqueue([done = std::move(done), result = std::move(result)]() mutable {
            done(std::move(result));
        });
    });
}

}  // namespace

std::vector<std::filesystem::path> Roots() {
    CurrentRoots& current = Current();
    std::lock_guard lock(current.lock);
    // Returns a copy made under the lock, so a lookup in progress keeps its list when SetRoots
    // replaces the roots.
    return current.roots.empty() ? DefaultRoots() : current.roots;
}

void SetRoots(std::vector<std::filesystem::path> roots) {
    CurrentRoots& current = Current();
    std::lock_guard lock(current.lock);
    current.roots = std::move(roots);
}

std::optional<std::filesystem::path> Find(std::string_view name) {
    if (!IsSafeName(name)) {
        log::Debug("resource name refused: {}", name);
        return std::nullopt;
    }
    // The root is the outer loop, so with the default roots content/A.txt wins over
    // resources/A.json.
    for (const auto& root : Roots()) {
        for (const std::string_view extension : kExtensions) {
            std::filesystem::path candidate = root / name;
            // Appends to the file name without a separator and keeps any extension already there:
            // "en.bytes" becomes "en.bytes.json".
            candidate += extension;
            std::error_code ec;
            // A folder with the same name does not match, and a file system error counts as not
            // found, so the search goes on.
            if (std::filesystem::is_regular_file(candidate, ec)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view name) {
    const auto path = Find(name);
    auto text = path ? ReadTextFile(*path) : std::nullopt;
    // Editors on some systems start UTF-8 files with a byte-order mark that
    // text parsers reject.
    if (text && text->starts_with(kUtf8Bom)) {
        text->erase(0, kUtf8Bom.size());
    }
    return text;
}

std::optional<Bytes> LoadBytes(std::string_view name) {
    const auto path = Find(name);
    return path ? ReadBinaryFile(*path) : std::nullopt;
}

void LoadTextAsync(std::string name, ActionQueue& queue,
                   std::function<void(std::optional<std::string>)> done) {
    LoadAsync(std::move(name), queue, std::move(done),
              [](const std::string& n) { return LoadText(n); });
}

void LoadBytesAsync(std::string name, ActionQueue& queue,
                    std::function<void(std::optional<Bytes>)> done) {
    LoadAsync(std::move(name), queue, std::move(done),
              [](const std::string& n) { return LoadBytes(n); });
}

}  // namespace engine::resources
