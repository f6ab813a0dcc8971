// File access for string tables: whole-file reads, and writes that replace
// the target atomically (temporary file, flush, rename) so a crash leaves the
// old table or the new one, never half of one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadTableFile(const std::filesystem::path& path);

// Creates missing folders; returns an English reason on failure, empty on success.
std::string WriteTableFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
