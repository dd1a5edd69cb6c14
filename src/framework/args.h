// The loosely typed argument lists the game passes around: the sixteen
// arguments of Argument_Add, an item's effect arguments, the scripted waves'
// frame helpers. An Arg is noone (the filler of unused arguments), a number,
// a flag, a text or a reference to an instance or object kind. Nothing else
// in the game is loosely typed.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/types.h"
#include "framework/list.h"

namespace halvir {

class Arg {
public:
    Arg() = default;  // noone
    Arg(double v) : value_(v) {}
    Arg(int v) : value_(static_cast<double>(v)) {}
    Arg(bool v) : value_(v) {}
    Arg(std::string v) : value_(std::move(v)) {}
    Arg(const char* v) : value_(std::string(v)) {}
    Arg(engine::Ref v) : value_(v) {}

    bool is_noone() const {
        if (std::holds_alternative<std::monostate>(value_)) return true;
        const auto* r = std::get_if<engine::Ref>(&value_);
        return r && r->is(engine::Ref::Tag::noone);
    }
    bool is_number() const { return std::holds_alternative<double>(value_); }
    // A number, or the fallback for anything else (noone reads as -4).
    double number(double fallback = 0) const {
        if (const auto* d = std::get_if<double>(&value_)) return *d;
        if (const auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
        if (is_noone()) return static_cast<double>(engine::noone);
        return fallback;
    }
    const std::string* text() const { return std::get_if<std::string>(&value_); }
    const engine::Ref* ref() const { return std::get_if<engine::Ref>(&value_); }
    bool truthy() const { return number(0) > 0.5; }

    friend bool operator==(const Arg&, const Arg&) = default;

private:
    std::variant<std::monostate, double, bool, std::string, engine::Ref> value_;
};

inline constexpr std::size_t argument_count = 16;
using Args = std::vector<Arg>;                          // an argument array (copied when passed)
using ArgList = List<Arg>;                               // an argument list (shared when passed)
using Args16 = std::array<Arg, argument_count>;          // what a called function receives
using ArgFunc = std::function<Arg(const Args16&)>;       // a function the game stores and calls

}  // namespace halvir
