/*
 * Copies the text piece by piece up to each opening brace; MarkAt decides whether a mark starts
 * there, and FormatText then adds the argument or the brace itself.
 */
#include "engine/io/TextFormat.h"

#include <optional>

namespace engine {

namespace {

// Argument index of a "{n}" mark starting at `at`, and the mark's length.
std::optional<std::pair<std::size_t, std::size_t>> MarkAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    std::size_t index = 0;
    // Takes nine digits at most, so index cannot overflow; a tenth stands where '}' must be and
    // the mark is refused.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at <= 9) {
        index = index * 10 + static_cast<std::size_t>(text[end] - '0');
        ++end;
    }
    if (end == at + 1 || end >= text.size() || text[end] != '}') {
        return std::nullopt;
    }
    // For "{12}" at offset 0, end is 3, which gives index 12 and length 4.
    return std::pair{index, end + 1 - at};
}

}  // namespace

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t brace = text.find('{', at);
        // With no brace left the count is huge, and substr cuts it to the rest.
        out.append(text.substr(at, brace - at));
        if (brace == std::string_view::npos) {
            break;
        }
        const auto mark = MarkAt(text, brace);
        if (mark && mark->first < args.size()) {
            out.append(*(args.begin() + mark->first));
            at = brace + mark->second;
        } else {
            out.push_back('{');
            at = brace + 1;
        }
    }
    return out;
}

}  // namespace engine
