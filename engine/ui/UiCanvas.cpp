/*
 * Flattens an object tree into a draw-ordered node list and uses that list both for drawing and
 * for picking. Build and Raycast each call Walk first, which refills m_nodes and m_clips through
 * the recursive Visit, so neither relies on an earlier walk. Build emits the list from its start
 * and Raycast searches it from its end, which lets the topmost graphic win. Resize sets the
 * mapping between canvas units and pixels that Size, the clips and picking depend on.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

namespace {

long long SortKey(int layer, int order) {
    // Adding 2^31 moves the order into 0 to 2^32 - 1, so it cannot spill into the next layer:
    // layer 1 with order -5 gives 4294967296 - 5 + 2147483648 = 6442450939, above every key of
    // layer 0.
    return (static_cast<long long>(layer) << 32) + static_cast<long long>(order) + (1LL << 31);
}

}  // namespace

void UiCanvas::Awake() {
    RectTransform& rect = GetObject().AddRectTransform();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = kReferenceSize;
}

void UiCanvas::Resize(int pixelWidth, int pixelHeight) {
    // At least one pixel per side keeps the scale above zero, because Size divides by it.
    float pw = static_cast<float>(std::max(1, pixelWidth));
    float ph = static_cast<float>(std::max(1, pixelHeight));
    m_mapping.pixelSize = {pw, ph};
    // The smaller ratio wins so that the whole reference fits: 1080 x 2400 pixels gives min(1.5,
    // 1.875) = 1.5, and Size then returns 720 x 1600.
    m_mapping.pixelsPerUnit = std::min(pw / kReferenceSize.x, ph / kReferenceSize.y);
    GetObject().AddRectTransform().sizeDelta = Size();
    // The lambdas hold their own copy, so they do not depend on the canvas staying alive, but they
    // see a new size only after another Resize.
    CanvasMapping mapping = m_mapping;
    GetScene().GetInput().SetScreenMapping(
        ScreenMapping{[mapping](Vec2 s) { return mapping.ToWorld(s); },
                      [mapping](Vec2 w) { return mapping.ToPixels(w); }});
}

Vec2 UiCanvas::Size() const {
    return m_mapping.pixelSize / m_mapping.pixelsPerUnit;
}

void UiCanvas::Walk() {
    m_nodes.clear();
    m_clips.clear();
    Object& root = GetObject();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    Affine2 parentWorld = root.Parent() ? root.Parent()->WorldMatrix() : Affine2{};
    WalkState start{parentWorld, 1.0f, -1, true, true, SortKey(SortingLayers::Default(), 0)};
    Visit(root, start, true);
    std::stable_sort(m_nodes.begin(), m_nodes.end(), [](const Node& a, const Node& b) {
        return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.sequence < b.sequence;
    });
}

void UiCanvas::Visit(Object& object, const WalkState& parent, bool isRoot) {
    if (!object.ActiveSelf()) {
        return;
    }
    WalkState state = parent;
    state.world = parent.world * object.LocalMatrix();
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
    // A fully transparent subtree stays out of the list, so it neither draws nor catches hits.
    if (state.alpha <= 0.0f && !isRoot) {
        return;
    }
    if (const auto* sorting = object.GetComponent<SortingOverride>();
        sorting && sorting->Enabled()) {
        state.sortKey = SortKey(sorting->Layer(), sorting->Order());
        state.clip = -1;  // a lifted subtree leaves its ancestors' clipping behind
    }
    Rect localRect = object.LocalRect();
    if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->Enabled()) {
        m_nodes.push_back(Node{graphic, state.world, localRect, state.alpha, state.clip,
                               state.interactable, state.blocksRaycasts, state.sortKey,
                               static_cast<int>(m_nodes.size())});
    }
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        // Set after the object's own node was added, so a mask limits its descendants and not its
        // own graphic.
        state.clip = AddClip(object, state.world, state.clip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), state, false);
    }
}

int UiCanvas::AddClip(const Object& object, const Affine2& world, int parentClip) {
    Rect local = object.LocalRect();
    Vec2 a = m_mapping.ToPixels(world.Apply(local.Min()));
    Vec2 b = m_mapping.ToPixels(world.Apply(local.Max()));
    // Taking the minimum and the absolute difference keeps the size positive when the mapping
    // flips an axis.
    PixelRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (parentClip >= 0) {
        const PixelRect& p = m_clips[static_cast<std::size_t>(parentClip)];
        // Intersects with the parent clip: 0 to 100 and 80 to 150 leave 80 to 100, and rectangles
        // that do not meet get size zero.
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.w, p.x + p.w), y1 = std::min(r.y + r.h, p.y + p.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    m_clips.push_back(r);
    return static_cast<int>(m_clips.size()) - 1;
}

void UiCanvas::Build(DrawList& out) {
    Walk();
    int clip = -1;
    for (const Node& node : m_nodes) {
        if (node.clip != clip) {
            clip = node.clip;
            if (clip < 0) {
                out.ClearClip();
            } else {
                const PixelRect& r = m_clips[static_cast<std::size_t>(clip)];
                out.SetClip(r.x, r.y, r.w, r.h);
            }
        }
        GraphicContext context{node.world, node.localRect, node.alpha, m_mapping};
        node.graphic->Emit(context, out);
    }
    if (clip >= 0) {
        out.ClearClip();
    }
}

UiCanvas::Hit UiCanvas::Raycast(Vec2 world) {
    Walk();
    Vec2 pixel = m_mapping.ToPixels(world);
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        const Node& node = *it;
        if (!node.graphic->RaycastTarget() || !node.blocksRaycasts) {
            continue;
        }
        if (node.clip >= 0 && !m_clips[static_cast<std::size_t>(node.clip)].Contains(pixel)) {
            continue;
        }
        Affine2 inverse = node.world.Inverse();
        if (node.world.Determinant() == 0.0f) {
            continue;
        }
        if (node.graphic->HitTest(inverse.Apply(world), node.localRect)) {
            // A graphic in a group that is not interactable still ends the search and shields what
            // lies under it, so the caller has to look at the flag.
            return Hit{node.graphic, node.interactable};
        }
    }
    return {};
}

}  // namespace engine
