// Frame helpers for scripted waves and the once records they keep. Every
// function here is called through Argument_Add, so it receives sixteen
// arguments; a function not passed does nothing, arguments not passed are
// an empty array.
#pragma once

#include <memory>
#include <vector>

#include "framework/args.h"

namespace halvir {

// A function registered to run once. ID is the record itself.
struct OnceRecord {
    OnceRecord* ID = nullptr;
    bool runed = false;
    ArgFunc func;
    Args args;
};

struct PreformRecord {
    std::vector<std::shared_ptr<OnceRecord>> OnceDatas;
};

// What PreformOnceRegisterAndRun gives back: the record and f's result
// (func_return and fr are the same).
struct OnceRunRecord {
    std::shared_ptr<OnceRecord> ID;
    Arg func_return;
    Arg fr;
};

// f(args) when cond holds; gives its result, else noone.
Arg PreformCondition(bool cond, const ArgFunc& f = {}, const Args& args = {});
// f(args) when frame equals at / is after at / is before at / lies in
// from..to. Each gives f's result, else noone.
Arg PreformFrameAt(double frame, double at, const ArgFunc& f = {}, const Args& args = {});
Arg PreformFrameAfter(double frame, double at, const ArgFunc& f = {}, const Args& args = {});
Arg PreformFrameBefore(double frame, double at, const ArgFunc& f, const Args& args);
Arg PreformFrameRange(double frame, double from, double to, const ArgFunc& f = {},
                      const Args& args = {});
// Starts something at one frame and polls it on every later one: at_f at
// the frame, after_f after it, f at and after it, in that order.
void PreformFrameAtAfter(double frame, double at, const ArgFunc& at_f = {},
                         const Args& at_args = {}, const ArgFunc& after_f = {},
                         const Args& after_args = {}, const ArgFunc& f = {},
                         const Args& args = {});
// The same before a frame: at_f at it, before_f before it, f at and before.
void PreformFrameBeforeAt(double frame, double at, const ArgFunc& before_f = {},
                          const Args& before_args = {}, const ArgFunc& at_f = {},
                          const Args& at_args = {}, const ArgFunc& f = {}, const Args& args = {});

// Appends a new once record to global.Preform.OnceDatas.
std::shared_ptr<OnceRecord> PreformOnceRegister(const ArgFunc& f = {}, const Args& args = {});
// Runs a registered record's function the first time only; gives its
// result then, noone otherwise.
Arg PreformOnceRun(const std::shared_ptr<OnceRecord>& record);
// Whether a registered record has run.
bool PreformOnceRuned(const std::shared_ptr<OnceRecord>& record);
OnceRunRecord PreformOnceRegisterAndRun(const ArgFunc& f = {}, const Args& args = {});
inline OnceRunRecord PreformORAR(const ArgFunc& f = {}, const Args& args = {}) {
    return PreformOnceRegisterAndRun(f, args);
}

}  // namespace halvir
