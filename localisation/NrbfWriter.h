// Writes a string table in the layout .NET's binary formatter gives a
// Dictionary<string, string> with the default comparer, so a .NET or Mono
// program can read our tables back and our reader reads theirs.
//
//   std::vector<std::uint8_t> bytes = nrbf::WriteStringTable(table);
#pragma once

#include <cstdint>
#include <vector>

#include "localisation/StringTable.h"

namespace nrbf {

std::vector<std::uint8_t> WriteStringTable(const StringTable& table);

// The smallest prime not below `count` (at least 3): the bucket count the
// dictionary records, which its reader uses to size its buckets.
std::int32_t HashSizeFor(std::size_t count);

}  // namespace nrbf
