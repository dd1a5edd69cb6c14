// Basic handles of the platform layer: ids of instances, kinds, layers and
// rooms, the special values that stand in for instances, and Ref, the tagged
// reference for arguments that may carry any of them.
#pragma once

#include <cstdint>

namespace engine {

using InstanceId = std::int64_t;
using KindId = int;
using LayerId = int;
using RoomId = int;

inline constexpr InstanceId noone = -4;
inline constexpr InstanceId all = -3;
inline constexpr InstanceId global_scope = -5;
inline constexpr InstanceId first_tween_id = -10;  // tween ids count down from here
inline constexpr KindId no_kind = -1;
inline constexpr LayerId no_layer = -1;
inline constexpr RoomId no_room = -1;

// One argument that may name an instance, an object kind, every instance,
// none, the global scope or a tween.
class Ref {
public:
    enum class Tag { noone, all, global, instance, kind, tween };

    constexpr Ref() = default;
    static constexpr Ref none() { return Ref(Tag::noone, noone); }
    static constexpr Ref every() { return Ref(Tag::all, all); }
    static constexpr Ref global() { return Ref(Tag::global, global_scope); }
    static constexpr Ref instance(InstanceId id) { return Ref(Tag::instance, id); }
    static constexpr Ref kind(KindId k) { return Ref(Tag::kind, k); }
    static constexpr Ref tween(std::int64_t id) { return Ref(Tag::tween, id); }

    constexpr Tag tag() const { return tag_; }
    constexpr std::int64_t value() const { return value_; }
    constexpr bool is(Tag t) const { return tag_ == t; }
    friend constexpr bool operator==(Ref, Ref) = default;

private:
    constexpr Ref(Tag t, std::int64_t v) : tag_(t), value_(v) {}
    Tag tag_ = Tag::noone;
    std::int64_t value_ = noone;
};

}  // namespace engine
