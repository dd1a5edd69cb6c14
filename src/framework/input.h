// The game's keys and actions: confirm (Z, Enter), cancel (X, Shift), the
// four directions, restart (F2) and fullscreen (F4), each tested held or
// pressed on the engine's key table, so simulated touch presses count too.
// In the gravity modes the direction keys turn with the soul, read afresh at
// every call. Depends on the engine's input and world and on global.Soul.
// Does not serve the text box, the overworld or the chest: they read keys
// themselves.
#pragma once

namespace halvir {

// Key codes of the actions. A direction whose soul angle has no key gives
// no_key, which is never held.
inline constexpr int no_key = -1;

char Key_Confirm_Z();
int Key_Confirm_Enter();
char Key_Cancel_X();
int Key_Cancel_Shift();
int Key_Up();
int Key_Down();
int Key_Left();
int Key_Right();
int Key_Restart();
int Key_FullScreen();

// Key tests: a letter by its upper-case key, or a key code.
bool Input_GetKey(char letter);
bool Input_GetKey_Pressed(char letter);
bool Input_GetKey_VK(int key);
bool Input_GetKey_Pressed_VK(int key);

// Actions: held on every frame the key is down, pressed only in the frame
// it went down.
bool Input_Confirm();
bool Input_Cancel();
bool Input_Up();
bool Input_Down();
bool Input_Left();
bool Input_Right();
bool Input_Confirm_Pressed();
bool Input_Cancel_Pressed();
bool Input_Up_Pressed();
bool Input_Down_Pressed();
bool Input_Left_Pressed();
bool Input_Right_Pressed();
bool Input_Restart_Pressed();
bool Input_FullScreen_Pressed();

}  // namespace halvir
