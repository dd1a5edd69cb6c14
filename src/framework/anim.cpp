// The additive records: creation, the update of one record, callbacks, the
// removal rule and the per-frame pass. Variables are reached through the
// StructOrEtc_ helpers, curves come from ease.h, the two warnings go to the
// engine's message box. Reals compare with the game's tolerance. A length
// (ts.x) of 0 or below other than -1, and a zero ts.y under codes 6, 9 and
// 10, are never divided by: such a run ends on its first update, and such a
// step adds nothing (a negative ts.y follows its curve). A record whose
// instance has died is dropped by the per-frame pass, as a restart drops
// them all: nothing can bring its instance back, since ids are never reused.
#include "framework/anim.h"

#include <algorithm>
#include <cmath>

#include "engine/numbers.h"
#include "engine/sinks.h"
#include "framework/ease.h"
#include "framework/global.h"

namespace halvir {
namespace {

using engine::feq;
using engine::fge;
using engine::fgt;

constexpr std::string_view ts_message =
    "***Warnning***\n\n*Code Error*\n\nThe 5th struct parameter <ts:Vector2> in the animation "
    "function is not declared as a member of x or y,Add x with y members or change to a single "
    "numeric or use Vector.\n\nAnim函数中第5个结构体参数<ts:Vector2>没有声明为x或y的成员，请添加x与y"
    "成员或更改为单数字或使用Vector。";
constexpr std::string_view backcallarg_message =
    "***Warnning***\n\n*Code Error*\n\nThe 7th struct parameter <backcallarg:Vector2> in the "
    "animation function is not declared as a member of x or y,Add x with y members or change to "
    "ANIM_BACKCALL or use Vector.\n\nAnim函数中第7个结构体参数<backcallarg:Vector2>没有声明为x或y的"
    "成员，请添加x与y成员或更改为ANIM_BACKCALL或使用Vector。";

AnimList& list() { return global.TweenData_maplist; }

// Holds the records in place while it lives; the outermost one sweeps the
// removed records out. Every entry point opens one, since any update may run
// a callback that creates or removes records.
class Walk {
public:
    Walk() { ++list().walks; }
    ~Walk() {
        AnimList& l = list();
        if (--l.walks > 0 || !l.has_removed) return;
        std::erase_if(l.records, [](const auto& r) { return r->removed; });
        l.has_removed = false;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
};

engine::Var variable(const AnimRecord& r) { return StructOrEtc_var(r.target, r.name, r.ins_cout); }

// Whether the pass and AnimUpdate look at the record: its instance lives; for
// the global scope, its variable does. A record target always exists; the
// update itself checks the member.
bool target_exists(const AnimRecord& r) {
    if (r.target.is_global()) return variable(r).exists();
    return StructOrEtc_exists(r.target, r.ins_cout);
}

// The record's own instance has died (a kind, the global scope or a record
// may come back to life; an instance id never does).
bool instance_gone(const AnimRecord& r) {
    const engine::Ref ref = r.target.ref();
    return ref.is(engine::Ref::Tag::instance) && !StructOrEtc_exists(r.target);
}

// Out of the list with no update and no callback: what it would call back
// with is gone.
void drop(AnimRecord& r) {
    r.removed = true;
    list().has_removed = true;
}

void call(AnimRecord& r) {
    r.called = true;
    if (r.backcall) r.backcall(r.target);
}

// The countdown form: any callback mode but 2 (at the end of the run) and 3
// (at removal).
bool is_countdown(double mode) { return !feq(mode, 2) && !feq(mode, 3); }

// The new delta of ease codes that have one; codes 3 and 6 move the base
// (the variable without this record's last delta) and the start instead.
double delta(AnimRecord& r, double& base) {
    Vector2& ts = *r.ts;
    const double span = r.value - r.start;
    switch (r.easeType) {
        case 8: {
            const double u = r.t - 0.5;
            return span * (1 - 4 * u * u);
        }
        case 9: return feq(ts.y, 0) ? 0 : r.value * std::sin(r.frame / ts.y);
        case 10: return feq(ts.y, 0) ? 0 : r.value * std::cos(r.frame / ts.y);
        case 3:
        case 6: {
            if (feq(r.t, 1)) ts.y = 1;  // the last update closes the rest
            double step = 0;
            if (r.easeType == 3) {
                step = span * ts.y;
            } else if (!feq(ts.y, 0)) {
                step = span / ts.y;
            }
            base += step;
            r.start += step;
            return 0;
        }
        default: return span * AnimValue(r.easeType, r.t);  // 0 for codes without a curve
    }
}

void run_callbacks(AnimRecord& r) {
    Vector2& arg = *r.backcallarg;
    const bool once = feq(arg.y, 0);
    if (!once && !feq(arg.y, 1)) return;
    if (feq(r.backcall_mode, 3)) return;  // at removal
    if (feq(r.backcall_mode, 2)) {
        if (fge(r.frame, r.ts->x) && !(once && r.called)) call(r);
        return;
    }
    if (fgt(arg.x, 0)) {
        arg.x -= 1;
        return;
    }
    if (!(once && r.called)) call(r);
}

bool removal_due(const AnimRecord& r) {
    if (feq(r.destroy, 0)) return fge(r.frame, r.ts->x);
    if (feq(r.destroy, 1)) return false;
    return fge(r.frame, r.destroy);
}

void remove(AnimRecord& r) {
    if (r.removed) return;
    r.removed = true;
    list().has_removed = true;
    const Vector2& arg = *r.backcallarg;
    const bool y_known = feq(arg.y, 0) || feq(arg.y, 1);
    // A countdown that ran out on the very update that ends the record would
    // otherwise never call back: the removal rule defaults to its length.
    const bool countdown_due =
        is_countdown(r.backcall_mode) && y_known && !r.called && !fgt(arg.x, 0);
    if (feq(r.backcall_mode, 3) || countdown_due) call(r);
}

void update(AnimRecord& r) {
    const Vector2& ts = *r.ts;
    if (!feq(ts.x, -1)) {
        r.frame += 1;
        if (ts.x > 0) r.t += 1 / ts.x;
        if (fge(r.frame, ts.x)) r.t = 1;
        const engine::Var var = variable(r);
        if (!var) return;
        double base = var.get() - r.last;
        r.last = delta(r, base);
        var.set(base + r.last);
    } else {
        const engine::Var var = variable(r);
        if (!var) return;
        var.set(var.get() + r.value);
    }
    run_callbacks(r);
    if (removal_due(r)) remove(r);
}

}  // namespace

std::shared_ptr<Vector2> Vector2Arg::resolve() const {
    if (const auto* v = std::get_if<std::shared_ptr<Vector2>>(&value_)) return *v;
    const RecordRef& record = std::get<RecordRef>(value_);
    const engine::Var x = record.var("x"), y = record.var("y");
    if (!x || !y) return nullptr;
    return std::make_shared<Vector2>(Vector2{x.get(), y.get()});
}

std::size_t AnimList::size() const {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return !r->removed; }));
}

