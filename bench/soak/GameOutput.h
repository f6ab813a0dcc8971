// The player bot's lines in the game's standard output, as the soak driver
// reads them after a round: the start line (what the game shows before the
// first swipe) and the levels reported solved. A line the bot writes that
// does not read is kept in `unreadable`, so that the driver can fail on it
// rather than pass over it.
//
//   const GameOutput output = GameOutput::Read(GameOutput::CompleteLines(text));
//   if (output.start) { ... output.start->coins ... }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameOutput {
    struct Start {
        int coins = 0, flowers = 0, fingers = 0, current = 0, max = 0, number = 0;
        std::string extras;
        std::string shown;
    };

    std::optional<Start> start;
    std::vector<int> solved;
    std::vector<std::string> unreadable;

    // The lines that end in a newline: a killed game may leave half a line.
    static std::vector<std::string> CompleteLines(std::string_view text);
    static GameOutput Read(const std::vector<std::string>& lines);
};
