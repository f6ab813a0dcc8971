// One interface string table: text key -> text. Keys are case-sensitive and
// sorted, so a table always writes and dumps the same way; lookups take any
// string-like key without building a std::string.
#pragma once

#include <map>
#include <string>

using StringTable = std::map<std::string, std::string, std::less<>>;
