/*
 * Keeps the table from screen name to BaseUI class in the current Context, so registrations last
 * as long as that Context's state. Find looks names up and Fallback supplies the entry to use when
 * it returns nullptr.
 */
#include "screens/ScreenClasses.h"

#include "engine/core/Context.h"

namespace {

// Filled by the scene's build, so a reset game registers its screens again.
struct Registered {
    std::map<std::string, ScreenClasses::Entry, std::less<>> table;
};

}  // namespace

std::map<std::string, ScreenClasses::Entry, std::less<>>& ScreenClasses::Table() {
    return engine::Context::Current().Get<Registered>().table;
}

const ScreenClasses::Entry* ScreenClasses::Find(std::string_view name) {
    const auto& table = Table();
    const auto found = table.find(name);
    // The pointer refers into the map, whose nodes stay put when other screens register;
    // registering the same name again overwrites the entry it points to.
    return found == table.end() ? nullptr : &found->second;
}

const ScreenClasses::Entry& ScreenClasses::Fallback() {
    static const Entry entry{
        BaseUI::Handlers(), BaseUI::Required(),
        [](engine::Object& root) -> BaseUI& { return root.AddComponent<BaseUI>(); }};
    return entry;
}
