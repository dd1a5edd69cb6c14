// Keeping the soul inside the arena and telling its gravity modes when it
// stands on something: the push out of the walls, the landing probe under
// the soul against the walls and the platforms, the platforms' carrying,
// and which wall of the main arena the soul touches. Each arena in
// global.Arenas has a core (its interior shrunk by 16 px) and four wall
// strips, placed by the arena earlier in the same begin step.
//
// The pushes step 0.001 px and the lift 0.01 px at a time until an overlap
// ends; the end positions are found by a bounded search on the same
// overlap tests, so they are the positions that stepping would reach.
// Depends on the engine's collision queries, the arena and the platforms.
// Called only from the soul's moving frame; does not move arenas or
// platforms.
#pragma once

namespace halvir {

struct battle_Soul;

// The core test, then, while the soul overlaps no core, the push out of
// last_arena's walls in the order Up, Down, Left, Right.
void Soul_Arena_Collision(battle_Soul& soul);

// The push-out; then true when the soul overlaps no core and the landing
// probe crosses one of last_arena's walls.
bool Soul_Arena_Collision_Blue_Bottom(battle_Soul& soul);

// Carrying by a type-1 platform under the soul, then lifting the soul out
// of any platform it sank into; true when a platform lies under it (a
// rising jump passes through).
bool Soul_Touchdown_Check_Platform(battle_Soul& soul);

// The wall landing, then the platform landing (always both).
bool Touchdown_Check(battle_Soul& soul);

// Which of the main arena's walls the soul overlaps: dir 180 Up, 0 Down,
// 270 Left, 90 Right, from the last overlapped in that order (0 for none).
// Writes `collide` to the debug log.
struct SoulArenaContact {
    bool collide = false;
    double dir = 0;
};
SoulArenaContact Is_Soul_Arena_Collision(battle_Soul& soul);

// Whether a short segment 8 px above the soul (turned with it) crosses any
// arena collider; the push-out runs after the test. Nothing calls it.
bool Soul_Arena_Blue_TopTo(battle_Soul& soul);

// The purple soul's walk out of the main arena's left wall: move_length
// grows by 0.01 and the soul is put back on the line (x, y, angle) for as
// long as it touches the left wall and not the right one.
void Soul_Line_Walk(battle_Soul& soul, double line_x, double line_y, double line_angle);

}  // namespace halvir
