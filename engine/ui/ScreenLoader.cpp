/*
 * Turns JSON screen and prefab descriptions into live object trees. Parsing yields a
 * ScreenDefinition holding the JSON and a label; Instantiate then runs a Builder over it, which
 * walks the nodes from parent to child, adds components, checks the required paths and links
 * components to children by name. Problems in the data are collected along the way with the path
 * of their node, and a build with at least one is destroyed and thrown as a single ScreenError.
 * LoadAsync moves just the parsing to a worker, so its caller still has to instantiate the result.
 */
#include "engine/ui/ScreenLoader.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>

#include "engine/io/Resources.h"
#include "engine/io/Threads.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/ColorUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using nlohmann::json;

// Caps a file's numbers before they become an int: the particle maximum and each burst's count. It
// bounds the rate too.
constexpr int kMaxParticles = 10000;
constexpr int kMaxOrder = 1 << 20;
constexpr int kMaxInputLimit = 1 << 20;

// Builds one file's tree, collecting problems instead of stopping at the first.
class Builder {
public:
    Builder(const ScreenDefinition& def, const ScreenBindings& bindings)
        : m_def(def), m_bindings(bindings) {}

    // Works in three passes: create the tree, check the paths the bindings require, then link.
    // Links come last because they look up children and their Text components, which exist only
    // once Node has returned for the whole tree. The returned root may be incomplete, so the
    // caller must look at Problems before using it.
    Object& Build(Object& parent) {
        Object& root = Node(m_def.root, parent, "");
        for (const std::string& path : m_bindings.Required()) {
            if (!root.Find(path)) {
                Problem(root.Name(), "no child \"" + path + "\"");
            }
        }
        for (const auto& [node, object] : m_deferred) {
            try {
                Links(*node, *object);
            } catch (const std::exception& e) {
                Problem(m_paths[object], std::string("malformed: ") + e.what());
            }
        }
        return root;
    }

    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    void Problem(const std::string& path, const std::string& what) {
        m_problems.push_back(m_def.label + ": " + path + ": " + what);
    }

