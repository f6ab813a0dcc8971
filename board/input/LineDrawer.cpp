/*
 * Turns the pointer's state in each frame into a selection of wheel slots, a trail and finally a
 * submitted word. Update drives one swipe through Press, Drag and ButtonUp, with onPressed marking
 * that a swipe is open. Drag finds the slot under the pointer, Select edits currentIndexes, and
 * BuildPoints turns those slots into the control points that DrawTrail smooths. The word itself is
 * read back from the preview on release, so without a preview nothing is submitted.
 */
#include "board/input/LineDrawer.h"

#include <algorithm>

#include "board/input/LetterText.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "board/input/TrailSpline.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/ParticleSystem.h"
#include "puzzle/Blog.h"
#include "puzzle/GameLevelController.h"
#include "screens/DialogController.h"
#include "screens/SwipeSwitch.h"

LineDrawer::LineDrawer() {
    RegisterInstance(this);
    // Only the registered drawer follows the switch, as only it takes input.
    SwipeSwitch::Changed().Add(engine::ObserverKey::Of(this), [this](bool allowed) {
        if (instance == this) {
            IsDrag = allowed;
        }
    });
}

LineDrawer::~LineDrawer() {
    // The callback captures this drawer, so it must not stay registered after the drawer is gone.
    SwipeSwitch::Changed().Remove(engine::ObserverKey::Of(this));
}

void LineDrawer::Awake() {
    lineRenderer = GetObject().GetComponent<engine::LineRenderer>();
}

void LineDrawer::Update(float /*dt*/) {
    if (textPreview == nullptr) {
        textPreview = TextPreview::instance;
    }
    // Losing input in mid-swipe acts as a release: the word so far is submitted. On the following
    // blocked frames onPressed is already false and ButtonUp returns at once.
    if (!IsDrag || DialogController::IsDialogShowing()) {
        ButtonUp();
        return;
    }
    const engine::Input& input = GetScene().GetInput();
    if (!onPressed) {
        if (!input.PointerDown()) {
            DrawTrail();
            return;
        }
        // Control goes on to the held check below, so a letter under the pointer can be selected
        // in the very frame of the press.
        Press();
    }
    if (input.PointerHeld()) {
        Drag();
    } else if (input.PointerUp() && onPressed) {
        ButtonUp();
    }
    DrawTrail();
}

void LineDrawer::Press() {
    if (textPreview != nullptr) {
        textPreview->ClearText();
        textPreview->FadeIn();
    }
    Blog::Instance().pressbegintime = static_cast<float>(GetScene().GetTime().GameTime());
    onPressed = true;
}

void LineDrawer::Drag() {
    isDragging = true;
    if (textPreview != nullptr) {
        textPreview->SetActive(true);
    }
    const engine::Vec2 world = GetScene().GetInput().PointerWorldPosition();
    // The pointer lies on the wheel's plane, so distances are measured in it.
    const float plane = letterPositions.empty() ? 0.0f : letterPositions.front().z;
    mousePoint = {world.x, world.y, plane};

    const int slot = GetNearestPosition(mousePoint, letterPositions);
    Pan* wheel = Pan::instance;
    if (slot < 0 || slot >= static_cast<int>(letterPositions.size()) || wheel == nullptr) {
        return;
    }
    const auto map = wheel->GetLetterTextPosIndex();
    const auto letter = map.find(slot);
    if (letter == map.end()) {
        return;  // a letter still moving after a shuffle
    }
    const bool touchable = wheel->letterTexts[static_cast<size_t>(letter->second)]->CanBeTouch();
    if (touchable &&
        engine::Vec3::Distance(letterPositions[static_cast<size_t>(slot)], mousePoint) < RADIUS) {
        Select(slot);
    }
    BuildPoints();
}

// Runs on each dragged frame within reach of a letter, so resting on one must change nothing. With
// {3, 1, 4} selected, returning to 1 drops 4 and leaves {3, 1}, while touching 3 has no effect
// because it is selected but not second to last.
void LineDrawer::Select(int slot) {
    const size_t count = currentIndexes.size();
    const auto already = std::find(currentIndexes.begin(), currentIndexes.end(), slot);
    bool changed = false;
    if (count >= 2 && currentIndexes[count - 2] == slot) {
        currentIndexes.pop_back();
        changed = true;
    } else if (already == currentIndexes.end()) {
        currentIndexes.push_back(slot);
        changed = true;
    }
    if (changed && textPreview != nullptr) {
        if (textPreview->content != nullptr) {
            textPreview->content->SetLocalRotation(0.0f);
        }
        textPreview->SetIndexes(currentIndexes);
    }
    Pan::instance->SetLetterDefaultScale();
    Pan::instance->SetLetterScale(currentIndexes);
}

void LineDrawer::BuildPoints() {
    points.clear();
    for (const int slot : currentIndexes) {
        points.push_back(letterPositions[static_cast<size_t>(slot)]);
    }
    if (points.empty()) {
        return;
    }
    // A lone letter gets the pointer as its second point, since a trail needs two. With more
    // letters the pointer is added only once it is at least RADIUS from the last one; nearer than
    // that, the trail ends on the letter.
    if (currentIndexes.size() == 1 || engine::Vec3::Distance(points.back(), mousePoint) >= RADIUS) {
        points.push_back(mousePoint);
    }
}

void LineDrawer::DrawTrail() {
    if (points.size() > 1 && isDragging) {
        // The spline pads the list by two points: three control points become five, giving 5 × 8 =
        // 40 samples.
        positions = TrailSpline::Smooth(points, kSamplesPerPoint);
        if (lineRenderer != nullptr) {
            lineRenderer->SetPositions(positions);
        }
    }
}

int LineDrawer::GetNearestPosition(engine::Vec3 point, const std::vector<engine::Vec3>& letters) {
    int nearest = -1;
    float best = 0.0f;
    for (size_t i = 0; i < letters.size(); ++i) {
        const float distance = engine::Vec3::Distance(point, letters[i]);
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

// Safe to call without an open swipe, when it does nothing. The trail is cleared before the word
// is judged, and currentIndexes still holds the selected slots while the two session calls run.
void LineDrawer::ButtonUp() {
    if (!onPressed) {
        return;
    }
    onPressed = false;
    isDragging = false;
    points.clear();
    positions.clear();
    if (lineRenderer != nullptr) {
        lineRenderer->SetPositions({});
    }
    if (Pan::instance != nullptr) {
        Pan::instance->SetLetterDefaultScale();
    }
    const std::string word = textPreview != nullptr ? textPreview->GetText() : std::string();
    if (word.empty()) {
        return;
    }
    GameLevelController::Instance().CheckAnswer(word);
    GameLevelController::Instance().SaveCurrentLevelOrder(word, false);
    currentIndexes.clear();
}
