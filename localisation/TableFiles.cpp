/*
 * Moves whole tables between memory and disk as raw bytes, without looking at their format.
 * Reading reports failure as no value, writing as a text.
 */
#include "localisation/TableFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::vector<std::uint8_t>> ReadTableFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Stream buffer iterators copy every byte, white space included. An empty file gives an empty
    // vector, not a missing one.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::string WriteTableFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            return "cannot create " + path.parent_path().string() + ": " + error.message();
        }
    }
    // Adding to the full name keeps the temporary file in the target's folder, so the rename does
    // not cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // A failed open also shows up here, since writing to a failed stream leaves it failed.
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot replace " + path.string();
    }
    return {};
}