    // Takes a pair, or a single number for both parts, so 20 reads as (20, 20). Anything else,
    // including the null passed for a missing key, quietly gives the fallback and records no
    // problem.
    static Vec2 ReadVec2(const json& v, Vec2 fallback) {
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            return {v[0].get<float>(), v[1].get<float>()};
        }
        if (v.is_number()) {
            return {v.get<float>(), v.get<float>()};
        }
        return fallback;
    }

    // A number from lo to hi; anything else is a problem and gives the fallback.
    // Read as a double, so a huge value never reaches an int conversion.
    double ReadNumber(const json& j, const char* key, double fallback, double lo, double hi,
                      const std::string& path) {
        const auto found = j.find(key);
        if (found == j.end()) {
            return fallback;
        }
        // Written as a negated in-range test so that a NaN would fail it too. A "max" of 20000
        // against the limit of 10000 lands here: it is reported, and the fallback is used for the
        // rest of the build.
        if (!found->is_number() || !(found->get<double>() >= lo && found->get<double>() <= hi)) {
            Problem(path, "\"" + std::string(key) + "\" is not a number from " +
                              std::to_string(static_cast<long long>(lo)) + " to " +
                              std::to_string(static_cast<long long>(hi)));
            return fallback;
        }
        return found->get<double>();
    }

    // Drops any fraction, so 2.9 gives 2. The cast is defined because ReadNumber returns either a
    // value within 0..hi or the fallback, and both hi and the fallback are ints.
    int ReadCount(const json& j, const char* key, int fallback, int hi, const std::string& path) {
        return static_cast<int>(ReadNumber(j, key, fallback, 0, hi, path));
    }

    // Accepts [r, g, b], [r, g, b, a] or a hex string. With three channels alpha stays 1, and
    // array channels are not clamped here. A value of another shape, such as the null of a missing
    // key, gives the fallback without a problem, while a bad string or array element is reported.
    Color ReadColor(const json& v, Color fallback, const std::string& path) {
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) {
                    Problem(path, "bad colour " + v.dump());
                    return fallback;
                }
                channels[i] = v[i].get<float>();
            }
            return {channels[0], channels[1], channels[2], channels[3]};
        }
        if (!v.is_string()) {
            return fallback;
        }
        auto c = ParseHexColor(v.get<std::string>());
        if (!c) {
            Problem(path, "bad colour \"" + v.get<std::string>() + "\"");
            return fallback;
        }
        return *c;
    }

    // An empty name means no clip and passes. Callers hand in "?" for an entry that is not a
    // string, so it is looked up and reported like an unknown name instead of throwing.
    void CheckClip(const std::string& path, const std::string& clip) {
        if (!clip.empty() && !ClipLibrary::Instance().Find(clip)) {
            Problem(path, "no clip \"" + clip + "\"");
        }
    }

    // Must not throw, since Node calls it before its try block. A node that is not an object or
    // has no string name gives an empty name, which Node reports.
    static std::string NameOf(const json& node) {
        if (!node.is_object()) {
            return "";
        }
        const auto name = node.find("name");
        return name != node.end() && name->is_string() ? name->get<std::string>() : "";
    }

    // Creates the object, fills it and then recurses, so a parent's layout and components are in
    // place before its children. Paths grow from the names, as in Root/Panel/Icon.
    Object& Node(const json& node, Object& parent, const std::string& parentPath) {
        std::string name = NameOf(node);
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        Object& object = parent.CreateChild(name);
        if (name.empty()) {
            // The nameless object stays in the tree and its children are skipped, but the recorded
            // problem makes Instantiate discard the whole tree anyway.
            Problem(parentPath.empty() ? "(root)" : parentPath, "an object without a name");
            return object;
        }
        // Any malformed value is one problem of this node; its children still
        // load, so every problem of the file is reported together.
        try {
            Layout(node, object);
            Components(node, object, path);
        } catch (const std::exception& e) {
            // The throw leaves the rest of this node's layout and components undone, so further
            // mistakes there show up only once this one is corrected.
            Problem(path, std::string("malformed: ") + e.what());
        }
        if (const auto children = node.find("children"); children != node.end()) {
            if (children->is_array()) {
                for (const json& child : *children) {
                    Node(child, object, path);
                }
            } else {
                Problem(path, "\"children\" is not a list");
            }
        }
        // Last, so the subtree is built under an active parent as before.
        const auto active = node.find("active");
        if (active != node.end() && !active->is_boolean()) {
            Problem(path, "\"active\" is not true or false");
        } else {
            // A missing "active" counts as true.
            object.SetActive(active == node.end() || active->get<bool>());
        }
        // Recorded after the children, so Build links inner nodes before outer ones. The stored
        // pointer refers into the definition's JSON, which must stay unchanged until the build
        // ends.
        m_deferred.emplace_back(&node, &object);
        m_paths[&object] = path;
        return object;
    }

    // A "rect" of false selects a plain transform without a rectangle. Otherwise the stretch
    // preset is applied first and the keys in "rect" replace single fields of it, so stretch with
    // only a "size" keeps the stretched anchors.
    static void Layout(const json& node, Object& object) {
        if (node.contains("rect") && node["rect"].is_boolean() && !node["rect"].get<bool>()) {
            Transform(node, object);
            return;
        }
        RectTransform& rect = object.AddRectTransform();
        if (node.value("stretch", false)) {
            rect = RectTransform::Stretch();
        }
        if (node.contains("rect")) {
            const json& r = node["rect"];
            rect.anchorMin = ReadVec2(r.value("anchorMin", json()), rect.anchorMin);
            rect.anchorMax = ReadVec2(r.value("anchorMax", json()), rect.anchorMax);
            rect.pivot = ReadVec2(r.value("pivot", json()), rect.pivot);
            rect.anchoredPosition = ReadVec2(r.value("pos", json()), rect.anchoredPosition);
            rect.sizeDelta = ReadVec2(r.value("size", json()), rect.sizeDelta);
        }
        if (node.contains("scale")) {
            Vec2 s = ReadVec2(node["scale"], {1, 1});
            object.SetLocalScale(Vec3{s.x, s.y, 1});
        }
        object.SetLocalRotation(node.value("rotation", 0.0f));
    }

    // An object without a rectangle: a position, scale and rotation only.
    static void Transform(const json& node, Object& object) {
        const Vec2 position = ReadVec2(node.value("position", json()), {0, 0});
        object.SetLocalPosition({position.x, position.y, 0.0f});
        if (node.contains("scale")) {
            Vec2 s = ReadVec2(node["scale"], {1, 1});
            object.SetLocalScale(Vec3{s.x, s.y, 1});
        }
        object.SetLocalRotation(node.value("rotation", 0.0f));
    }

    // "enabled": false in a component's block adds it switched off.
    static void ApplyEnabled(const json& j, Component& component) {
        // Only the clips, animator and skeleton blocks are passed here; the key has no effect in
        // other blocks.
        if (j.is_object() && !j.value("enabled", true)) {
            component.SetEnabled(false);
        }
    }

    // At most one of image, text, particles and line is built, the first in that order, and the
    // others are ignored without a problem. The blocks after the chain are independent and may be
    // combined with it and with each other.
    void Components(const json& node, Object& object, const std::string& path) {
        if (node.contains("image")) {
            AddImage(node["image"], object, path);
        } else if (node.contains("text")) {
            AddText(node["text"], object, path);
        } else if (node.contains("particles")) {
            AddParticles(node["particles"], object, path);
        } else if (node.contains("line")) {
            AddLine(node["line"], object, path);
        }
        if (node.contains("group")) {
            const json& g = node["group"];
            auto& group = object.AddComponent<CanvasGroup>();
            group.SetAlpha(g.value("alpha", 1.0f));
            group.SetInteractable(g.value("interactable", true));
            group.SetBlocksRaycasts(g.value("blocksRaycasts", true));
        }
        if (node.value("mask", false)) {
            object.AddComponent<RectMask>();
        }
        if (node.contains("sorting")) {
            const json& s = node["sorting"];
            object.AddComponent<SortingOverride>(
                SortingLayers::Index(s.value("layer", "Default")),
                static_cast<int>(ReadNumber(s, "order", 0, -kMaxOrder, kMaxOrder, path)));
        }
        if (node.contains("button")) {
            AddButton(node["button"], object, path);
        }
        if (node.contains("animator")) {
            AddAnimator(node["animator"], object, path);
        }
        if (node.contains("clips")) {
            const json& c = node["clips"];
            auto& player = object.AddComponent<ClipPlayer>();
            // The list is only checked against the clip library, not handed to the player, which
            // receives just the clip to play on enable.
            for (const json& clip : c.value("list", json::array())) {
                CheckClip(path, clip.is_string() ? clip.get<std::string>() : "?");
            }
            std::string play = c.value("play", "");
            CheckClip(path, play);
            player.SetLoop(c.value("loop", false));
            player.SetPlayOnEnable(play);
            ApplyEnabled(c, player);
        }
        if (node.contains("skeleton")) {
            AddSkeleton(node["skeleton"], object, path);
        }
    }

    void AddImage(const json& j, Object& object, const std::string& path) {
        auto& image = object.AddComponent<Image>();
        std::string sprite = j.value("sprite", "");
        if (!image.SetSprite(sprite)) {
            Problem(path, "no sprite \"" + sprite + "\"");
        }
        Color color = ReadColor(j.value("color", json()), Color::White(), path);
        // Multiplies the colour's own alpha: [1, 1, 1, 0.8] with an "alpha" of 0.5 gives 0.4.
        color.a *= j.value("alpha", 1.0f);
        image.SetColor(color);
        image.SetRaycastTarget(j.value("raycast", false));
        if (j.value("native", false)) {
            image.SetNativeSize();
        }
        std::string fill = j.value("fill", "");
        float amount = j.value("fillAmount", 1.0f);
        if (fill == "horizontal") {
            image.SetFill(Image::FillMethod::Horizontal, amount);
        } else if (fill == "vertical") {
            image.SetFill(Image::FillMethod::Vertical, amount);
        } else if (fill == "radial") {
            image.SetFill(Image::FillMethod::Radial, amount);
        } else if (!fill.empty()) {
            Problem(path, "unknown fill \"" + fill + "\"");
        }
        image.SetFillReversed(j.value("fillReversed", false));
    }

    void AddText(const json& j, Object& object, const std::string& path) {
        auto& text = object.AddComponent<Text>(j.value("text", ""), j.value("size", 36.0f));
        text.SetLocalizationKey(j.value("key", ""));
        text.SetBold(j.value("bold", false));
        text.SetColor(ReadColor(j.value("color", json()), Color::White(), path));
        auto h = j.value("align", "center");
        auto v = j.value("valign", "middle");
        text.SetAlignment(h == "left"    ? HAlign::Left
                          : h == "right" ? HAlign::Right
                                         : HAlign::Center,
                          v == "top"      ? VAlign::Top
                          : v == "bottom" ? VAlign::Bottom
                                          : VAlign::Middle);
        text.SetWrap(j.value("wrap", false));
        text.SetRichText(j.value("rich", true));
        text.SetLineSpacing(j.value("lineSpacing", 1.0f));
        text.SetRaycastTarget(j.value("raycast", false));
        if (j.contains("shadow")) {
            text.SetShadow(ReadColor(j["shadow"], Color::Clear(), path),
                           ReadVec2(j.value("shadowOffset", json()), {0, -3}));
        }
    }

    void AddButton(const json& j, Object& object, const std::string& path) {
        auto& button = object.AddComponent<Button>();
        std::string handler = j.value("handler", "");
        button.SetHandlerName(handler);
        button.SetClickSound(j.value("sound", ""));
        button.SetGreysWhenDisabled(j.value("greyWhenDisabled", false));
        button.SetInteractable(j.value("interactable", true));
        // A button may leave out its handler, and code can then attach one through OnClick. A
        // named handler must be in the bindings, so prefabs, which are instantiated with empty
        // bindings, cannot name one.
        if (handler.empty()) {
            return;
        }
        if (const auto* fn = m_bindings.FindHandler(handler)) {
            button.OnClick().Add(*fn);
        } else {
            Problem(path, "no handler \"" + handler + "\"");
        }
    }

    void AddAnimator(const json& j, Object& object, const std::string& path) {
        auto& animator = object.AddComponent<Animator>();
        // Kept in a named local because items() only refers to the object; looping over the
        // temporary from value() directly could leave it dangling.
        const json triggers = j.value("triggers", json::object());
        for (const auto& [trigger, clip] : triggers.items()) {
            std::string name = clip.is_string() ? clip.get<std::string>() : "?";
            CheckClip(path, name);
            animator.AddTrigger(trigger, name);
        }
        const json bools = j.value("bools", json::object());
        for (const auto& [param, clips] : bools.items()) {
            // The value is a pair of [on, off] clips, and a missing one becomes an empty name:
            // ["open"] gives on "open" and off "". An element that is not a string throws, which
            // Node turns into a problem.
            std::string on = clips.is_array() && !clips.empty() ? clips[0].get<std::string>() : "";
            std::string off =
                clips.is_array() && clips.size() > 1 ? clips[1].get<std::string>() : "";
            CheckClip(path, on);
            CheckClip(path, off);
            animator.AddBool(param, on, off);
        }
        std::string idle = j.value("default", "");
        CheckClip(path, idle);
        animator.SetDefaultClip(idle);
        ApplyEnabled(j, animator);
    }

    void AddSkeleton(const json& j, Object& object, const std::string& path) {
        auto& skeleton = object.AddComponent<SkeletonPlayer>();
        for (const json& a : j.value("animations", json::array())) {
            CheckClip(path, a.is_string() ? a.get<std::string>() : "?");
        }
        skeleton.SetMixDuration(j.value("mix", 0.15f));
        skeleton.SetClearOnDisable(j.value("clearOnDisable", false));
        std::string start = j.value("start", "");
        CheckClip(path, start);
        if (!start.empty()) {
            // Only noted here: playing starts in StartSkeletons, after the problem check, so a
            // build that fails never starts these animations.
            m_startSkeletons.emplace_back(&skeleton, start, j.value("loop", true));
        }
        ApplyEnabled(j, skeleton);
    }

    void AddParticles(const json& j, Object& object, const std::string& path) {
        auto& ps = object.AddComponent<ParticleSystem>();
        // A reference to the component's live settings, so a missing key falls back to the default
        // already in Config.
        ParticleSystem::Config& c = ps.Settings();
        c.sprite = j.value("sprite", c.sprite);
        if (SpriteCatalog::Instance().Find(c.sprite) < 0) {
            Problem(path, "no sprite \"" + c.sprite + "\"");
        }
        c.maxParticles = ReadCount(j, "max", c.maxParticles, kMaxParticles, path);
        c.duration = j.value("duration", c.duration);
        c.looping = j.value("loop", c.looping);
        c.playOnEnable = j.value("playOnEnable", c.playOnEnable);
        c.rate = static_cast<float>(ReadNumber(j, "rate", c.rate, 0, kMaxParticles, path));
        for (const json& b : j.value("bursts", json::array())) {
            Vec2 burst = ReadVec2(b, {0, 0});
            // Checked while still a float, since converting an out-of-range float to int is
            // undefined. [0.2, 30] becomes 30 particles at time 0.2; a rejected burst is reported
            // and left out.
            if (!(burst.y >= 0 && burst.y <= kMaxParticles)) {
                Problem(path, "a burst of more than " + std::to_string(kMaxParticles));
                continue;
            }
            c.bursts.push_back({burst.x, static_cast<int>(burst.y)});
        }
        // Each range is [min, max] or one number for both, so a lifetime of 1.5 means 1.5 to 1.5.
        Vec2 life = ReadVec2(j.value("lifetime", json()), {c.lifetimeMin, c.lifetimeMax});
        Vec2 speed = ReadVec2(j.value("speed", json()), {c.speedMin, c.speedMax});
        Vec2 size = ReadVec2(j.value("size", json()), {c.sizeMin, c.sizeMax});
        Vec2 spin = ReadVec2(j.value("spin", json()), {c.spinMin, c.spinMax});
        c.lifetimeMin = life.x, c.lifetimeMax = life.y;
        c.speedMin = speed.x, c.speedMax = speed.y;
        c.sizeMin = size.x, c.sizeMax = size.y;
        c.spinMin = spin.x, c.spinMax = spin.y;
        c.direction = j.value("direction", c.direction);
        c.spread = j.value("spread", c.spread);
        c.radius = j.value("radius", c.radius);
        c.gravity = ReadVec2(j.value("gravity", json()), c.gravity);
        c.drag = j.value("drag", c.drag);
        c.sizeOverLife = j.value("sizeOverLife", c.sizeOverLife);
        c.fadeIn = j.value("fadeIn", c.fadeIn);
        c.fadeOut = j.value("fadeOut", c.fadeOut);
        c.startColor = ReadColor(j.value("color", json()), c.startColor, path);
        c.endColor = ReadColor(j.value("endColor", json()), c.endColor, path);
        // Local is already the system's default, so nothing is set for it. Following a target
        // needs an Object, which this block has no key for, so "target" counts as unknown.
        const std::string space = j.value("space", "local");
        if (space == "world") {
            ps.SetSimulationSpace(ParticleSystem::Space::World);
        } else if (space != "local") {
            Problem(path, "unknown space \"" + space + "\"");
        }
    }

    void AddLine(const json& j, Object& object, const std::string& path) {
        auto& line = object.AddComponent<LineRenderer>();
        line.SetWidth(j.value("width", 16.0f));
        Color start = ReadColor(j.value("color", json()), Color::White(), path);
        // The start colour is the fallback for the end colour, so a line given only "color" has
        // that colour along its whole length.
        line.SetColors(start, ReadColor(j.value("endColor", json()), start, path));
        line.SetUseWorldSpace(j.value("world", true));
        std::vector<Vec3> points;
        for (const json& p : j.value("points", json::array())) {
            // An entry that is neither a pair nor a number becomes the origin, so the number of
            // points is kept.
            Vec2 v = ReadVec2(p, {});
            points.emplace_back(v.x, v.y, 0.0f);
        }
        line.SetPositions(std::move(points));
    }

    // Links that need the whole subtree: scroll content, input texts.
    void Links(const json& node, Object& object) {
        const std::string& path = m_paths[&object];
        if (node.contains("scroll")) {
            const json& s = node["scroll"];
            auto& scroll = object.AddComponent<ScrollView>();
            std::string content = s.value("content", "");
            Object* target = object.Find(content);
            if (!target) {
                Problem(path, "no child \"" + content + "\"");
            }
            scroll.SetContent(target);
            scroll.SetDirections(s.value("horizontal", false), s.value("vertical", true));
            scroll.SetInertia(s.value("inertia", true));
            scroll.SetClamped(s.value("clamped", true));
        }
        if (node.contains("input")) {
            const json& in = node["input"];
            auto& field = object.AddComponent<InputField>();
            field.SetCharacterLimit(ReadCount(in, "limit", 0, kMaxInputLimit, path));
            // Each key is optional: a missing one gives a null text without a problem, while a
            // named child that is absent or has no Text is reported.
            for (const char* key : {"text", "placeholder"}) {
                std::string child = in.value(key, "");
                Object* found = child.empty() ? nullptr : object.Find(child);
                Text* text = found ? found->GetComponent<Text>() : nullptr;
                if (!child.empty() && !text) {
                    Problem(path, "no text child \"" + child + "\"");
                }
                if (std::string_view(key) == "text") {
                    field.SetTextComponent(text);
                } else {
                    field.SetPlaceholder(text);
                }
            }
        }
    }

