#include "puzzle/TutorialManager.h"

#include "engine/io/Log.h"

void TutorialManager::DealMessage(TutorialMessageType type) {
    if (instance != nullptr) {
        instance->OnMessage(type);
    }
}

void TutorialManager::OnMessage(TutorialMessageType type) {
    // The tutorial's steps are not built yet; a registered tutorial only notes the message.
    engine::log::Debug("tutorial message {}", static_cast<int>(type));
}
