// The table of object kinds. Every kind is a class deriving from Instance
// with a static `kind_name`; its number is its place in the table, which the
// game fills in its own object order with kind_of<T>() at start-up. A kind
// first named later is appended.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/instance.h"
#include "engine/types.h"

namespace engine {

using KindFactory = std::function<std::unique_ptr<Instance>()>;

struct KindInfo {
    std::string name;
    KindFactory make;
    OwnHandlers own;
};

class Kinds {
public:
    KindId add(std::string name, KindFactory make, OwnHandlers own = {});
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

// Which of the frame's handlers T defines: &T::on_step names Instance's own
// unless T, or a kind between, declares one.
template <class T>
OwnHandlers own_handlers() {
    using Inherited = void (Instance::*)();
    return {!std::is_same_v<decltype(&T::on_begin_step), Inherited>,
            !std::is_same_v<decltype(&T::on_step), Inherited>,
            !std::is_same_v<decltype(&T::on_end_step), Inherited>,
            !std::is_same_v<decltype(&T::on_draw_end), Inherited>,
            !std::is_same_v<decltype(&T::on_draw_gui), Inherited>,
            !std::is_same_v<decltype(&T::on_draw_gui_end), Inherited>};
}

template <class T>
KindId kind_of() {
    if (KindSlot<T>::id == no_kind) {
        KindSlot<T>::id = kinds().add(std::string(T::kind_name), [] { return std::make_unique<T>(); },
                                      own_handlers<T>());
    }
    return KindSlot<T>::id;
}

}  // namespace engine
