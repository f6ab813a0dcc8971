// The level text format: a JSON array of level objects whose keys are the
// fields of GameLevel. Parsing is lenient about key order, unknown keys and
// missing keys (they keep their defaults) but strict about types and shape: a
// text with a value of the wrong type, a number outside 32 bits, broken JSON
// or a level the board cannot lay out (LevelCells::LayoutFault) is malformed
// as a whole and yields nothing, with one debug line. Writing puts
// every key of every level in declaration order.
// Thread-safe: each thread uses its own parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/GameLevel.h"

namespace LevelText {

// The levels of a level-set text, in document order.
std::optional<std::vector<GameLevel>> Parse(std::string_view text);

// As Parse, without asking whether the board can lay the levels out: for a
// validator that names each fault by its own rule.
std::optional<std::vector<GameLevel>> ReadRecords(std::string_view text);

// One level object on its own (as kept in a saved snapshot).
std::optional<GameLevel> ParseLevel(std::string_view text);

nlohmann::ordered_json ToJson(const GameLevel& level);

// A level-set text with one level per line.
std::string Write(const std::vector<GameLevel>& levels);

// One level object in one line.
std::string WriteLevel(const GameLevel& level);

}  // namespace LevelText
