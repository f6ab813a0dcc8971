// Checks on what the operator publishes, so that nothing reaches the game
// that it would misread. The client removes every backslash from a
// delivered `content` and finds `data` by counting braces (inside strings
// too), and it reads the wheel table after deleting every space and every
// quote next to a brace; each check refuses a record that would not survive
// that, with the reason.
//
//   auto checked = Records::CheckLevelSet(fileText);
//   if (!checked.error.empty()) { /* refuse */ }
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Records {

struct Checked {
    std::string content;  // the normalised record to store, when error is empty
    std::string error;
};

// A level-set text as the game's level reader takes it, with at least one level.
Checked CheckLevelSet(std::string_view text);

// "ads": a JSON object (the ad configuration); "adsid": a JSON array of ad
// units with distinct `adsId`; "wheel": an object whose `data` lists prizes
// with distinct ids and at least one positive weight.
Checked CheckConfig(std::string_view kind, std::string_view text);

bool IsConfigKind(std::string_view kind);

// Seconds between paid draws from an ad configuration: its positive
// `prizeDrawDuration`, else 8 hours.
int64_t PrizeDrawWaitSeconds(std::string_view adsContent);

// The level-language indices the game sends.
bool IsLanguageIndex(int64_t language);

}  // namespace Records
