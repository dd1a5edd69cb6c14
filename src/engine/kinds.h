// The table of object kinds. Every kind is a class deriving from Instance
// with a static `kind_name`; its number is its place in the table, which the
// game fills in its own object order with kind_of<T>() at start-up. A kind
// first named later is appended.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "engine/types.h"

namespace engine {

using KindFactory = std::function<std::unique_ptr<Instance>()>;

struct KindInfo {
    std::string name;
    KindFactory make;
};

class Kinds {
public:
    KindId add(std::string name, KindFactory make);
    // nullptr for a number that names no kind.
    const KindInfo* info(KindId kind) const;
    KindId find(std::string_view name) const;
    int size() const { return static_cast<int>(kinds_.size()); }

private:
    std::vector<KindInfo> kinds_;
};

// The program's one table of kinds: kinds are program structure, shared by
// every Engine.
Kinds& kinds();

template <class T>
struct KindSlot {
    static inline KindId id = no_kind;
};

template <class T>
KindId kind_of() {
    if (KindSlot<T>::id == no_kind) {
        KindSlot<T>::id = kinds().add(std::string(T::kind_name), [] { return std::make_unique<T>(); });
    }
    return KindSlot<T>::id;
}

}  // namespace engine
