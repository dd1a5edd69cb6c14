// The soul against the arena's colliders and the platforms. Where the game
// steps the soul 0.001 px (the push) or 0.01 px (the lift, the line walk)
// until an overlap ends, the number of steps is searched for instead:
// moving straight through a convex shape, the steps that still overlap it
// form one run, so doubling and then halving the count finds the first
// step out of it with the same overlap test the stepping would use.
#include "battle/soul_collision.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/arena.h"
#include "battle/soul.h"
#include "battle/soul_extras.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "engine/sinks.h"
#include "framework/current.h"
#include "framework/global.h"

namespace halvir {

namespace {

constexpr double push_step = 0.001;  // px per step out of a wall
constexpr double lift_step = 0.01;   // px per step out of a platform, and of the line walk

// Far beyond any wall strip or platform: a search that gets this far stops.
constexpr std::int64_t max_steps = std::int64_t{1} << 40;

// The first n after `from` for which holds(n) is false, given holds(from)
// and that the n for which it holds form one run.
template <class F>
std::int64_t first_false(F&& holds, std::int64_t from = 0) {
    std::int64_t in = from, out = from + 1;
    for (std::int64_t d = 1; holds(out); d *= 2) {
        if (d >= max_steps) return out;
        in = out;
        out = from + 2 * d;
    }
    while (out - in > 1) {
        const std::int64_t mid = in + (out - in) / 2;
        (holds(mid) ? in : out) = mid;
    }
    return out;
}

// d px toward `angle` (degrees, counterclockwise, y down).
engine::Vec2 toward(double angle, double d) {
    const engine::Vec2 cs = engine::cos_sin_degrees(angle);
    return {d * cs.x, -d * cs.y};
}

struct Segment {
    engine::Vec2 a, b;
};

// The landing probe: the segment between the points 10 px from the soul's
// centre toward its angle + 253.3 and + 275.71, just under the soul and a
// little left of its middle, moved `lift` px toward the soul's up.
Segment landing_probe(const battle_Soul& soul, double lift = 0) {
    const double a = soul.image_angle;
    const engine::Vec2 up = toward(a + 90, lift);
    const engine::Vec2 p = toward(a + 253.3, 10), q = toward(a + 275.71, 10);
    return {{soul.x + p.x + up.x, soul.y + p.y + up.y}, {soul.x + q.x + up.x, soul.y + q.y + up.y}};
}

bool crosses(const engine::Instance& inst, const Segment& s) {
    return engine::line_hits(inst, s.a.x, s.a.y, s.b.x, s.b.y);
}

engine::Instance* first_platform_crossed(const Segment& s) {
    return engine::collision_line(world(), s.a.x, s.a.y, s.b.x, s.b.y,
                                  engine::kind_of<soul_platform>());
}

// An arena's wall, with the way out of it relative to the arena's angle.
struct Wall {
    engine::InstanceId battle_Arena::*collider;
    double out;  // push direction: the arena's angle + this
    double dir;  // what Is_Soul_Arena_Collision reports for it
};
constexpr std::array<Wall, 4> walls{{
    {&battle_Arena::Arena_Collision_Up, 270, 180},
    {&battle_Arena::Arena_Collision_Down, 90, 0},
    {&battle_Arena::Arena_Collision_Left, 0, 270},
    {&battle_Arena::Arena_Collision_Right, 180, 90},
}};

engine::Instance* collider(const battle_Arena& arena, const Wall& wall) {
    return world().find(arena.*wall.collider);
}

bool overlaps(const battle_Soul& soul, engine::Vec2 at, const engine::Instance& other) {
    return engine::place_meeting(soul, at.x, at.y, other);
}

// The arena the soul's walls come from, dropped once it is gone.
battle_Arena* last_arena(battle_Soul& soul) {
    auto* arena = world().find_as<battle_Arena>(soul.last_arena);
    if (!arena) soul.last_arena = engine::noone;
    return arena;
}

// Every live arena whose core the soul overlaps becomes last_arena, in list
// order; true when there was one.
bool core_test(battle_Soul& soul) {
    bool any = false;
    for (std::size_t i = 0; i < global.Arenas.size(); ++i) {
        const auto* arena = world().find_as<battle_Arena>(global.Arenas[i]);
        if (!arena) continue;
        const engine::Instance* core = world().find(arena->Arena_Collision_Middle);
        if (core && engine::collides(soul, *core)) {
            any = true;
            soul.last_arena = arena->id();
        }
    }
    return any;
}

// Steps the soul 0.001 px toward `angle` until it no longer overlaps wall.
void push_out_of(battle_Soul& soul, const engine::Instance& wall, double angle) {
    const engine::Vec2 from{soul.x, soul.y};
    const engine::Vec2 step = toward(angle, push_step);
    auto at = [&](std::int64_t n) {
        return engine::Vec2{from.x + static_cast<double>(n) * step.x,
                            from.y + static_cast<double>(n) * step.y};
    };
    if (!overlaps(soul, from, wall)) return;
    const engine::Vec2 end =
        at(first_false([&](std::int64_t n) { return overlaps(soul, at(n), wall); }));
    soul.x = end.x;
    soul.y = end.y;
}

void push_out(battle_Soul& soul, bool core_overlapped) {
    if (core_overlapped) return;
    const battle_Arena* arena = last_arena(soul);
    if (!arena) return;
    for (const Wall& wall : walls) {
        if (const engine::Instance* c = collider(*arena, wall))
            push_out_of(soul, *c, arena->image_angle + wall.out);
    }
}

}  // namespace

void Soul_Arena_Collision(battle_Soul& soul) {
    push_out(soul, core_test(soul));
}

bool Soul_Arena_Collision_Blue_Bottom(battle_Soul& soul) {
    Soul_Arena_Collision(soul);
    if (core_test(soul)) return false;
    const battle_Arena* arena = last_arena(soul);
    if (!arena) return false;
    const Segment probe = landing_probe(soul);
    return std::ranges::any_of(walls, [&](const Wall& wall) {
        const engine::Instance* c = collider(*arena, wall);
        return c && crosses(*c, probe);
    });
}

bool Soul_Touchdown_Check_Platform(battle_Soul& soul) {
    // A rising jump passes up through platforms and is not carried.
    const bool rising = soul.jumping && engine::fgt(soul.jumpspeed, 0);

    // Carrying: only the first platform under the soul counts.
    if (auto* p =
            static_cast<soul_platform*>(first_platform_crossed(landing_probe(soul, -lift_step)))) {
        if (engine::feq(p->type, 1) && !rising) {
            soul.x += p->x - p->x_old;
            soul.y += p->y - p->y_old;
        }
    }

    // Resting: the soul is lifted 0.01 px at a time while the probes 0.01 px
    // below and above its landing probe both cross a platform. In steps of
    // 0.01 px from the landing probe, lifted k times the soul tests the
    // probe at k - 1 and k + 1, so it stops at the first k whose k + 1 is
    // clear (k 1 when the probe itself is clear).
    auto probe_at = [&](std::int64_t n) {
        return landing_probe(soul, static_cast<double>(n) * lift_step);
    };
    auto any_at = [&](std::int64_t n) { return first_platform_crossed(probe_at(n)) != nullptr; };
    if (!any_at(-1) || rising) return false;
    std::int64_t lifts = 0;
    if (any_at(1)) {
        if (!any_at(0)) {
            lifts = 1;
        } else {
            // Past each platform the probe meets in turn; a platform left
            // behind is never met again.
            std::int64_t n = 2;
            for (int left = world().count(engine::kind_of<soul_platform>()); left >= 0; --left) {
                const engine::Instance* p = first_platform_crossed(probe_at(n));
                if (!p) break;
                n = first_false([&](std::int64_t m) { return crosses(*p, probe_at(m)); }, n);
            }
            lifts = n - 1;
        }
    }
    const engine::Vec2 up = toward(soul.image_angle + 90, static_cast<double>(lifts) * lift_step);
    soul.x += up.x;
    soul.y += up.y;
    return true;
}

bool Touchdown_Check(battle_Soul& soul) {
    const bool wall = Soul_Arena_Collision_Blue_Bottom(soul);
    const bool platform = Soul_Touchdown_Check_Platform(soul);
    return wall || platform;
}

SoulArenaContact Is_Soul_Arena_Collision(battle_Soul& soul) {
    SoulArenaContact contact;
    if (const auto* arena = world().find_as<battle_Arena>(global.MainArena)) {
        for (const Wall& wall : walls) {
            const engine::Instance* c = collider(*arena, wall);
            if (c && engine::collides(soul, *c)) {
                contact.collide = true;
                contact.dir = wall.dir;
            }
        }
    }
    engine::debug_log(contact.collide ? "true" : "false");
    return contact;
}

bool Soul_Arena_Blue_TopTo(battle_Soul& soul) {
    const engine::Vec2 cs = engine::cos_sin_degrees(soul.image_angle);
    const double s = cs.y, c = cs.x;
    const bool hit = engine::collision_line(world(), soul.x - 7 + 8 * s, soul.y - 8 * c + 4 * s,
                                            soul.x + 5 + 8 * s, soul.y - 8 * c - 4 * s,
                                            engine::kind_of<Arena_Collision>()) != nullptr;
    Soul_Arena_Collision(soul);
    return hit;
}

void Soul_Line_Walk(battle_Soul& soul, double line_x, double line_y, double line_angle) {
    if (!engine::feq(Is_Soul_Arena_Collision(soul).dir, 270)) return;
    const auto* arena = world().find_as<battle_Arena>(global.MainArena);
    const engine::Instance* left = collider(*arena, walls[2]);
    const engine::Instance* right = collider(*arena, walls[3]);
    if (!left) return;
    const double from = soul.move_length;
    auto at = [&](std::int64_t n) {
        const engine::Vec2 d = toward(line_angle, from + static_cast<double>(n) * lift_step);
        return engine::Vec2{line_x + d.x, line_y + d.y};
    };
    // The walk ends on leaving the left wall, or earlier on touching the
    // right one: the right wall's strip is far deeper than the box is wide,
    // so once met on the way it is not left again before the left wall is.
    std::int64_t n = first_false([&](std::int64_t m) { return overlaps(soul, at(m), *left); });
    if (right && overlaps(soul, at(n), *right)) {
        std::int64_t clear = 0;
        while (n - clear > 1) {
            const std::int64_t mid = clear + (n - clear) / 2;
            (overlaps(soul, at(mid), *right) ? n : clear) = mid;
        }
    }
    soul.move_length = from + static_cast<double>(n) * lift_step;
    const engine::Vec2 end = at(n);
    soul.x = end.x;
    soul.y = end.y;
}

}  // namespace halvir
