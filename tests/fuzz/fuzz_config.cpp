// Configuration records from arbitrary text: reading never throws or crashes,
// and a wheel table that reads survives being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/AdsConfigure.h"
#include "services/AdsIdItemConfigure.h"
#include "services/TurnableConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)AdsConfigure::FromJsonText(text);
    (void)AdsIdItemConfigure::ListFromJsonText(text);
    if (const auto table = TurnableConfig::FromJsonText(text)) {
        if (TurnableConfig::FromJsonText(table->ToJsonText()) != table) {
            std::abort();
        }
    }
    return 0;
}