public:
    // Skeletons start once the build has succeeded.
    void StartSkeletons() {
        for (auto& [skeleton, name, loop] : m_startSkeletons) {
            skeleton->SetAnimation(name, loop);
        }
    }

private:
    // Both are references, so the definition and the bindings must outlive the Builder, which
    // holds for the local one in Instantiate.
    const ScreenDefinition& m_def;
    const ScreenBindings& m_bindings;
    std::vector<std::string> m_problems;
    // Each named node's JSON with its object, waiting for Links.
    std::vector<std::pair<const json*, Object*>> m_deferred;
    std::map<const Object*, std::string> m_paths;
    std::vector<std::tuple<SkeletonPlayer*, std::string, bool>> m_startSkeletons;
};

}  // namespace

// Adding a name twice keeps the later handler. Returns the bindings themselves so that calls can
// be chained.
ScreenBindings& ScreenBindings::Handler(std::string name, std::function<void()> handler) {
    m_handlers[std::move(name)] = std::move(handler);
    return *this;
}

ScreenBindings& ScreenBindings::Require(std::string path) {
    m_required.push_back(std::move(path));
    return *this;
}

// Null when the name is unknown. The pointer refers into m_handlers, so use it before the bindings
// change or go away.
const std::function<void()>* ScreenBindings::FindHandler(std::string_view name) const {
    auto found = m_handlers.find(name);
    return found == m_handlers.end() ? nullptr : &found->second;
}

