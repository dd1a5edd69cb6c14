// The physical keyboard's map from SDL scancodes to the game's virtual-key
// codes. Takes the scancode as a plain int so this header needs no SDL.
// Does not read events; the window backend calls it.
#pragma once

namespace engine {

// The virtual-key code of a scancode, or -1 for a key the game does not use.
int vk_from_scancode(int scancode);

}  // namespace engine
