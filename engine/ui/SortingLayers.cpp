/*
 * Turns a layer name into its position in one program-lifetime list and appends a name it has not
 * met, so merely asking for an index can grow the table.
 */
#include "engine/ui/SortingLayers.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace engine {

namespace {

// A name keeps its index for the program's run: kept by Reset.
struct LayerNames {
    std::vector<std::string> names{"Background", "Default", "MyLineRenderer",
                                   "Effects",    "Popup",   "Overlay"};
};

std::vector<std::string>& Table() {
    return Context::Current().Get<LayerNames>(Context::Lifetime::Program).names;
}

}  // namespace

int SortingLayers::Index(std::string_view name) {
    auto& names = Table();
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        // New names go to the end, so indices already handed out stay right; the first unlisted
        // name gets 6.
        names.emplace_back(name);
        return static_cast<int>(names.size()) - 1;
    }
    return static_cast<int>(found - names.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    return Table();
}

}  // namespace engine
