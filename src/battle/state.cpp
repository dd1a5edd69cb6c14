/*
 * A state change saves Now into Old before overwriting it, then runs the handler on the finished
 * record.
 */
#include "battle/state.h"

#include "battle/System_State.h"
#include "framework/event.h"
#include "framework/global.h"

namespace halvir {

StateRecord GetState() { return global.State; }

void SetState(double state) {
    global.State.Old = global.State.Now;
    global.State.Now = state;
    global.State.New = state;
    perform_user<System_State>(3);
}

}  // namespace halvir