// Parsing with exceptions off gives a discarded value for bad text, so malformed JSON and valid
// JSON of another kind, such as a list, end in the same ScreenError. The contents of the nodes are
// not checked until a Builder reads them.
ScreenDefinition ScreenLoader::ParseText(std::string_view text, std::string label) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw ScreenError(label + ": not a JSON object");
    }
    return ScreenDefinition{std::move(label), std::move(root)};
}

namespace {

ScreenDefinition ParseResource(std::string label) {
    std::optional<std::string> text = resources::LoadText(label);
    if (!text) {
        throw ScreenError(label + ": no such resource");
    }
    return ScreenLoader::ParseText(*text, std::move(label));
}

}  // namespace

ScreenDefinition ScreenLoader::Parse(std::string_view name) {
    return ParseResource("screens/" + std::string(name) + ".json");
}

ScreenDefinition ScreenLoader::ParsePrefab(std::string_view name) {
    return ParseResource("prefabs/" + std::string(name) + ".json");
}

// The tree is built straight under the parent, so a failed build has to switch it off and destroy
// it before throwing. The problems go into one message, one to a line. The definition is only
// read, so it can be instantiated many times, as Prefab does.
Object& ScreenLoader::Instantiate(const ScreenDefinition& definition, Object& parent,
                                  const ScreenBindings& bindings) {
    Builder builder(definition, bindings);
    Object& root = builder.Build(parent);
    if (!builder.Problems().empty()) {
        std::string message;
        for (const std::string& p : builder.Problems()) {
            message += (message.empty() ? "" : "\n") + p;
        }
        root.SetActive(false);
        root.Destroy();
        throw ScreenError(message);
    }
    builder.StartSkeletons();
    return root;
}

bool ScreenLoader::Request::IsDone() const {
    // A zero wait only polls, so a frame loop can call this without blocking.
    return m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Returns without waiting for the parse; its result, or the exception it threw, reaches the caller
// through the request's future. The worker only parses, so building the tree is left to the
// caller. The promise is shared, which keeps the lambda copyable and the promise alive until the
// worker is done, even if the request is dropped first.
std::unique_ptr<ScreenLoader::Request> ScreenLoader::LoadAsync(std::string name) {
    // A counted worker, so that whoever waits for the workers (the quit, a
    // test's simulated frame) waits for this parse as well.
    auto promise = std::make_shared<std::promise<ScreenDefinition>>();
    auto request = std::make_unique<Request>(promise->get_future());
    StartWorkerThread([promise, name = std::move(name)] {
        try {
            promise->set_value(Parse(name));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return request;
}

// For children the calling code cannot do without: it gives a reference or throws with the root's
// path, so callers need no null check.
Object& FindChild(Object& root, std::string_view path) {
    Object* child = root.Find(path);
    if (!child) {
        throw ScreenError(root.Path() + ": no child \"" + std::string(path) + "\"");
    }
    return *child;
}

}  // namespace engine
