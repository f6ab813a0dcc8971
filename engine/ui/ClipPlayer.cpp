/*
 * Starts clips by name for the two players built on ClipDriver: one starts its chosen clip when
 * enabled, the other keeps a queue. Queueing a clip turns off looping of the current one so that
 * it can finish, and OnClipFinished then starts the next.
 */
#include "engine/ui/ClipPlayer.h"

namespace engine {

void ClipPlayer::OnEnable() {
    if (!m_playOnEnable.empty()) {
        Play(m_playOnEnable);
    }
}

void ClipPlayer::Start() {
    if (!m_playOnEnable.empty() && !IsPlaying()) {
        Play(m_playOnEnable);
    }
}

bool SkeletonPlayer::SetAnimation(std::string_view name, bool loop) {
    m_queue.clear();
    m_looping = loop;
    return StartClip(name, loop, IsPlaying() ? m_mix : 0.0f);
}

void SkeletonPlayer::AddAnimation(std::string name, bool loop) {
    if (!IsPlaying()) {
        SetAnimation(name, loop);
        return;
    }
    m_queue.push_back({std::move(name), loop});
    SetCurrentLoop(false);
}

void SkeletonPlayer::ClearTracks() {
    m_queue.clear();
    Stop();
}

void SkeletonPlayer::SetLooping(bool loop) {
    m_looping = loop;
    SetCurrentLoop(loop);
}

void SkeletonPlayer::OnDisable() {
    if (m_clearOnDisable) {
        ClearTracks();
    }
}

void SkeletonPlayer::OnClipFinished(const std::string&) {
    if (m_queue.empty()) {
        return;
    }
    Queued next = m_queue.front();
    m_queue.erase(m_queue.begin());
    m_looping = next.loop;
    // An entry with others waiting behind it plays a single pass even if queued as looping;
    // otherwise it would never finish and the queue would stall.
    if (!m_queue.empty()) {
        next.loop = false;
    }
    StartClip(next.name, next.loop, m_mix);
}

std::unique_ptr<Component> SkeletonPlayer::Clone() const {
    auto copy = std::make_unique<SkeletonPlayer>(*this);
    copy->m_queue.clear();
    return copy;
}

}  // namespace engine
