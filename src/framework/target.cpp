// Named variables of instances, kinds, the global scope and records, for the
// value animations. Needs a current engine for everything but records; with
// none, only records have variables.
#include "framework/target.h"

#include "engine/engine.h"

namespace halvir {
namespace {

// The instance a reference reads through, or null.
engine::Instance* instance_of(engine::Ref ref, int ins_cout) {
    if (!engine::has_current()) return nullptr;
    engine::World& world = engine::current().world;
    if (ref.is(engine::Ref::Tag::instance)) return world.find(ref.value());
    if (!ref.is(engine::Ref::Tag::kind)) return nullptr;
    const auto kind = static_cast<engine::KindId>(ref.value());
    if (ins_cout < 0) return world.first(kind);
    int seen = 0;
    return world.find_if(kind, [&](engine::Instance&) { return seen++ == ins_cout; });
}

}  // namespace

engine::Var StructOrEtc_var(const Target& target, std::string_view name, int ins_cout) {
    if (const RecordRef* record = target.record()) return record->var(name);
    if (target.is_global()) {
        return engine::has_current() ? engine::current().globals.find(name) : engine::Var{};
    }
    engine::Instance* instance = instance_of(target.ref(), ins_cout);
    return instance ? instance->var(name) : engine::Var{};
}

bool StructOrEtc_exists(const Target& target, int ins_cout) {
    if (target.record() || target.is_global()) return true;
    return instance_of(target.ref(), ins_cout) != nullptr;
}

bool StructOrEtc_var_exists(const Target& target, std::string_view name) {
    return StructOrEtc_var(target, name).exists();
}

std::optional<double> StructOrEtc_var_get(const Target& target, std::string_view name) {
    const engine::Var var = StructOrEtc_var(target, name);
    if (!var) return std::nullopt;
    return var.get();
}

bool StructOrEtc_var_set(const Target& target, std::string_view name, double value) {
    const engine::Var var = StructOrEtc_var(target, name);
    var.set(value);
    return var.exists();
}

}  // namespace halvir
