// Event_Perform: runs one handler of every instance of an object kind, in
// instance order. The game only ever selects user handlers: type 7 with
// number 10 + N is user handler N. Anything else does nothing.
#pragma once

#include "engine/kinds.h"
#include "engine/types.h"

namespace halvir {

inline constexpr int ev_other = 7;
inline constexpr int ev_user0 = 10;

void Event_Perform(engine::KindId kind, int type, int number);

// User handler n of every instance of kind T.
template <class T>
void perform_user(int n) {
    Event_Perform(engine::kind_of<T>(), ev_other, ev_user0 + n);
}

}  // namespace halvir
