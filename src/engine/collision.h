// Collision: the oriented-rectangle shapes of instances and the queries the
// game makes with them (instance vs instance, vs a kind, at another place,
// line segments, rectangle in rectangle). Exact separating-axis tests in
// doubles; two shapes overlap only when they share positive area.
// Depends on the sprite table (a sprite's mask) and the World (passes in
// creation order). Does not move instances, push them out or keep any cache:
// every query reads the current fields.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprites.h"
#include "engine/types.h"

namespace engine {

class Instance;
class World;

// A mask becomes an oriented rectangle (a Quad) under origin, scale and
// angle; the tests below hold for any parallelogram.

// False for a quad of zero area (a scale of 0, an empty mask) or with a
// non-finite corner: nothing overlaps such a quad and no segment crosses it.
bool has_area(const Quad& q);

// True when a and b share positive area; touching edges or corners do not.
bool overlap(const Quad& a, const Quad& b);

// True when the closed segment p-q meets the closed quad (its boundary
// included). A zero-length segment is a point test.
bool segment_crosses(const Quad& shape, Vec2 p, Vec2 q);

// A sprite's mask placed at (x, y): each mask corner moves by minus the
// origin, is scaled (a negative scale mirrors), turned by angle degrees
// counterclockwise on screen (y grows downward) and moved to (x, y).
// Nothing when the sprite has no mask or a value is not finite.
std::optional<Quad> place_mask(const Sprite& sprite, double x, double y, double xscale,
                               double yscale, double angle);

// The instance's shape: its mask_index sprite if set, else its sprite_index.
// Nothing when that sprite is missing or has no mask.
std::optional<Quad> shape_of(const Instance& inst);
// The same shape as if the instance stood at (x, y).
std::optional<Quad> shape_at(const Instance& inst, double x, double y);

// Instance queries. A dead instance collides with nothing, and an instance
// never collides with itself. Searches over a kind walk creation order and
// skip dead instances; "first" is the first in that order.
bool collides(const Instance& a, const Instance& b);
Instance* collide_kind(World& world, const Instance& self, KindId kind);
std::vector<Instance*> collide_all(World& world, const Instance& self, KindId kind);

// As above with self's shape moved to (x, y).
Instance* place_meeting(World& world, const Instance& self, double x, double y, KindId kind);
bool place_meeting(const Instance& self, double x, double y, const Instance& other);

// The first live instance of kind whose shape the segment crosses, other
// than exclude.
Instance* collision_line(World& world, double x1, double y1, double x2, double y2, KindId kind,
                         const Instance* exclude = nullptr);
bool line_hits(const Instance& inst, double x1, double y1, double x2, double y2);

// Where axis-aligned rectangle a stands against b: wholly inside (bounds
// included), partly (sharing an edge or corner counts), or not at all.
// Corners may come in either order; a NaN makes it outside.
enum class RectRelation { outside, inside, overlap };
RectRelation rectangle_in_rectangle(double ax1, double ay1, double ax2, double ay2, double bx1,
                                    double by1, double bx2, double by2);

}  // namespace engine
