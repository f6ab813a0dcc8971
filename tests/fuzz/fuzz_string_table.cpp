// The string-table reader on arbitrary bytes: it must fail cleanly, and a
// table it accepts must survive our writer and reader unchanged.
#include <cstddef>
#include <cstdint>

#include "localisation/NrbfReader.h"
#include "localisation/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReadResult first = nrbf::ReadStringTable({data, size});
    if (!first.error.empty()) {
        return 0;
    }
    nrbf::ReadResult again = nrbf::ReadStringTable(nrbf::WriteStringTable(first.table));
    if (!again.error.empty() || again.table != first.table) {
        __builtin_trap();
    }
    return 0;
}
