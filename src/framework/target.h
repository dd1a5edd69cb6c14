// What the value animations act on: an instance, an object kind, the global
// scope (or noone, which is nothing), or a game record that publishes its
// numeric members by name. The StructOrEtc_ helpers read and write a named
// variable of any of these, and never create one. Depends on the engine's
// world and global variables; knows nothing of animation itself.
#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/instance.h"
#include "engine/types.h"
#include "engine/variables.h"

namespace halvir {

// A game record: any struct with `engine::Var var(std::string_view)`, such as
// global.Soul or a Vector2. Instances are not records: they can die, so they
// go by id.
template <class T>
concept NamedRecord = !std::derived_from<T, engine::Instance> &&
                      requires(T& r, std::string_view name) {
                          { r.var(name) } -> std::same_as<engine::Var>;
                      };

// A non-owning handle on a record. The record must outlive whatever holds the
// handle; the game's global records live as long as the program.
class RecordRef {
public:
    template <NamedRecord T>
    RecordRef(T& record) : object_(&record), lookup_(&lookup<T>) {}

    engine::Var var(std::string_view name) const { return lookup_(object_, name); }
    const void* address() const { return object_; }

private:
    template <class T>
    static engine::Var lookup(void* object, std::string_view name) {
        return static_cast<T*>(object)->var(name);
    }
    void* object_;
    engine::Var (*lookup_)(void*, std::string_view);
};

class Target {
public:
    Target(engine::Ref ref) : value_(ref) {}
    Target(const engine::Instance& instance) : value_(engine::Ref::instance(instance.id())) {}
    template <NamedRecord T>
    Target(T& record) : value_(RecordRef(record)) {}

    // Null for a reference (instance, kind, global scope, noone).
    const RecordRef* record() const { return std::get_if<RecordRef>(&value_); }
    // noone for a record.
    engine::Ref ref() const {
        const auto* r = std::get_if<engine::Ref>(&value_);
        return r ? *r : engine::Ref::none();
    }
    bool is_global() const { return ref().is(engine::Ref::Tag::global); }

private:
    std::variant<engine::Ref, RecordRef> value_;
};

// The variable `name` of a target, or an absent Var. A kind is read through
// its first instance in creation order, or through its instance number
// `ins_cout` (0 the first) when that is 0 or more. The global scope has the
// engine's global variables; noone, all and tween ids have nothing.
engine::Var StructOrEtc_var(const Target& target, std::string_view name, int ins_cout = -1);

// True for a record and for the global scope; otherwise whether the instance
// (or the chosen instance of the kind) exists.
bool StructOrEtc_exists(const Target& target, int ins_cout = -1);
bool StructOrEtc_var_exists(const Target& target, std::string_view name);
// Nothing when the variable is absent.
std::optional<double> StructOrEtc_var_get(const Target& target, std::string_view name);
// Writes only a variable that already exists; true when it did.
bool StructOrEtc_var_set(const Target& target, std::string_view name, double value);

}  // namespace halvir
