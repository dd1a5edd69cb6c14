// The functions a text may call with "{script:NAME}": only those registered
// here by name, never an arbitrary function of the game. No text of the
// game calls one, so the game registers none. Depends on nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace halvir {

using TextScript = std::function<void()>;

// Registers (or replaces) the function under the name; an empty function
// removes the name.
void Text_Script_Register(std::string name, TextScript script);
// The registered function, or nullptr.
const TextScript* Text_Script_Find(std::string_view name);
// Forgets every registered function (tests).
void Text_Script_Clear();

}  // namespace halvir
