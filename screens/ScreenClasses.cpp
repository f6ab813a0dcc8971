#include "screens/ScreenClasses.h"

std::map<std::string, ScreenClasses::Entry, std::less<>>& ScreenClasses::Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

const ScreenClasses::Entry* ScreenClasses::Find(std::string_view name) {
    const auto& table = Table();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

const ScreenClasses::Entry& ScreenClasses::Fallback() {
    static const Entry entry{
        BaseUI::Handlers(), BaseUI::Required(),
        [](engine::Object& root) -> BaseUI& { return root.AddComponent<BaseUI>(); }};
    return entry;
}
