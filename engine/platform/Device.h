// Stand-ins for what a phone tells an app about itself: the unique device
// identifier, the attribution service's install id, the device model and the
// application version. The desktop has neither, so each id is made once
// (random, 32 hex digits) and kept in DataFolder()/platform/<name>, which
// makes it last as long as the install, as on a phone.
//
//   const std::string device = engine::platform::DeviceUniqueIdentifier();
//   const std::string version = engine::platform::ApplicationVersion();
//
// An id file that cannot be read or written costs one debug line and a fresh
// id for this run. Values are cached in the game context. Main thread only.
#pragma once

#include <string>

namespace engine::platform {

inline constexpr const char* kApplicationVersion = "1.0.0";

const std::string& DeviceUniqueIdentifier();
const std::string& AttributionInstallId();
std::string DeviceModel();
inline std::string ApplicationVersion() {
    return kApplicationVersion;
}

}  // namespace engine::platform
