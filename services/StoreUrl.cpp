/*
 * Reads the store address afresh on each call, returning the setting unchanged when UrlOpener
 * accepts it; an empty setting counts as unset and logs nothing.
 */
#include "services/StoreUrl.h"

#include <cstdlib>

#include "engine/io/Log.h"
#include "engine/platform/UrlOpener.h"

namespace StoreUrl {

std::string Get() {
    const char* value = std::getenv(kSetting);
    if (value == nullptr || *value == '\0') {
        return kDefault;
    }
    if (!engine::platform::UrlOpener::IsOpenable(value)) {
        engine::log::Debug("{} is not an http(s) address; the built-in store page is used",
                           kSetting);
        return kDefault;
    }
    return value;
}

}  // namespace StoreUrl
