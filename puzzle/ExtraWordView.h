// What the level session asks of the extra-word collector on the play
// screen. The collector implements it and registers itself as the
// class-wide instance when created. Main thread only.
#pragma once

#include <string>

#include "engine/core/ClassInstance.h"
#include "puzzle/GameLevel.h"

class ExtraWordView : public engine::ClassInstance<ExtraWordView> {
public:
    // An accepted extra word of `level`: remember it and show it found.
    virtual void ProcessWorld(const GameLevel& level, const std::string& word) = 0;

protected:
    ExtraWordView() = default;
    ~ExtraWordView() = default;
};
