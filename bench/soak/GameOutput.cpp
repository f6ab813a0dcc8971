/*
 * Turns the bot's captured text into a GameOutput in two steps: cutting it into finished lines,
 * then sorting each line by its prefix and matching it whole against a regular expression. Lines
 * with neither prefix are ignored. A line that has a prefix but fails its pattern or a number
 * check goes to the unreadable list.
 */
#include "bench/soak/GameOutput.h"

#include <array>
#include <charconv>
#include <regex>

namespace {

constexpr std::string_view kStartPrefix = "autoplay start:";
constexpr std::string_view kLevelPrefix = "autoplay level ";

std::optional<int> Number(const std::ssub_match& text) {
    int value = 0;
    // The groups passed in match at least one digit, so text.first can be dereferenced to get the
    // raw pointers from_chars needs.
    const char* begin = &*text.first;
    const char* end = begin + text.length();
    const auto [at, error] = std::from_chars(begin, end, value);
    // A number too large for int, such as 2147483648, sets error, and the caller then rejects the
    // whole line.
    if (error != std::errc{} || at != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<GameOutput::Start> ReadStart(const std::string& line) {
    static const std::regex form(
        R"(autoplay start: items coins=(-?\d+) flowers=(-?\d+) fingers=(-?\d+); level current=(\d+) max=(\d+) daily=0 number=(\d+); extras=([^;]*); shown=(.*))");
    std::smatch m;
    if (!std::regex_match(line, m, form)) {
        return std::nullopt;
    }
    GameOutput::Start start;
    // The targets follow the order of the pattern's groups. m[0] is the whole match, so target 0
    // takes group 1 and target 5 takes group 6.
    const std::array<int*, 6> fields = {&start.coins,   &start.flowers, &start.fingers,
                                        &start.current, &start.max,     &start.number};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto value = Number(m[i + 1]);
        if (!value) {
            return std::nullopt;
        }
        *fields[i] = *value;
    }
    start.extras = m[7];
    start.shown = m[8];
    return start;
}

// The level of a "solved" line, zero for "stuck", nothing when it does not read.
std::optional<int> ReadLevel(const std::string& line) {
    static const std::regex form(R"(autoplay level (\d+) (solved|stuck): .*)");
    std::smatch m;
    if (!std::regex_match(line, m, form)) {
        return std::nullopt;
    }
    const auto level = Number(m[1]);
    // Level 0 is refused because a zero result already means "stuck".
    if (!level || *level < 1) {
        return std::nullopt;
    }
    return m[2] == "solved" ? *level : 0;
}

}  // namespace

std::vector<std::string> GameOutput::CompleteLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

GameOutput GameOutput::Read(const std::vector<std::string>& lines) {
    GameOutput output;
    for (const std::string& line : lines) {
        if (line.starts_with(kStartPrefix)) {
            auto start = ReadStart(line);
            // A second start line counts as unreadable even when it parses, and the first one
            // stays in place.
            if (!start || output.start) {
                output.unreadable.push_back(line);
            } else {
                output.start = std::move(start);
            }
        } else if (line.starts_with(kLevelPrefix)) {
            const auto level = ReadLevel(line);
            if (!level) {
                output.unreadable.push_back(line);
            } else if (*level > 0) {
                output.solved.push_back(*level);
            }
        }
    }
    return output;
}
