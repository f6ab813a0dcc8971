/*
 * Keeps the wait text current and funnels claim, close and Back into one closing path. The time
 * left is worked out afresh from the wheel's end time and the clock, so no elapsed time is summed
 * up here.
 */
#include "shell/PopUpTurnCountDownUI.h"

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Text.h"
#include "shell/TurnableUI.h"

void PopUpTurnCountDownUI::Awake() {
    BaseUI::Awake();
    engine::Object* time = GetObject().Find("Panel/TimeText");
    m_timeText = time != nullptr ? time->GetComponent<engine::Text>() : nullptr;
}

void PopUpTurnCountDownUI::Show() {
    // Fills in the text before the popup appears, so it doesn't open with an old time.
    Update(0.0f);
    BaseUI::Show();
}

void PopUpTurnCountDownUI::Update(float /*deltaTime*/) {
    if (m_timeText != nullptr) {
        m_timeText->SetText(
            TurnableUI::CountdownText(TurnableUI::EndTime, GetScene().GetClock().Now()));
    }
}

void PopUpTurnCountDownUI::OnButton(const std::string& handler) {
    if (handler == "OnPressClaim" || handler == "OnClose") {
        OnPressClaim();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpTurnCountDownUI::OnPressClaim() {
    // A press after closing has begun neither sounds nor hides again.
    if (!IsShowing()) {
        return;
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    Hide();
}
