// Animator: a small state machine over clips. Triggers ("Show", "Error",
// "Hide", "IsBig") play their clip once; bool parameters choose between two
// clips; a default clip plays (looping) when nothing else does. Switching
// the component off freezes it; a trigger set meanwhile waits.
//
//   animator.AddTrigger("Error", "LetterError");
//   animator.SetTrigger("Error");
//
// The object owns it. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/ui/ClipDriver.h"

namespace engine {

class Animator : public ClipDriver {
public:
    static constexpr float kTransition = 0.08f;

    void AddTrigger(std::string trigger, std::string clip);
    void AddBool(std::string parameter, std::string clipWhenTrue, std::string clipWhenFalse);
    void SetDefaultClip(std::string clip) { m_default = std::move(clip); }
    bool HasTrigger(std::string_view trigger) const {
        return m_triggers.contains(std::string(trigger));
    }

    // Unknown triggers are ignored (with a debug line).
    void SetTrigger(std::string_view trigger);
    void ResetTrigger() { m_pending.clear(); }
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    // Triggers, bools and the default clip; no pending trigger.
    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnClipFinished(const std::string& clip) override;

private:
    struct BoolState {
        std::string whenTrue;
        std::string whenFalse;
        bool value = false;
    };

    void PlayDefault();

    std::map<std::string, std::string, std::less<>> m_triggers;
    std::map<std::string, BoolState, std::less<>> m_bools;
    std::string m_default;
    std::string m_pending;
};

}  // namespace engine
