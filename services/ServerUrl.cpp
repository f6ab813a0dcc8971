/*
 * Keeps the base address in the process environment, where Set and Get apply the same
 * IsHttpAddress test and Get alone adds the closing slash.
 */
#include "services/ServerUrl.h"

#include <cstdlib>

#include "engine/io/Log.h"

namespace ServerUrl {
namespace {

bool IsHttpAddress(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string Get() {
    const char* value = std::getenv(kSetting);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::string url = value;
    if (!IsHttpAddress(url)) {
        engine::log::Debug("{} is not an http(s) address; no server requests", kSetting);
        return {};
    }
    if (url.back() != '/') {
        url.push_back('/');
    }
    return url;
}

bool Set(std::string_view url) {
    if (!IsHttpAddress(url)) {
        return false;
    }
    // Copied because a view need not end in a null; the 1 replaces an earlier value.
    return ::setenv(kSetting, std::string(url).c_str(), 1) == 0;
}

}  // namespace ServerUrl
