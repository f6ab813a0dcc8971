// The persistent data folder and whole-file reads and writes.
//
//   engine::SetDataFolder(options.dataDir);   // --data-dir, else XDG data home
//   engine::ReplaceFileAtomically(engine::DataFolder() / "cache.txt", text);
//
// The data folder is $XDG_DATA_HOME/wordgame, else ~/.local/share/wordgame,
// unless set; it is created (mode 0700) on first use. ReplaceFileAtomically
// leaves either the old file or the new one after a crash, never half of one.
// SetAside renames a damaged file to a free name ending ".corrupt-<UTC time>"
// beside it, kept for inspection, so that the next read finds it absent.
// Set the folder on the main thread at start-up; the file functions may be
// called from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The data folder, created if missing. When it cannot be created an error is
// logged and the path is returned all the same (writes then fail).
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);
// The default folder from the environment, without creating it.
std::filesystem::path DefaultDataFolder();

std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
std::optional<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path);

// Writes bytes to a temporary file beside path (mode 0600), syncs it, renames
// it over path and syncs the folder. On failure path is untouched, the
// temporary file is removed and, when error is given, it receives the reason.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error = nullptr);

// A name beside path, free for path and its "-wal" companion:
// path + ".corrupt-20270102T183000Z", with "-1", "-2", ... when taken.
std::string AsideName(const std::filesystem::path& path);

// Moves a damaged file aside (see above) with one error line naming it, what
// it holds (`what`) and why it was rejected; false, with an error line, when
// it could not be moved.
bool SetAside(const std::filesystem::path& path, std::string_view what, std::string_view why);

}  // namespace engine
