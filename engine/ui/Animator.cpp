/*
 * Turns triggers, bool changes and the default clip into StartClip calls on the ClipDriver base.
 * SetTrigger only stores a name, which the next Update plays, while SetBool starts its clip at
 * once. The default clip fills in when the component starts or is enabled idle, and after a clip
 * finishes.
 */
#include "engine/ui/Animator.h"

#include <spdlog/spdlog.h>

#include "engine/core/Object.h"

namespace engine {

void Animator::AddTrigger(std::string trigger, std::string clip) {
    m_triggers[std::move(trigger)] = std::move(clip);
}

void Animator::AddBool(std::string parameter, std::string clipWhenTrue, std::string clipWhenFalse) {
    m_bools[std::move(parameter)] =
        BoolState{std::move(clipWhenTrue), std::move(clipWhenFalse), false};
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!HasTrigger(trigger)) {
        spdlog::debug("animator {}: no trigger \"{}\"", GetObject().Path(), trigger);
        return;
    }
    // There is one slot: a second trigger set before the next Update replaces the first.
    m_pending = std::string(trigger);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    auto found = m_bools.find(parameter);
    if (found == m_bools.end()) {
        spdlog::debug("animator {}: no parameter \"{}\"", GetObject().Path(), parameter);
        return;
    }
    // Setting the same value again must not restart the clip. Values begin as false, so a first
    // SetBool(false) plays nothing.
    if (found->second.value == value) {
        return;
    }
    found->second.value = value;
    const std::string& clip = value ? found->second.whenTrue : found->second.whenFalse;
    if (!clip.empty()) {
        StartClip(clip, true, kTransition);
    }
}

bool Animator::GetBool(std::string_view parameter) const {
    auto found = m_bools.find(parameter);
    return found != m_bools.end() && found->second.value;
}

void Animator::OnEnable() {
    // A waiting trigger holds the default back, as the next Update will start the trigger's clip.
    if (!IsPlaying() && m_pending.empty()) {
        PlayDefault();
    }
}

void Animator::Start() {
    if (!IsPlaying() && m_pending.empty()) {
        PlayDefault();
    }
}

void Animator::Update(float deltaTime) {
    if (!m_pending.empty()) {
        std::string trigger = std::move(m_pending);
        // A moved-from string has no guaranteed content; without the clear the trigger could fire
        // again.
        m_pending.clear();
        StartClip(m_triggers[trigger], false, 0.0f);
    }
    ClipDriver::Update(deltaTime);
}

void Animator::OnClipFinished(const std::string&) {
    PlayDefault();
}

void Animator::PlayDefault() {
    if (!m_default.empty()) {
        StartClip(m_default, true, kTransition);
    }
}

std::unique_ptr<Component> Animator::Clone() const {
    auto copy = std::make_unique<Animator>(*this);
    copy->m_pending.clear();
    return copy;
}

}  // namespace engine
