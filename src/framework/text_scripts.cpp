// The registry of text scripts: one map from name to function, kept for the
// whole run like the game's own script names.
#include "framework/text_scripts.h"

#include <map>
#include <utility>

namespace halvir {
namespace {

std::map<std::string, TextScript, std::less<>>& scripts() {
    static std::map<std::string, TextScript, std::less<>> registered;
    return registered;
}

}  // namespace

void Text_Script_Register(std::string name, TextScript script) {
    if (!script) {
        if (auto it = scripts().find(name); it != scripts().end()) scripts().erase(it);
        return;
    }
    scripts()[std::move(name)] = std::move(script);
}

const TextScript* Text_Script_Find(std::string_view name) {
    const auto it = scripts().find(name);
    return it == scripts().end() ? nullptr : &it->second;
}

void Text_Script_Clear() { scripts().clear(); }

}  // namespace halvir
