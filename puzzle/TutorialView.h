// What the level session and its hint flow ask of the tutorial on the play
// screen. The tutorial implements it and registers itself as the class-wide
// instance when created; without one, messages go nowhere and there are no
// free hints. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/ClassInstance.h"
#include "puzzle/TutorialRules.h"

class TutorialView : public engine::ClassInstance<TutorialView> {
public:
    // Forwards to the registered tutorial, if any.
    static void Send(TutorialMessageType type) {
        if (instance != nullptr) {
            instance->OnMessage(type);
        }
    }

    // The free hints of the registered tutorial; 0 without one.
    static std::int32_t FreeHints() { return instance != nullptr ? instance->TutorialHints() : 0; }

    virtual void OnMessage(TutorialMessageType type) = 0;
    virtual std::int32_t TutorialHints() const = 0;

protected:
    TutorialView() = default;
    ~TutorialView() = default;
};
