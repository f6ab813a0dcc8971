/*
 * Looks after the two install ids and a short description of the machine. An id is sought first in
 * the game context's DeviceIds, then in its file, and is made from random bytes when neither has
 * one. Once found it stays in the context, so later calls there touch no disk.
 */
#include "engine/platform/Device.h"

#include <sys/random.h>
#include <sys/utsname.h>

#include <cstdint>
#include <optional>

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace engine::platform {

namespace {

constexpr std::size_t kIdBytes = 16;

struct DeviceIds {
    std::optional<std::string> device;
    std::optional<std::string> attribution;
};

std::string RandomHexId() {
    std::uint8_t bytes[kIdBytes] = {};
    std::size_t filled = 0;
    // getrandom may hand over fewer bytes than asked, so each round asks for the rest.
    while (filled < kIdBytes) {
        const ssize_t n = ::getrandom(bytes + filled, kIdBytes - filled, 0);
        if (n <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const std::uint8_t b : bytes) {
        // High half first: the byte 0x3c becomes "3c", so 16 bytes give 32 digits.
        id += {kHex[b >> 4], kHex[b & 0x0F]};
    }
    return id;
}

bool IsHexId(const std::string& text) {
    return text.size() == kIdBytes * 2 &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The id kept in the named file, made and written on first use.
std::string StoredId(const char* name) {
    const std::filesystem::path path = DataFolder() / "platform" / name;
    // Text of another length, or with capital digits, counts as no id and is replaced by a new
    // one.
    if (auto text = ReadTextFile(path); text && IsHexId(*text)) {
        return *text;
    }
    std::string id = RandomHexId();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    if (!ReplaceFileAtomically(path, id, &error)) {
        log::Debug("platform: {} not kept: {}", name, error);
    }
    return id;
}

// The member pointer picks which id to fill. The returned reference points into the context's
// DeviceIds and must not outlive it.
const std::string& Cached(std::optional<std::string> DeviceIds::*slot, const char* name) {
    std::optional<std::string>& id = Context::Current().Get<DeviceIds>().*slot;
    if (!id) {
        id = StoredId(name);
    }
    return *id;
}

}  // namespace

const std::string& DeviceUniqueIdentifier() {
    return Cached(&DeviceIds::device, "device_id");
}

const std::string& AttributionInstallId() {
    return Cached(&DeviceIds::attribution, "attribution_id");
}

std::string DeviceModel() {
    utsname system{};
    if (::uname(&system) != 0) {
        return "desktop";
    }
    return std::string("desktop ") + system.sysname + " " + system.machine;
}

}  // namespace engine::platform
