// Collision shapes and queries: separating-axis tests on oriented rectangles
// in doubles, and the world-level searches built on them.
// Depends on the sprite table and the World's creation-order passes.
// Does not allocate except in collide_all, and keeps no state between calls.
//
// No tolerance is used: touching is decided by exact comparisons. Turns by a
// whole multiple of 90 degrees use exact sines and cosines so that turned
// boxes touch exactly; at other angles rounding in the last bit may decide an
// exact touch either way, which no caller relies on.
#include "engine/collision.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/instance.h"
#include "engine/world.h"

namespace engine {

namespace {

Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
double dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 perp(Vec2 v) {
    return {-v.y, v.x};
}

struct Span {
    double lo, hi;
};

// The quad's extent along axis n, measured from o. Measuring from a nearby
// point keeps the products small, so less is lost to rounding far from (0, 0).
Span project(const Quad& q, Vec2 o, Vec2 n) {
    double lo = dot(q.corner[0] - o, n), hi = lo;
    for (int i = 1; i < 4; ++i) {
        double d = dot(q.corner[i] - o, n);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

Span xspan(const Quad& q) {
    auto [a, b] = std::minmax({q.corner[0].x, q.corner[1].x, q.corner[2].x, q.corner[3].x});
    return {a, b};
}
Span yspan(const Quad& q) {
    auto [a, b] = std::minmax({q.corner[0].y, q.corner[1].y, q.corner[2].y, q.corner[3].y});
    return {a, b};
}

// Open spans share an inner part; closed ones share a point. Written so that
// a NaN makes them apart.
bool share_inside(Span a, Span b) {
    return a.hi > b.lo && b.hi > a.lo;
}
bool share_point(Span a, Span b) {
    return a.hi >= b.lo && b.hi >= a.lo;
}

const Sprite* mask_sprite(const Instance& inst) {
    int index = inst.mask_index >= 0 ? inst.mask_index : inst.sprite_index;
    return inst.world().engine().sprites.get(index);
}

}  // namespace

bool has_area(const Quad& q) {
    for (const Vec2& c : q.corner) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    }
    Vec2 e0 = q.corner[1] - q.corner[0], e1 = q.corner[2] - q.corner[1];
    return e0.x * e1.y - e0.y * e1.x != 0;
}

bool overlap(const Quad& a, const Quad& b) {
    if (!has_area(a) || !has_area(b)) return false;
    // The screen axes first: the cheap test that rejects most pairs.
    if (!share_inside(xspan(a), xspan(b)) || !share_inside(yspan(a), yspan(b))) return false;
    for (const Quad* q : {&a, &b}) {
        const Vec2 o = q->corner[0];
        for (int i = 0; i < 2; ++i) {
            const Vec2 n = perp(q->corner[i + 1] - q->corner[i]);
            if (!share_inside(project(a, o, n), project(b, o, n))) return false;
        }
    }
    return true;
}

bool segment_crosses(const Quad& shape, Vec2 p, Vec2 q) {
    if (!has_area(shape)) return false;
    for (Vec2 v : {p, q}) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    }
    if (!share_point(xspan(shape), {std::min(p.x, q.x), std::max(p.x, q.x)}) ||
        !share_point(yspan(shape), {std::min(p.y, q.y), std::max(p.y, q.y)})) {
        return false;
    }
    const Vec2 o = shape.corner[0];
    for (int i = 0; i < 2; ++i) {
        const Vec2 n = perp(shape.corner[i + 1] - shape.corner[i]);
        double dp = dot(p - o, n), dq = dot(q - o, n);
        if (!share_point(project(shape, o, n), {std::min(dp, dq), std::max(dp, dq)})) return false;
    }
    // The segment's own normal; for a zero-length segment it is zero and
    // separates nothing, leaving the point test above.
    const Vec2 n = perp(q - p);
    double d = dot(p - o, n);
    return share_point(project(shape, o, n), {d, d});
}

std::optional<Quad> place_mask(const Sprite& sprite, double x, double y, double xscale,
                               double yscale, double angle) {
    if (!sprite.mask) return std::nullopt;
    const CollisionRect& m = *sprite.mask;
    const Vec2 local[4] = {
        {m.left, m.top}, {m.right, m.top}, {m.right, m.bottom}, {m.left, m.bottom}};
    const Vec2 t = cos_sin_degrees(angle);  // (cos, sin)
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        double lx = (local[i].x - sprite.xorigin) * xscale;
        double ly = (local[i].y - sprite.yorigin) * yscale;
        // Counterclockwise on screen with y down: (1, 0) turned by 90 is (0, -1).
        quad.corner[i] = {x + lx * t.x + ly * t.y, y - lx * t.y + ly * t.x};
        if (!std::isfinite(quad.corner[i].x) || !std::isfinite(quad.corner[i].y)) {
            return std::nullopt;
        }
    }
    return quad;
}

