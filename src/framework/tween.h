// The absolute tween engine: a tween writes start + change * curve into an
// instance's or the global scope's variable every frame, after an optional
// delay, and the end value once more on the frame after its last. Ids count
// down from -10, so one argument can carry an id or a target. The state lives
// in global._zul_anim_list, _zul_anim_data and _zul_anim_id; the main loop
// calls Anim_Init at room start and Anim_Step at the start of every begin step
// (after the additive pass), the restart calls Anim_Uninit. While the engine
// is freed every call does nothing and returns its "nothing" value. Depends
// on the curves (ease.h) and the engine's world and global variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "framework/ease.h"  // Anim_GetValue, the curves the tweens use

namespace halvir {

using TweenId = std::int64_t;

// One tween; the comments give the game's keys.
struct TweenRecord {
    engine::Ref target;  // 0: an instance or the global scope
    std::string name;    // 1
    int tween = 0;       // 2: the curve family
    int ease = 0;        // 3: 0 in, 1 out, 2 in-out
    double start = 0;    // 4
    double change = 0;   // 5
    double duration = 0; // 6: frames
    double delay = 0;    // 7: frames still to wait
    double arg0 = 0;     // 8: back overshoot or elastic amplitude
    double arg1 = 0;     // 9: elastic period
    double elapsed = 0;  // 10
};

// A new empty engine; drops whatever ran before and starts ids at -10 again.
void Anim_Init();
// Frees everything; true.
bool Anim_Uninit();

// One tween per instance (of TARGET, or every instance of the kind TARGET)
// that has VAR_NAME, or one for the global variable; their ids in creation
// order. Empty (the game's -1) when it made none: a negative duration, no
// such target or variable, or a freed engine. Writes nothing yet.
std::vector<TweenId> Anim_Create(engine::Ref TARGET, std::string_view VAR_NAME, int TWEEN, int EASE,
                                 double START, double CHANGE, double DURATION, double DELAY = 0,
                                 double ARG_0 = 0, double ARG_1 = 0);

// Advances every tween one frame; false only while the engine is freed.
bool Anim_Step();

// TARGET: a tween id (Ref::tween), an existing instance or a kind with
// instances (their live tweens), or the global scope (its tweens). An empty
// VAR_NAME matches every variable.
bool Anim_IsExists(engine::Ref TARGET, std::string_view VAR_NAME = "");
// Removes the matches, first writing their end values when SKIP; true if any matched.
bool Anim_Destroy(engine::Ref TARGET, std::string_view VAR_NAME = "", bool SKIP = false);

}  // namespace halvir
