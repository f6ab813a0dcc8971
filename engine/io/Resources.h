// Packaged resources by name ("Json/Dictionary", "Language/en.bytes"), looked
// up in a list of root folders: first the generated content, then the
// hand-made resources/ folder, both found beside the program's bin/ folder
// (PREFIX/share/wordgame/ when installed, the build folder in a build tree).
//
//   std::optional<std::string> text = engine::resources::LoadText("Json/Dictionary");
//   engine::resources::LoadTextAsync("Json/Dictionary", queue, [](auto text) { ... });
//
// A name is tried as given and then with ".json", ".txt" and ".bytes"
// appended, in each root in order. Names that climb out of a root ("..") or
// are absolute are refused. The roots come from the environment variable
// WORDGAME_RESOURCES (folders separated by ':') when set, else the pair beside
// the program; SetRoots overrides both (tests). Loads may run on any thread; set the
// roots on the main thread before loading.
#pragma once

#include "engine/io/ActionQueue.h"
#include "engine/io/Crypto.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::resources {

std::vector<std::filesystem::path> Roots();
// An empty list goes back to the default roots.
void SetRoots(std::vector<std::filesystem::path> roots);

// The file a name resolves to; nullopt when no root has it.
std::optional<std::filesystem::path> Find(std::string_view name);

// The text without a leading UTF-8 byte-order mark; bytes are left as stored.
std::optional<std::string> LoadText(std::string_view name);
std::optional<Bytes> LoadBytes(std::string_view name);

// Reads on a worker thread and enqueues done(result) on queue, which must
// outlive the load.
void LoadTextAsync(std::string name, ActionQueue& queue,
                   std::function<void(std::optional<std::string>)> done);
void LoadBytesAsync(std::string name, ActionQueue& queue,
                    std::function<void(std::optional<Bytes>)> done);

}  // namespace engine::resources
