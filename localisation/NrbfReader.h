// Reads a string table from the binary serialisation format of .NET
// remoting, as .NET and Mono write a generic dictionary of string keys and
// string values. Anything else, or any malformed stream, is an error with a
// short English reason; the reader never allocates more than a small multiple
// of the input size and never recurses without bound. The dictionary's
// comparer is skipped, so keys are case-sensitive whatever it was; a null
// value reads as empty text.
//
//   nrbf::ReadResult result = nrbf::ReadStringTable(bytes);
//   if (!result.error.empty()) spdlog::debug("bad table: {}", result.error);
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "localisation/StringTable.h"

namespace nrbf {

struct ReadResult {
    StringTable table;
    std::string error;  // empty on success
};

ReadResult ReadStringTable(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
