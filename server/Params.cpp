#include "server/Params.h"

#include <charconv>

namespace {

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Params::Fail(std::string message) {
    if (m_error.empty()) {
        m_error = std::move(message);
    }
}

const std::string* Params::Find(std::string_view name, bool required) {
    const auto it = m_fields.find(name);
    if (it == m_fields.end() || it->second.empty()) {
        if (required) {
            Fail("missing parameter: " + std::string(name));
        }
        return nullptr;
    }
    return &it->second;
}

std::string Params::OptionalText(std::string_view name, std::size_t maxChars) {
    const std::string* value = Find(name, false);
    if (!value || !m_error.empty()) {
        return {};
    }
    if (FormCodec::CharCount(*value) > maxChars || HasControlCharacter(*value)) {
        Fail("invalid parameter: " + std::string(name));
        return {};
    }
    return *value;
}

std::string Params::Text(std::string_view name, std::size_t maxChars) {
    if (!Find(name, true)) {
        return {};
    }
    return OptionalText(name, maxChars);
}

int64_t Params::Int(std::string_view name, int64_t min, int64_t max) {
    const std::string* value = Find(name, true);
    if (!value || !m_error.empty()) {
        return min;
    }
    int64_t n = 0;
    const char* end = value->data() + value->size();
    const auto [ptr, ec] = std::from_chars(value->data(), end, n);
    if (ec != std::errc() || ptr != end || n < min || n > max) {
        Fail("invalid parameter: " + std::string(name));
        return min;
    }
    return n;
}
