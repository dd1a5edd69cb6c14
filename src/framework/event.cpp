/*
 * Translates an event type and number into a user handler index and has the current world run it.
 */
#include "framework/event.h"

#include "engine/engine.h"
#include "engine/instance.h"

namespace halvir {

void Event_Perform(engine::KindId kind, int type, int number) {
    const int user = number - ev_user0;
    if (type != ev_other || user < 0 || user >= engine::user_handler_count) return;
    engine::current().world.perform_user(kind, user);
}

}  // namespace halvir