AnimRecord* AnimList::find(AnimHandle handle) const {
    auto it = std::lower_bound(records.begin(), records.end(), handle,
                               [](const auto& r, AnimHandle h) { return r->handle < h; });
    if (it == records.end() || (*it)->handle != handle || (*it)->removed) return nullptr;
    return it->get();
}

AnimHandle Anim(Target target, std::string_view name, double value, int easeType, Vector2Arg ts,
                AnimCallback backcall, Vector2Arg backcallarg, std::optional<double> destroy,
                bool just, int state, int ins_cout) {
    std::shared_ptr<Vector2> span = ts.resolve();
    if (!span) {
        engine::show_message(ts_message);
        return engine::noone;
    }
    std::shared_ptr<Vector2> arg = backcallarg.resolve();
    if (!arg) {
        engine::show_message(backcallarg_message);
        return engine::noone;
    }
    const engine::Var var = StructOrEtc_var(target, name, ins_cout);
    if (!var) return engine::noone;

    const double mode = arg->x;
    const double rule = destroy ? *destroy : (is_countdown(mode) ? mode : 0);
    Walk walk;
    AnimList& l = list();
    auto owned = std::make_unique<AnimRecord>(AnimRecord{
        .handle = l.next_handle++,
        .state = state,
        .target = target,
        .name = std::string(name),
        .value = value,
        .easeType = easeType,
        .ts = std::move(span),
        .start = var.get(),
        .destroy = rule,
        .backcall = std::move(backcall),
        .backcallarg = std::move(arg),
        .backcall_mode = mode,
        .ins_cout = ins_cout,
    });
    AnimRecord& r = *owned;
    l.records.push_back(std::move(owned));
    if (just) update(r);
    return r.handle;
}

void AnimUpdate(AnimHandle which, bool _all) {
    Walk walk;
    if (which != engine::all) {
        if (AnimRecord* r = list().find(which); r && target_exists(*r)) update(*r);
        return;
    }
    // Records made during the pass wait for the next one.
    for (std::size_t i = 0, n = list().records.size(); i < n; ++i) {
        AnimRecord& r = *list().records[i];
        if (r.removed) continue;
        if (instance_gone(r)) {
            drop(r);
            continue;
        }
        if (!target_exists(r)) continue;
        if (r.state == 1 && !_all) continue;
        update(r);
    }
}

void AnimStart(AnimHandle record, bool just) {
    Walk walk;
    if (AnimRecord* r = list().find(record); r && just) update(*r);
}

void AnimStop(AnimHandle record, bool just) { AnimStart(record, just); }

void AnimStep(AnimHandle record, int n) {
    Walk walk;
    for (int i = 0; i < n; ++i) {
        AnimRecord* r = list().find(record);
        if (!r) return;
        update(*r);
    }
}

void AnimDestroy(AnimHandle which, bool just) {
    Walk walk;
    auto finish = [just](AnimRecord& r) {
        if (just) update(r);
        remove(r);
    };
    if (which != engine::all) {
        if (AnimRecord* r = list().find(which)) finish(*r);
        return;
    }
    for (std::size_t i = 0, n = list().records.size(); i < n; ++i) {
        AnimRecord& r = *list().records[i];
        if (!r.removed) finish(r);
    }
}

void AnimClear() {
    Walk walk;
    for (auto& r : list().records) r->removed = true;
    if (!list().records.empty()) list().has_removed = true;
}

}  // namespace halvir
