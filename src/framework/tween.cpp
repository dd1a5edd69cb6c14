// The tween engine's calls over global._zul_anim_list and _zul_anim_data.
// The step touches no game code (writing a variable runs nothing), so it
// walks the list once and keeps the survivors in order; removal can neither
// skip nor repeat a tween. Reals compare with the game's tolerance.
#include "framework/tween.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/ease.h"
#include "framework/global.h"
#include "framework/target.h"

namespace halvir {
namespace {

using Tag = engine::Ref::Tag;

bool live() { return global._zul_anim_list && global._zul_anim_data && engine::has_current(); }

// The variable a tween writes: absent once its instance or global is gone.
engine::Var variable(const TweenRecord& r) { return StructOrEtc_var(r.target, r.name); }

// One frame of one tween; false when it is done and leaves the engine.
bool step(TweenRecord& r) {
    if (!r.target.is(Tag::global) && !world().exists(r.target.value())) return false;
    if (engine::fgt(r.delay, 0)) {
        r.delay -= 1;
        return true;
    }
    const engine::Var var = variable(r);
    // elapsed starts at 0, so a duration reached here is above 0: never a division by 0.
    if (engine::flt(r.elapsed, r.duration)) {
        r.elapsed += 1;
        const double progress = r.elapsed / r.duration;
        var.set(r.start + r.change * Anim_GetValue(r.tween, r.ease, progress, r.arg0, r.arg1));
        return true;
    }
    var.set(r.start + r.change);
    return false;
}

// What Anim_IsExists and Anim_Destroy match a tween against: decided once per
// call, since it depends on TARGET alone.
struct Match {
    engine::Ref target;
    std::string_view name;
    bool any = true;  // false: TARGET names nothing

    bool operator()(TweenId id, const TweenRecord& r) const {
        if (!any || (!name.empty() && r.name != name)) return false;
        switch (target.tag()) {
            case Tag::tween: return id == target.value();
            case Tag::global: return r.target.is(Tag::global);
            case Tag::instance: return r.target == target && world().exists(r.target.value());
            case Tag::kind: {
                if (!r.target.is(Tag::instance)) return false;
                const engine::Instance* i = world().find(r.target.value());
                return i && i->kind() == target.value();
            }
            default: return false;
        }
    }
};

Match match(engine::Ref TARGET, std::string_view VAR_NAME) {
    Match m{TARGET, VAR_NAME};
    if (TARGET.is(Tag::instance)) m.any = world().exists(TARGET.value());
    if (TARGET.is(Tag::kind)) {
        m.any = world().count(static_cast<engine::KindId>(TARGET.value())) > 0;
    }
    return m;
}

}  // namespace

void Anim_Init() {
    global._zul_anim_list.emplace();
    global._zul_anim_data.emplace();
    global._zul_anim_id = engine::first_tween_id;
}

bool Anim_Uninit() {
    global._zul_anim_list.reset();
    global._zul_anim_data.reset();
    return true;
}

std::vector<TweenId> Anim_Create(engine::Ref TARGET, std::string_view VAR_NAME, int TWEEN, int EASE,
                                 double START, double CHANGE, double DURATION, double DELAY,
                                 double ARG_0, double ARG_1) {
    std::vector<TweenId> ids;
    if (!live() || engine::flt(DURATION, 0)) return ids;
    std::vector<engine::Ref> targets;
    if (TARGET.is(Tag::global) || TARGET.is(Tag::instance)) {
        if (StructOrEtc_var_exists(TARGET, VAR_NAME)) targets.push_back(TARGET);
    } else if (TARGET.is(Tag::kind)) {
        world().each(static_cast<engine::KindId>(TARGET.value()), [&](engine::Instance& i) {
            if (i.var(VAR_NAME)) targets.push_back(engine::Ref::instance(i.id()));
        });
    }
    for (const engine::Ref target : targets) {
        const TweenId id = global._zul_anim_id--;
        global._zul_anim_list->push_back(id);
        global._zul_anim_data->insert_or_assign(id, TweenRecord{
            .target = target,
            .name = std::string(VAR_NAME),
            .tween = TWEEN,
            .ease = EASE,
            .start = START,
            .change = CHANGE,
            .duration = DURATION,
            .delay = DELAY,
            .arg0 = ARG_0,
            .arg1 = ARG_1,
        });
        ids.push_back(id);
    }
    return ids;
}

bool Anim_Step() {
    if (!live()) return false;
    auto& list = *global._zul_anim_list;
    auto& data = *global._zul_anim_data;
    std::size_t kept = 0;
    for (const TweenId id : list) {
        auto it = data.find(id);
        if (it == data.end()) continue;
        if (step(it->second)) {
            list[kept++] = id;
        } else {
            data.erase(it);
        }
    }
    list.resize(kept);
    return true;
}

bool Anim_IsExists(engine::Ref TARGET, std::string_view VAR_NAME) {
    if (!live()) return false;
    const Match m = match(TARGET, VAR_NAME);
    const auto& data = *global._zul_anim_data;
    const auto& list = *global._zul_anim_list;
    return std::any_of(list.begin(), list.end(), [&](TweenId id) {
        auto it = data.find(id);
        return it != data.end() && m(id, it->second);
    });
}

bool Anim_Destroy(engine::Ref TARGET, std::string_view VAR_NAME, bool SKIP) {
    if (!live()) return false;
    const Match m = match(TARGET, VAR_NAME);
    auto& data = *global._zul_anim_data;
    bool any = false;
    std::erase_if(*global._zul_anim_list, [&](TweenId id) {
        auto it = data.find(id);
        if (it == data.end() || !m(id, it->second)) return false;
        if (SKIP) variable(it->second).set(it->second.start + it->second.change);
        data.erase(it);
        any = true;
        return true;
    });
    return any;
}

}  // namespace halvir
