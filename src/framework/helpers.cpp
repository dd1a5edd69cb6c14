// The small helpers: references resolved to live instances through the
// current engine's world, overlaps through the engine's collision queries,
// the sixteen-argument adapter, frame-counter tests with the game's real
// tolerance, and the inventory and act appenders.
#include "framework/helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/global.h"

namespace halvir {
namespace {

engine::Ref calling_instance() {
    const engine::Instance* self = world().self();
    return self ? engine::Ref::instance(self->id()) : engine::Ref::none();
}

// The live instances a reference names, in creation order: the one
// instance, or every instance of a kind. Nothing for any other reference.
std::vector<engine::Instance*> instances_of(engine::Ref ref) {
    std::vector<engine::Instance*> found;
    if (ref.is(engine::Ref::Tag::instance)) {
        if (engine::Instance* i = world().find(ref.value())) found.push_back(i);
    } else if (ref.is(engine::Ref::Tag::kind)) {
        world().each(static_cast<engine::KindId>(ref.value()),
                     [&](engine::Instance& i) { found.push_back(&i); });
    }
    return found;
}

// One instance against an instance or any instance of a kind.
bool overlaps(const engine::Instance& self, engine::Ref obj) {
    if (obj.is(engine::Ref::Tag::kind)) {
        return engine::collide_kind(world(), self, static_cast<engine::KindId>(obj.value())) !=
               nullptr;
    }
    if (obj.is(engine::Ref::Tag::instance)) {
        const engine::Instance* other = world().find(obj.value());
        return other && engine::collides(self, *other);
    }
    return false;
}

// Numbers and flags compare as numbers (true is 1), with the tolerance;
// noone equals only noone.
bool same(const Arg& a, const Arg& b) {
    if (a.is_noone() || b.is_noone()) return a.is_noone() && b.is_noone();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double x = a.number(nan), y = b.number(nan);
    if (!std::isnan(x) && !std::isnan(y)) return engine::feq(x, y);
    return a == b;
}

Arg call16(const ArgFunc& func, const Arg* entries, std::size_t count) {
    if (!func) return {};
    Args16 passed;  // every entry starts as noone
    std::copy_n(entries, std::min(count, argument_count), passed.begin());
    return func(passed);
}

// The enemy record and the enemy kinds name their act lists alike.
template <class E>
void append_act(E& enemy, const std::string& act, const std::string& menu_text,
                const std::string& enemy_text) {
    array_add(enemy.act, act);
    array_add(enemy.act_menu_dialog, menu_text);
    array_add(enemy.act_enemy_dialog, enemy_text);
}

}  // namespace

void Destroy_Object() { Destroy_Object(calling_instance()); }

void Destroy_Object(engine::Ref target) {
    if (target.is(engine::Ref::Tag::instance)) {
        world().destroy(target.value());
    } else if (target.is(engine::Ref::Tag::kind)) {
        world().destroy_kind(static_cast<engine::KindId>(target.value()));
    }
}

bool IsExists(engine::Ref target) {
    if (target.is(engine::Ref::Tag::instance)) return world().exists(target.value());
    if (target.is(engine::Ref::Tag::kind)) {
        return world().count(static_cast<engine::KindId>(target.value())) > 0;
    }
    return false;
}

bool IsCollision(engine::Ref obj) { return IsCollision(obj, calling_instance()); }

bool IsCollision(engine::Ref obj, engine::Ref inst) {
    const auto selves = instances_of(inst);
    return std::any_of(selves.begin(), selves.end(),
                       [&](const engine::Instance* self) { return overlaps(*self, obj); });
}

engine::InstanceId IsCollision_Object(engine::Ref obj) {
    return IsCollision_Object(obj, calling_instance());
}

engine::InstanceId IsCollision_Object(engine::Ref obj, engine::Ref inst) {
    for (const engine::Instance* candidate : instances_of(obj)) {
        if (IsCollision(engine::Ref::instance(candidate->id()), inst)) return candidate->id();
    }
    return engine::noone;
}

std::vector<engine::InstanceId> IsCollision_Object_array(engine::Ref obj) {
    std::vector<engine::InstanceId> found;
    const engine::Ref self = calling_instance();
    for (const engine::Instance* candidate : instances_of(obj)) {
        const engine::InstanceId id = candidate->id();
        if (IsCollision(engine::Ref::instance(id), self)) found.push_back(id);
    }
    return found;
}

Arg NooneDefaultValue(const Arg& value, const Arg& fallback) {
    return value.is_noone() ? fallback : value;
}

Arg Argument_Add(const ArgFunc& func, const Args& args) {
    return call16(func, args.data(), args.size());
}

Arg Argument_Add(const ArgFunc& func, const ArgList& args) {
    if (!args) return call16(func, nullptr, 0);
    if (args->size() < argument_count) args->resize(argument_count);
    // Copied before the call: func may change the list it was given.
    const Args entries(args->begin(), args->begin() + argument_count);
    return call16(func, entries.data(), entries.size());
}

bool TimerSpace(double t, double n) {
    if (n == 0 || !std::isfinite(n) || !std::isfinite(t)) return false;
    const double rest = std::fabs(std::fmod(t, n));
    // A remainder a hair below n is a multiple too.
    return engine::feq(rest, 0) || engine::feq(rest, std::fabs(n));
}

bool InTimer(double t, double at) { return engine::feq(t, at); }

bool InTimer(double t, double at, double to) { return engine::fge(t, at) && engine::fle(t, to); }

bool ComboMatch_And(const Arg& value, const Args& array) {
    return std::all_of(array.begin(), array.end(), [&](const Arg& a) { return same(a, value); });
}

bool ComboMatch_Or(const Arg& value, const Args& array) {
    return std::any_of(array.begin(), array.end(), [&](const Arg& a) { return same(a, value); });
}

void Add_Item(std::string name, std::string info, ArgFunc effect, Args args) {
    if (!effect) effect = [](const Args16&) { return Arg{}; };
    ItemLists& items = global.Player.Item;
    items.Name.push_back(std::move(name));
    items.Info.push_back(std::move(info));
    items.Effect.push_back(std::move(effect));
    items.Args.push_back(std::move(args));
}

void Add_Act(EnemyRecord& enemy, const std::string& act, const std::string& menu_text,
             const std::string& enemy_text) {
    append_act(enemy, act, menu_text, enemy_text);
}

void Add_Act(engine::Ref enemy, const std::string& act, const std::string& menu_text,
             const std::string& enemy_text) {
    if (!enemy.is(engine::Ref::Tag::instance)) return;
    auto* fields = dynamic_cast<EnemyFields*>(world().find(enemy.value()));
    if (fields) append_act(*fields, act, menu_text, enemy_text);
}

}  // namespace halvir
