/*
 * Slides a content object under a viewport and edits the text of input fields that share one
 * focus. Drags, inertia steps and normalized positions all end in MoveContent, where Clamp trims
 * the movement before it is applied and observers are told; PlaceContent goes around that path.
 * Drag events add up distance while Update adds up time, so the release speed needs both. Text
 * edits pass through SetText, and Refresh rebuilds what is shown from m_text and the focus.
 * Cloning takes two steps: the copy keeps the original's handles until RelinkClone replaces them.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

struct Focus {
    Handle<InputField> field;
};

// Focus is held by the current Context, so a field counts as focused only while this one handle
// names it; fields keep no flag of their own.
Handle<InputField>& FocusedHandle() {
    return Context::Current().Get<Focus>().field;
}

// Content rectangle in the viewport's space.
Rect ContentRect(const Object& content) {
    // LocalRect is unscaled and relative to the content's own origin, so it is scaled first and
    // then offset: position 10, rect start -50 and scale 2 give a left edge at -90. Rotation is
    // ignored, and the content must be a direct child of the viewport for the result to be in its
    // space.
    Rect r = content.LocalRect();
    Vec3 p = content.LocalPosition();
    Vec3 s = content.LocalScale();
    return {Vec2{p.x + r.position.x * s.x, p.y + r.position.y * s.y},
            Vec2{r.size.x * s.x, r.size.y * s.y}};
}

}  // namespace

void ScrollView::SetContent(Object* content) {
    m_content = Handle<Object>(content);
}

Vec2 ScrollView::Range() const {
    const Object* content = m_content.Get();
    if (!content) {
        return {};
    }
    Rect view = GetObject().LocalRect();
    Rect c = ContentRect(*content);
    return {std::max(0.0f, c.size.x - view.size.x), std::max(0.0f, c.size.y - view.size.y)};
}

Vec2 ScrollView::Clamp(Vec2 move) const {
    const Object* content = m_content.Get();
    if (!content) {
        return {};
    }
    // Unclamped content still obeys the enabled directions.
    if (!m_clamped) {
        return {m_horizontal ? move.x : 0.0f, m_vertical ? move.y : 0.0f};
    }
    Rect view = GetObject().LocalRect();
    Rect c = ContentRect(*content);
    auto axis = [](float lo, float size, float viewLo, float viewSize, float delta, bool fromTop) {
        float next = lo + delta;
        if (size <= viewSize) {
            // Content that fits rests against the top (or the left).
            float rest = fromTop ? viewLo + viewSize - size : viewLo;
            return rest - lo;
        }
        // Content larger than the view may leave no gap at either end. With a view of 0 to 100 and
        // content 300 long, the low edge stays within -200 to 0; from -150 a delta of -80 is cut
        // to -50.
        next = std::clamp(next, viewLo + viewSize - size, viewLo);
        return next - lo;
    };
    Vec2 out;
    out.x = m_horizontal ? axis(c.XMin(), c.size.x, view.XMin(), view.size.x, move.x, false) : 0.0f;
    out.y = m_vertical ? axis(c.YMin(), c.size.y, view.YMin(), view.size.y, move.y, true) : 0.0f;
    return out;
}

void ScrollView::MoveContent(Vec2 localDelta) {
    Object* content = m_content.Get();
    if (!content) {
        return;
    }
    Vec2 move = Clamp(localDelta);
    // Observers hear only of real movement, so pushing against a bound stays silent.
    if (move == Vec2{}) {
        return;
    }
    content->SetLocalPosition(content->LocalPosition() + Vec3{move.x, move.y, 0});
    m_onValueChanged.Notify(NormalizedPosition());
}

Vec2 ScrollView::ToLocalDelta(Vec2 worldDelta) const {
    Affine2 inverse = GetObject().WorldMatrix().Inverse();
    return inverse.ApplyVector(worldDelta);
}

Vec2 ScrollView::NormalizedPosition() const {
    const Object* content = m_content.Get();
    if (!content) {
        return {};
    }
    Rect view = GetObject().LocalRect();
    Rect c = ContentRect(*content);
    Vec2 range = Range();
    float x = range.x > 0.0f ? (view.XMin() - c.XMin()) / range.x : 0.0f;
    // Measured from the top edges: with a range of 200 and the content's top 50 above the view's,
    // y is 0.75. An axis without range reports its resting end, x 0 or y 1.
    float y = range.y > 0.0f ? 1.0f - (c.YMax() - view.YMax()) / range.y : 1.0f;
    return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Object* content = m_content.Get();
    if (!content) {
        return;
    }
    Rect view = GetObject().LocalRect();
    Rect c = ContentRect(*content);
    Vec2 range = Range();
    float targetX = view.XMin() - std::clamp(position.x, 0.0f, 1.0f) * range.x;
    float targetTop = view.YMax() + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * range.y;
    Vec2 delta{m_horizontal ? targetX - c.XMin() : 0.0f, m_vertical ? targetTop - c.YMax() : 0.0f};
    // Leftover inertia would carry the content away from the requested position on the next
    // Update.
    m_velocity = {};
    MoveContent(delta);
}

void ScrollView::PlaceContent(Vec2 anchored) {
    Object* content = m_content.Get();
    if (!content || content->AnchoredPosition() == anchored) {
        return;
    }
    content->SetAnchoredPosition(anchored);
    m_onValueChanged.Notify(NormalizedPosition());
}

void ScrollView::ScrollBy(Vec2 worldDelta) {
    MoveContent(ToLocalDelta(worldDelta));
}

bool ScrollView::TakesDragAlong(Vec2 motion) const {
    const float across = std::abs(motion.x);
    const float along = std::abs(motion.y);
    if (m_horizontal && m_vertical) {
        return true;
    }
    // An exact diagonal such as (5, 5) goes to the horizontal view and not to the vertical one, so
    // nested views of different axes never both claim it.
    return m_horizontal ? across >= along : m_vertical && along > across;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    m_dragging = true;
    m_velocity = {};
    m_dragTime = 0.0f;
    m_dragMoved = {};
    m_onBeginDrag.Notify(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    Vec2 local = ToLocalDelta(event.delta);
    if (!m_horizontal) {
        local.x = 0.0f;
    }
    if (!m_vertical) {
        local.y = 0.0f;
    }
    // Adds the requested movement, before clamping.
    m_dragMoved += local;
    MoveContent(local);
    m_onDrag.Notify(event);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    m_dragging = false;
    // Release speed: the movement of the last moments of the drag.
    if (m_inertia && m_dragTime > 0.0f) {
        // The 0.05 floor tames very short drags: 10 units in 0.02 s give 200 units per second, not
        // 500.
        m_velocity = m_dragMoved / std::max(m_dragTime, 0.05f);
    }
    m_onEndDrag.Notify(event);
}

void ScrollView::Update(float deltaTime) {
    if (m_dragging) {
        // A sliding window of roughly a tenth of a second.
        m_dragTime += deltaTime;
        if (m_dragTime > 0.1f) {
            // Distance shrinks in step with time, which keeps the average speed: 50 units over
            // 0.125 s become 40 over 0.1 s.
            m_dragMoved = m_dragMoved * (0.1f / m_dragTime);
            m_dragTime = 0.1f;
        }
        return;
    }
    if (m_velocity.Length() < 1.0f) {
        m_velocity = {};
        return;
    }
    Vec2 before = m_velocity;
    MoveContent(m_velocity * deltaTime);
    // The power makes the decay independent of frame rate: two half-second steps slow the content
    // as much as one full second.
    m_velocity = before * std::pow(kDecelerationRate, deltaTime);
    // Stops the slide once the next step could not move the content, as at a bound.
    if (Clamp(m_velocity * deltaTime) == Vec2{}) {
        m_velocity = {};
    }
}

InputField* InputField::Focused() {
    return FocusedHandle().Get();
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent = Handle<Text>(text);
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    m_placeholder = Handle<Text>(placeholder);
    Refresh();
}

void InputField::SetText(std::string_view text) {
    std::u32string chars = DecodeUtf8(text);
    if (m_limit > 0 && chars.size() > static_cast<std::size_t>(m_limit)) {
        // Cutting after decoding never splits a UTF-8 sequence: limit 3 turns "añbc" into "añb",
        // which is 4 bytes.
        chars.resize(static_cast<std::size_t>(m_limit));
    }
    m_text = EncodeUtf8(chars);
    Refresh();
    m_onValueChanged.Notify(m_text);
}

void InputField::Backspace() {
    std::u32string chars = DecodeUtf8(m_text);
    if (chars.empty()) {
        return;
    }
    // Removes one whole code point, however many bytes it takes in m_text.
    chars.pop_back();
    SetText(EncodeUtf8(chars));
}

void InputField::Focus() {
    FocusedHandle() = Handle<InputField>(this);
    m_blink = 0.0f;
    Refresh();
}

void InputField::Blur() {
    if (!IsFocused()) {
        return;
    }
    // Released before Refresh and the notification, so the caret disappears and a nested Blur from
    // an observer returns early, giving one end-edit per focus.
    FocusedHandle().Reset();
    Refresh();
    m_onEndEdit.Notify(m_text);
}

void InputField::InsertText(std::string_view utf8) {
    // Typed text is always appended at the end, and the limit applies to the joined result.
    SetText(m_text + std::string(utf8));
}

void InputField::Submit() {
    Blur();
}

void InputField::OnPointerClick(const PointerEvent& event) {
    if (event.interactable) {
        Focus();
    }
}

void InputField::Update(float deltaTime) {
    if (!IsFocused()) {
        return;
    }
    m_blink += deltaTime;
    Refresh();
}

void InputField::OnDisable() {
    Blur();
}

void InputField::Refresh() {
    // The caret shows for the first 0.55 of each second: visible at 2.3, hidden at 2.7. It is
    // added only to the displayed string, never to m_text.
    bool caret = IsFocused() && std::fmod(m_blink, 1.0f) < 0.55f;
    if (Text* text = m_textComponent.Get()) {
        text->SetText(caret ? m_text + "|" : m_text);
    }
    if (Text* placeholder = m_placeholder.Get()) {
        placeholder->GetObject().SetActive(m_text.empty() && !IsFocused());
    }
}

// m_content still names the original's content here; until RelinkClone runs, moving the clone
// would move that object.
ScrollView::ScrollView(const ScrollView& other)
    : Component(other),
      PointerTarget(other),
      m_content(other.m_content),
      m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical),
      m_inertia(other.m_inertia),
      m_clamped(other.m_clamped) {}

std::unique_ptr<Component> ScrollView::Clone() const {
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<Component>(new ScrollView(*this));
}

void ScrollView::RelinkClone(const CloneMap& map) {
    if (Object* content = m_content.Get()) {
        m_content = map(content);
    }
}

InputField::InputField(const InputField& other)
    : Component(other),
      PointerTarget(other),
      m_textComponent(other.m_textComponent),
      m_placeholder(other.m_placeholder),
      m_text(other.m_text),
      m_limit(other.m_limit) {}

std::unique_ptr<Component> InputField::Clone() const {
    return std::unique_ptr<Component>(new InputField(*this));
}

namespace {

// The map translates objects, not components, so the text is found again through its owner's
// counterpart; an empty handle stays empty.
Handle<Text> RelinkText(const Handle<Text>& text, const Component::CloneMap& map) {
    Text* original = text.Get();
    return original != nullptr ? map(&original->GetObject())->GetComponent<Text>() : nullptr;
}

}  // namespace

void InputField::RelinkClone(const CloneMap& map) {
    m_textComponent = RelinkText(m_textComponent, map);
    m_placeholder = RelinkText(m_placeholder, map);
}

}  // namespace engine
