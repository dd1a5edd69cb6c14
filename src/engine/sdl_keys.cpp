// The scancode-to-virtual-key table: one entry per physical key the game
// reads. Scancodes name key positions, so the letters follow the key caps of
// a US layout whatever the system layout is. Depends on SDL's scancode
// names only; keys missing from the table are ignored.
#include "engine/sdl_keys.h"

#include <SDL.h>

#include "engine/input.h"

namespace engine {

namespace {

struct ScancodeKey {
    SDL_Scancode scancode;
    int key;
};

constexpr ScancodeKey scancode_keys[] = {
    {SDL_SCANCODE_A, 'A'},                    // letter A
    {SDL_SCANCODE_B, 'B'},                    // letter B
    {SDL_SCANCODE_C, 'C'},                    // letter C
    {SDL_SCANCODE_D, 'D'},                    // letter D
    {SDL_SCANCODE_E, 'E'},                    // letter E
    {SDL_SCANCODE_F, 'F'},                    // letter F
    {SDL_SCANCODE_G, 'G'},                    // letter G
    {SDL_SCANCODE_H, 'H'},                    // letter H
    {SDL_SCANCODE_I, 'I'},                    // letter I
    {SDL_SCANCODE_J, 'J'},                    // letter J
    {SDL_SCANCODE_K, 'K'},                    // letter K
    {SDL_SCANCODE_L, 'L'},                    // letter L
    {SDL_SCANCODE_M, 'M'},                    // letter M
    {SDL_SCANCODE_N, 'N'},                    // letter N
    {SDL_SCANCODE_O, 'O'},                    // letter O
    {SDL_SCANCODE_P, 'P'},                    // letter P
    {SDL_SCANCODE_Q, 'Q'},                    // letter Q
    {SDL_SCANCODE_R, 'R'},                    // letter R
    {SDL_SCANCODE_S, 'S'},                    // letter S
    {SDL_SCANCODE_T, 'T'},                    // letter T
    {SDL_SCANCODE_U, 'U'},                    // letter U
    {SDL_SCANCODE_V, 'V'},                    // letter V
    {SDL_SCANCODE_W, 'W'},                    // letter W
    {SDL_SCANCODE_X, 'X'},                    // letter X
    {SDL_SCANCODE_Y, 'Y'},                    // letter Y
    {SDL_SCANCODE_Z, 'Z'},                    // letter Z
    {SDL_SCANCODE_0, '0'},                    // digit 0 (top row)
    {SDL_SCANCODE_1, '1'},                    // digit 1
    {SDL_SCANCODE_2, '2'},                    // digit 2
    {SDL_SCANCODE_3, '3'},                    // digit 3
    {SDL_SCANCODE_4, '4'},                    // digit 4
    {SDL_SCANCODE_5, '5'},                    // digit 5
    {SDL_SCANCODE_6, '6'},                    // digit 6
    {SDL_SCANCODE_7, '7'},                    // digit 7
    {SDL_SCANCODE_8, '8'},                    // digit 8
    {SDL_SCANCODE_9, '9'},                    // digit 9
    {SDL_SCANCODE_F1, vk::f1},                // F1
    {SDL_SCANCODE_F2, vk::f1 + 1},            // F2
    {SDL_SCANCODE_F3, vk::f1 + 2},            // F3
    {SDL_SCANCODE_F4, vk::f1 + 3},            // F4
    {SDL_SCANCODE_F5, vk::f1 + 4},            // F5
    {SDL_SCANCODE_F6, vk::f1 + 5},            // F6
    {SDL_SCANCODE_F7, vk::f1 + 6},            // F7
    {SDL_SCANCODE_F8, vk::f1 + 7},            // F8
    {SDL_SCANCODE_F9, vk::f1 + 8},            // F9
    {SDL_SCANCODE_F10, vk::f1 + 9},           // F10
    {SDL_SCANCODE_F11, vk::f1 + 10},          // F11
    {SDL_SCANCODE_F12, vk::f1 + 11},          // F12
    {SDL_SCANCODE_LEFT, vk::left},            // arrow left
    {SDL_SCANCODE_RIGHT, vk::right},          // arrow right
    {SDL_SCANCODE_UP, vk::up},                // arrow up
    {SDL_SCANCODE_DOWN, vk::down},            // arrow down
    {SDL_SCANCODE_RETURN, vk::enter},         // Enter on the main block
    {SDL_SCANCODE_KP_ENTER, vk::enter},       // Enter on the keypad: the same key to the game
    {SDL_SCANCODE_LSHIFT, vk::shift},         // left Shift
    {SDL_SCANCODE_RSHIFT, vk::shift},         // right Shift: the game knows one Shift
    {SDL_SCANCODE_LCTRL, vk::control},        // left Ctrl
    {SDL_SCANCODE_RCTRL, vk::control},        // right Ctrl: one Ctrl too
    {SDL_SCANCODE_LALT, vk::alt},             // left Alt
    {SDL_SCANCODE_RALT, vk::alt},             // right Alt (AltGr): one Alt too
    {SDL_SCANCODE_BACKSPACE, vk::backspace},  // Backspace
    {SDL_SCANCODE_TAB, vk::tab},              // Tab
    {SDL_SCANCODE_SPACE, vk::space},          // Space
    {SDL_SCANCODE_ESCAPE, vk::escape},        // Escape
    {SDL_SCANCODE_AC_BACK, vk::backspace},    // a touch device's Back button: cycles the touch controls
};

}  // namespace

int vk_from_scancode(int scancode) {
    for (const ScancodeKey& entry : scancode_keys) {
        if (entry.scancode == scancode) return entry.key;
    }
    return -1;
}

}  // namespace engine
