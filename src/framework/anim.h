// Additive value animation: an Anim record moves a named variable over a
// number of updates by taking back what it added last time and adding what
// its curve gives now, so records on one variable stack and other writes to
// the variable survive. The records live in global.TweenData_maplist; the
// main loop runs AnimUpdate(-3) at the start of every begin step. Depends on
// the curves (ease.h), the targets (target.h) and the engine's message box.
// It does not write absolute values: that is the tween engine (tween.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/types.h"
#include "framework/target.h"
#include "framework/vector.h"

namespace halvir {

// A record's handle; Anim gives noone (-4) when it made no record, and -3
// (all) names every record.
using AnimHandle = std::int64_t;

// Called with the record's target.
using AnimCallback = std::function<void(const Target&)>;

// A Vector2-shaped argument as the game passes `ts` and `backcallarg`: a
// number n (Vector2(n, 0)), a Vector2, or any other record. A shared Vector2
// stays shared with the caller: the record changes its members (codes 3 and 6
// set ts.y, a countdown lowers backcallarg.x) and a caller may hand one to
// several calls. Another record is read once; it must have x and y.
class Vector2Arg {
public:
    Vector2Arg(double n) : value_(std::make_shared<Vector2>(Vector2{n, 0})) {}
    Vector2Arg(Vector2 v) : value_(std::make_shared<Vector2>(v)) {}
    Vector2Arg(std::shared_ptr<Vector2> v) : value_(std::move(v)) {}
    template <NamedRecord T>
        requires(!std::same_as<T, Vector2>)
    Vector2Arg(T& record) : value_(RecordRef(record)) {}

    // The Vector2 a record keeps, or null when the argument lacks x or y.
    std::shared_ptr<Vector2> resolve() const;

private:
    std::variant<std::shared_ptr<Vector2>, RecordRef> value_;
};

// One additive record; the comments give the game's keys.
struct AnimRecord {
    AnimHandle handle = engine::noone;   // 0
    int state = 0;                       // 1: 1 paused, anything else runs
    Target target;                       // 2
    std::string name;                    // 3: the variable
    double value = 0;                    // 4: end value, amplitude or amount per update
    int easeType = 1;                    // 5
    std::shared_ptr<Vector2> ts;         // 6: x the length in updates (-1: none), y a curve parameter
    double frame = 0;                    // 7: updates done
    double t = 0;                        // 8: progress
    double start = 0;                    // 9
    double last = 0;                     // 10: what the last update added
    double destroy = 0;                  // 11: the removal rule
    AnimCallback backcall;               // 12: empty does nothing
    std::shared_ptr<Vector2> backcallarg;  // 13: x the mode or countdown, y 0 once, 1 repeated
    bool called = false;                 // 14
    // How the callback is called, fixed by backcallarg.x at creation: 2 at
    // the end of the run, 3 at removal, anything else a countdown. A
    // countdown lowers x through 3 and 2 without becoming those modes.
    double backcall_mode = 3;
    int ins_cout = -1;                   // the instance of a kind target (-1: the first)
    bool removed = false;                // out of the list; waits for the walk over it to end
};

// global.TweenData_maplist: the records in creation order (so in handle
// order). While a walk over the list runs (the per-frame pass, a removal
// callback...) a removed record only gets its flag and stays in place, so the
// walk neither skips nor repeats one; the outermost walk sweeps them out.
struct AnimList {
    std::vector<std::unique_ptr<AnimRecord>> records;
    AnimHandle next_handle = 0;  // handles are never reused, not even across restarts
    int walks = 0;
    bool has_removed = false;

    // Records not removed.
    std::size_t size() const;
    // The record with that handle, if it is still in the list.
    AnimRecord* find(AnimHandle handle) const;
};

// Makes a record and returns its handle, or noone. `destroy` left out is 0
// when backcallarg.x is 2 or 3 and backcallarg.x otherwise. With `just` the
// record's first update happens inside the call.
AnimHandle Anim(Target target, std::string_view name, double value, int easeType = 1,
                Vector2Arg ts = Vector2{-1, 0}, AnimCallback backcall = {},
                Vector2Arg backcallarg = Vector2{3, 0},
                std::optional<double> destroy = std::nullopt, bool just = true, int state = 0,
                int ins_cout = -1);

// -3: the per-frame pass (paused records too when _all). A handle: that
// record once, paused or not, if it is in the list and its target exists.
void AnimUpdate(AnimHandle which, bool _all = false);
// One update when `just`; neither touches `state`.
void AnimStart(AnimHandle record, bool just = true);
void AnimStop(AnimHandle record, bool just = false);
// n updates at once, fewer if the record leaves the list on the way.
void AnimStep(AnimHandle record, int n);
// Removes one record, or all with -3: each gets an update first when `just`,
// then its removal callback.
void AnimDestroy(AnimHandle which, bool just = false);
// The game restart: drops every record with no update and no callback.
void AnimClear();

}  // namespace halvir
