// The game's own built-in configuration records (its "Json/" resources),
// compiled in: what the server answers until the operator publishes its own.
#pragma once

#include <string_view>

namespace BuiltinRecords {

std::string_view AdsConfigure();
std::string_view AdUnits();
std::string_view Wheel();

}  // namespace BuiltinRecords