std::optional<Quad> shape_at(const Instance& inst, double x, double y) {
    const Sprite* sprite = mask_sprite(inst);
    if (!sprite) return std::nullopt;
    return place_mask(*sprite, x, y, inst.image_xscale, inst.image_yscale, inst.image_angle);
}

std::optional<Quad> shape_of(const Instance& inst) {
    return shape_at(inst, inst.x, inst.y);
}

namespace {

// Whether a shape already placed meets other (live, not self, with a shape).
bool meets(const Quad& shape, const Instance& self, const Instance& other) {
    if (&other == &self || !other.exists()) return false;
    std::optional<Quad> theirs = shape_of(other);
    return theirs && overlap(shape, *theirs);
}

// The first live instance of kind other than self that shape overlaps.
Instance* first_meeting(World& world, const Instance& self, const std::optional<Quad>& shape,
                        KindId kind) {
    if (!shape || !self.exists()) return nullptr;
    return world.find_if(kind, [&](const Instance& other) { return meets(*shape, self, other); });
}

}  // namespace

bool collides(const Instance& a, const Instance& b) {
    if (&a == &b || !a.exists()) return false;
    std::optional<Quad> shape = shape_of(a);
    return shape && meets(*shape, a, b);
}

Instance* collide_kind(World& world, const Instance& self, KindId kind) {
    return first_meeting(world, self, shape_of(self), kind);
}

std::vector<Instance*> collide_all(World& world, const Instance& self, KindId kind) {
    std::vector<Instance*> found;
    std::optional<Quad> shape = shape_of(self);
    if (!shape || !self.exists()) return found;
    world.each(kind, [&](Instance& other) {
        if (meets(*shape, self, other)) found.push_back(&other);
    });
    return found;
}

Instance* place_meeting(World& world, const Instance& self, double x, double y, KindId kind) {
    return first_meeting(world, self, shape_at(self, x, y), kind);
}

bool place_meeting(const Instance& self, double x, double y, const Instance& other) {
    if (&self == &other || !self.exists()) return false;
    std::optional<Quad> shape = shape_at(self, x, y);
    return shape && meets(*shape, self, other);
}

bool line_hits(const Instance& inst, double x1, double y1, double x2, double y2) {
    if (!inst.exists()) return false;
    std::optional<Quad> shape = shape_of(inst);
    return shape && segment_crosses(*shape, {x1, y1}, {x2, y2});
}

Instance* collision_line(World& world, double x1, double y1, double x2, double y2, KindId kind,
                         const Instance* exclude) {
    return world.find_if(kind, [&](const Instance& inst) {
        return &inst != exclude && line_hits(inst, x1, y1, x2, y2);
    });
}

RectRelation rectangle_in_rectangle(double ax1, double ay1, double ax2, double ay2, double bx1,
                                    double by1, double bx2, double by2) {
    for (double v : {ax1, ay1, ax2, ay2, bx1, by1, bx2, by2}) {
        if (std::isnan(v)) return RectRelation::outside;
    }
    const Span ax{std::min(ax1, ax2), std::max(ax1, ax2)},
        ay{std::min(ay1, ay2), std::max(ay1, ay2)};
    const Span bx{std::min(bx1, bx2), std::max(bx1, bx2)},
        by{std::min(by1, by2), std::max(by1, by2)};
    if (ax.lo >= bx.lo && ax.hi <= bx.hi && ay.lo >= by.lo && ay.hi <= by.hi) {
        return RectRelation::inside;
    }
    return share_point(ax, bx) && share_point(ay, by) ? RectRelation::overlap
                                                      : RectRelation::outside;
}

}  // namespace engine
