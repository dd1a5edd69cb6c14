#include "battle/System_State.h"

#include "battle/wave_control.h"
#include "framework/global.h"

namespace halvir {

void System_State::on_create() {
    // Driven by the main object: hidden from the engine's own drawing.
    visible = false;
}

void System_State::on_user(int n) {
    switch (n) {
        case 3:  // the entry of the state just set
            if (global.State.New == 11) Wave_Turn_Begin();
            break;
        case 5: Wave_Timer_Step(); break;
        default: break;
    }
}

}  // namespace halvir
