// The action keys and the turning of the direction keys. The turning reads
// global.Soul (Mode, Rule) and the first live battle_Soul's image_angle;
// angles are compared exactly, as the soul only ever stands at quarter
// turns in the gravity modes. With no soul there is nothing to turn with,
// so the plain arrows apply.
#include "framework/input.h"

#include <array>

#include "battle/battle_kinds.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/global.h"

namespace halvir {
namespace {

enum Direction { up, down, left, right };

// The arrows the soul's own up, down, left and right read from, by its angle.
struct Turning {
    double angle;
    std::array<int, 4> keys;  // by Direction
};
constexpr std::array<Turning, 4> turnings{{
    {0, {engine::vk::up, engine::vk::down, engine::vk::left, engine::vk::right}},
    {90, {engine::vk::left, engine::vk::right, engine::vk::down, engine::vk::up}},
    {180, {engine::vk::down, engine::vk::up, engine::vk::right, engine::vk::left}},
    {270, {engine::vk::right, engine::vk::left, engine::vk::up, engine::vk::down}},
}};
constexpr const std::array<int, 4>& plain_arrows = turnings[0].keys;

// Blue gravity, blue slam and bouncing: the soul's own up follows its angle.
bool turning_mode() {
    const double mode = global.Soul.Mode;
    return (engine::feq(mode, 3) || engine::feq(mode, 4) || engine::feq(mode, 6)) &&
           engine::feq(global.Soul.Rule, 0);
}

int direction_key(Direction d) {
    if (!turning_mode()) return plain_arrows[d];
    const engine::Instance* soul = engine::current().world.first(engine::kind_of<battle_Soul>());
    if (!soul) return plain_arrows[d];
    for (const Turning& t : turnings) {
        if (soul->image_angle == t.angle) return t.keys[d];
    }
    return no_key;
}

const engine::Input& keys() { return engine::current().input; }

}  // namespace

char Key_Confirm_Z() { return 'Z'; }
int Key_Confirm_Enter() { return engine::vk::enter; }
char Key_Cancel_X() { return 'X'; }
int Key_Cancel_Shift() { return engine::vk::shift; }
int Key_Up() { return direction_key(up); }
int Key_Down() { return direction_key(down); }
int Key_Left() { return direction_key(left); }
int Key_Right() { return direction_key(right); }
int Key_Restart() { return engine::vk::f2; }
int Key_FullScreen() { return engine::vk::f4; }

bool Input_GetKey(char letter) { return keys().held(engine::key_of(letter)); }
bool Input_GetKey_Pressed(char letter) { return keys().pressed(engine::key_of(letter)); }
bool Input_GetKey_VK(int key) { return keys().held(key); }
bool Input_GetKey_Pressed_VK(int key) { return keys().pressed(key); }

bool Input_Confirm() { return Input_GetKey(Key_Confirm_Z()) || Input_GetKey_VK(Key_Confirm_Enter()); }
bool Input_Cancel() { return Input_GetKey(Key_Cancel_X()) || Input_GetKey_VK(Key_Cancel_Shift()); }
bool Input_Up() { return Input_GetKey_VK(Key_Up()); }
bool Input_Down() { return Input_GetKey_VK(Key_Down()); }
bool Input_Left() { return Input_GetKey_VK(Key_Left()); }
bool Input_Right() { return Input_GetKey_VK(Key_Right()); }

bool Input_Confirm_Pressed() {
    return Input_GetKey_Pressed(Key_Confirm_Z()) || Input_GetKey_Pressed_VK(Key_Confirm_Enter());
}
bool Input_Cancel_Pressed() {
    return Input_GetKey_Pressed(Key_Cancel_X()) || Input_GetKey_Pressed_VK(Key_Cancel_Shift());
}
bool Input_Up_Pressed() { return Input_GetKey_Pressed_VK(Key_Up()); }
bool Input_Down_Pressed() { return Input_GetKey_Pressed_VK(Key_Down()); }
bool Input_Left_Pressed() { return Input_GetKey_Pressed_VK(Key_Left()); }
bool Input_Right_Pressed() { return Input_GetKey_Pressed_VK(Key_Right()); }
bool Input_Restart_Pressed() { return Input_GetKey_Pressed_VK(Key_Restart()); }
bool Input_FullScreen_Pressed() { return Input_GetKey_Pressed_VK(Key_FullScreen()); }

}  // namespace halvir
