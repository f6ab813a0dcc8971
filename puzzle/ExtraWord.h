// The extra-word collector of the play screen. Only the entry the level
// session calls exists so far; the stored list, the flight into the jar and
// the payout come with the extra-words feature.
//
//   if (ExtraWord::instance) ExtraWord::instance->ProcessWorld(level, "teal");
//
// Registers itself as ExtraWord::instance. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "puzzle/GameLevel.h"

class ExtraWord : public engine::Component, public engine::ClassInstance<ExtraWord> {
public:
    ExtraWord() { RegisterInstance(this); }

    // The extra words found in the current level, in the order found.
    std::vector<std::string> extraWords;

    void ProcessWorld(const GameLevel& level, const std::string& word);
};
