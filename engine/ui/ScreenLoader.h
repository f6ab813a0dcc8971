// ScreenLoader: builds screens and popups from resource files
// (resources "screens/NAME.json"; pooled parts, "prefabs/NAME.json", see
// Prefab.h) and checks them against the C++ class that
// drives them: every handler a button names must be registered, every child
// the class needs must exist, every sprite and clip must be known. Problems
// are reported together, each naming the file and the object path, e.g.
//   screens/Popup.json: Popup/Panel/Close: no handler "OnShut"
//
//   engine::ScreenBindings bind;
//   bind.Handler("OnClose", [this] { Hide(); }).Require("Panel/Title");
//   engine::Object& popup = engine::ScreenLoader::Load("Popup", layer, bind);
//
// File format: one object tree; every node is an object (a colour is
// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0 … 1):
//   { "name": "Popup",                       required; unique among siblings
//     "active": true,
//     "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//               "pos": [0, 0], "size": [100, 100], "pivot": [0.5, 0.5] },
//     "rect": false, "position": [0, 0],     no rectangle: a plain transform
//     "stretch": true,                       anchors at the parent's corners
//     "scale": 1 | [x, y],  "rotation": 0,
//     "image":  { "sprite": "panel", "color": "#ffffff", "alpha": 1,
//                 "raycast": false, "native": false,
//                 "fill": "horizontal|vertical|radial", "fillAmount": 1,
//                 "fillReversed": false },
//     "text":   { "text": "Play", "key": "main_play", "size": 40,
//                 "bold": false, "color": "#ffffff", "align": "center",
//                 "valign": "middle", "wrap": false, "rich": true,
//                 "lineSpacing": 1, "shadow": "#00000080", "shadowOffset": [0, -3] },
//     "button": { "handler": "OnPlay", "sound": "Button", "interactable": true,
//                 "greyWhenDisabled": false },
//     "group":  { "alpha": 1, "interactable": true, "blocksRaycasts": true },
//     "mask": true,                          clips the subtree to the rect
//     "sorting": { "layer": "Popup", "order": 0 },
//     "scroll": { "content": "Content", "horizontal": false, "vertical": true },
//     "input":  { "text": "Text", "placeholder": "Placeholder", "limit": 0 },
//     "animator": { "triggers": { "Show": "clip" },
//                   "bools": { "On": ["clipWhenTrue", "clipWhenFalse"] },
//                   "default": "idleClip", "enabled": true },
//     "clips":  { "list": ["Scale"], "play": "Scale", "loop": false, "enabled": true },
//     "skeleton": { "animations": ["tong_idle"], "start": "tong_idle",
//                   "loop": true, "mix": 0.15, "clearOnDisable": false, "enabled": true },
//     "particles": { "sprite": "sparkle", "max": 50, "duration": 1, "loop": false,
//                    "playOnEnable": false, "rate": 0, "bursts": [[0, 20]],
//                    "lifetime": [0.6, 1], "speed": [100, 300], "size": [10, 20],
//                    "direction": 90, "spread": 360, "radius": 0,
//                    "gravity": [0, -300], "drag": 0, "sizeOverLife": 1,
//                    "fadeIn": 0.1, "fadeOut": 0.4, "spin": [0, 0],
//                    "color": "#ffffff", "endColor": "#ffffff", "space": "local|world" },
//     "line":   { "width": 16, "color": "#ffffff", "endColor": "#ffffff",
//                 "points": [[0, 0], [10, 10]], "world": true },
//     "children": [ ... ] }
// Paths ("scroll.content", Require) are relative to the node, "a/b/c".
//
// Parsing touches no objects and may run on any thread (LoadAsync does);
// instantiating is main thread only. The loader owns nothing it returns: the
// built object belongs to the given parent.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

// A load that failed; what() lists every problem, one per line.
class ScreenError : public std::runtime_error {
public:
    explicit ScreenError(const std::string& message) : std::runtime_error(message) {}
};

class ScreenBindings {
public:
    ScreenBindings& Handler(std::string name, std::function<void()> handler);
    // A child (path below the screen's root) the screen class relies on.
    ScreenBindings& Require(std::string path);

    const std::function<void()>* FindHandler(std::string_view name) const;
    const std::vector<std::string>& Required() const { return m_required; }

private:
    std::map<std::string, std::function<void()>, std::less<>> m_handlers;
    std::vector<std::string> m_required;
};

// A parsed screen file, ready to be built.
struct ScreenDefinition {
    std::string label;  // "screens/Name.json", for messages
    nlohmann::json root;
};

class ScreenLoader {
public:
    // Reads the resource "screens/NAME.json" (engine::resources roots) and
    // parses it (any thread). Throws ScreenError when it is missing or is not
    // a JSON object.
    static ScreenDefinition Parse(std::string_view name);
    static ScreenDefinition ParseText(std::string_view text, std::string label);
    // The same for the resource "prefabs/NAME.json".
    static ScreenDefinition ParsePrefab(std::string_view name);

    // Builds the tree under `parent` and wires the handlers. Throws
    // ScreenError listing every problem (a value of the wrong type or out of
    // range included); the partly built tree is then deactivated, no lookup
    // by name finds it, and it is destroyed at the frame's safe point.
    static Object& Instantiate(const ScreenDefinition& definition, Object& parent,
                               const ScreenBindings& bindings);
    static Object& Load(std::string_view name, Object& parent, const ScreenBindings& bindings) {
        return Instantiate(Parse(name), parent, bindings);
    }

    // Parses on a worker thread; poll IsDone from the main thread, then Instantiate.
    class Request {
    public:
        explicit Request(std::future<ScreenDefinition> future) : m_future(std::move(future)) {}
        bool IsDone() const;
        // Rethrows the parse error, if any.
        ScreenDefinition Take() { return m_future.get(); }

    private:
        std::future<ScreenDefinition> m_future;
    };
    static std::unique_ptr<Request> LoadAsync(std::string name);
};

// A child by path for a screen class; throws ScreenError naming the screen
// and the path when it is missing or lacks the component.
Object& FindChild(Object& root, std::string_view path);
template <class T>
T& FindComponent(Object& root, std::string_view path) {
    Object& child = FindChild(root, path);
    T* component = child.GetComponent<T>();
    if (!component) {
        throw ScreenError(child.Path() + ": missing component for \"" + std::string(path) + "\"");
    }
    return *component;
}

}  // namespace engine
