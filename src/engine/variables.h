// Variables by name: a numeric field of an instance, a record or the global
// scope reached through its name, as the tween engines need (get, set,
// exists). Each kind publishes a FieldTable of its numeric members; the
// global scope keeps a GlobalVars table. There is no general property bag.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A numeric variable found by name, or nothing.
class Var {
public:
    Var() = default;
    explicit Var(double* p) : real_(p) {}
    explicit Var(int* p) : whole_(p) {}
    explicit Var(bool* p) : flag_(p) {}

    bool exists() const { return real_ || whole_ || flag_; }
    explicit operator bool() const { return exists(); }
    // Reads 0 when the variable does not exist.
    double get() const;
    // Does nothing when the variable does not exist.
    void set(double v) const;

private:
    // At most one is set.
    double* real_ = nullptr;
    int* whole_ = nullptr;
    bool* flag_ = nullptr;
};

// The name-to-member table of one record or kind T.
template <class T>
class FieldTable {
public:
    using Member = std::variant<double T::*, int T::*, bool T::*>;

    FieldTable(std::initializer_list<std::pair<std::string_view, Member>> fields) {
        for (const auto& [name, member] : fields) fields_.emplace_back(std::string(name), member);
    }

    Var find(T& object, std::string_view name) const {
        for (const auto& [field, member] : fields_) {
            if (field != name) continue;
            return std::visit([&](auto m) { return Var(&(object.*m)); }, member);
        }
        return {};
    }

private:
    std::vector<std::pair<std::string, Member>> fields_;
};

// The global scope's variables by name.
class GlobalVars {
public:
    void add(std::string name, Var v) { vars_[std::move(name)] = v; }
    void remove(std::string_view name);
    Var find(std::string_view name) const;
    void clear() { vars_.clear(); }

private:
    std::map<std::string, Var, std::less<>> vars_;
};

}  // namespace engine
