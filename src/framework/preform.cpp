// The scripted waves' frame helpers and once records. Frames compare with
// the game's real tolerance; every function runs through Argument_Add. The
// once records live in global.Preform.OnceDatas.
#include "framework/preform.h"

#include <algorithm>

#include "engine/numbers.h"
#include "framework/global.h"
#include "framework/helpers.h"

namespace halvir {
namespace {

Arg run_if(bool when, const ArgFunc& f, const Args& args) {
    return when ? Argument_Add(f, args) : Arg{};
}

bool registered(const std::shared_ptr<OnceRecord>& record) {
    const auto& list = global.Preform.OnceDatas;
    return record && std::find(list.begin(), list.end(), record) != list.end();
}

// The frame itself, then one side of it (after or before): its own
// function first, then the shared one, in the game's order.
void run_at_and_side(bool is_at, bool is_side, const ArgFunc& at_f, const Args& at_args,
                     const ArgFunc& side_f, const Args& side_args, const ArgFunc& f, const Args& args) {
    run_if(is_at, at_f, at_args);
    run_if(is_side, side_f, side_args);
    run_if(is_at, f, args);
    run_if(is_side, f, args);
}

}  // namespace

Arg PreformCondition(bool cond, const ArgFunc& f, const Args& args) {
    return run_if(cond, f, args);
}

Arg PreformFrameAt(double frame, double at, const ArgFunc& f, const Args& args) {
    return run_if(engine::feq(frame, at), f, args);
}

Arg PreformFrameAfter(double frame, double at, const ArgFunc& f, const Args& args) {
    return run_if(engine::fgt(frame, at), f, args);
}

Arg PreformFrameBefore(double frame, double at, const ArgFunc& f, const Args& args) {
    return run_if(engine::flt(frame, at), f, args);
}

Arg PreformFrameRange(double frame, double from, double to, const ArgFunc& f, const Args& args) {
    return run_if(engine::fge(frame, from) && engine::fle(frame, to), f, args);
}

void PreformFrameAtAfter(double frame, double at, const ArgFunc& at_f, const Args& at_args,
                         const ArgFunc& after_f, const Args& after_args, const ArgFunc& f,
                         const Args& args) {
    run_at_and_side(engine::feq(frame, at), engine::fgt(frame, at), at_f, at_args, after_f, after_args, f, args);
}

void PreformFrameBeforeAt(double frame, double at, const ArgFunc& before_f, const Args& before_args,
                          const ArgFunc& at_f, const Args& at_args, const ArgFunc& f,
                          const Args& args) {
    run_at_and_side(engine::feq(frame, at), engine::flt(frame, at), at_f, at_args, before_f, before_args, f, args);
}

std::shared_ptr<OnceRecord> PreformOnceRegister(const ArgFunc& f, const Args& args) {
    auto record = std::make_shared<OnceRecord>();
    record->ID = record.get();
    record->func = f;
    record->args = args;
    global.Preform.OnceDatas.push_back(record);
    return record;
}

Arg PreformOnceRun(const std::shared_ptr<OnceRecord>& record) {
    if (!registered(record) || record->runed) return {};
    // Marked first, so a function that runs its own record again does nothing.
    record->runed = true;
    return Argument_Add(record->func, record->args);
}

bool PreformOnceRuned(const std::shared_ptr<OnceRecord>& record) {
    return registered(record) && record->runed;
}

OnceRunRecord PreformOnceRegisterAndRun(const ArgFunc& f, const Args& args) {
    auto record = PreformOnceRegister(f, args);
    Arg result = PreformOnceRun(record);
    return {.ID = std::move(record), .func_return = result, .fr = result};
}

}  // namespace halvir
