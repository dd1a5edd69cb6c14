// What every attack object shares: the colour code that decides when a
// touch hurts, the drawn colour, the flag that lets it hurt outside the
// enemy's turn, the flag that clips it to the box, its lifetime and its
// update count; the colour table; the two damage functions the soul's hit
// check calls once per bullet kind; and the small rules the simple kinds
// share (leaving the screen, drawing into global.Mask). Depends on the
// world's collision queries, the battle state, the shield flag and the
// player's hurt rule. Does not run the hit check itself: the soul does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/instance.h"
#include "engine/numbers.h"
#include "engine/types.h"
#include "engine/variables.h"
#include "framework/draw.h"
#include "framework/rgb.h"

namespace halvir {

// Colour codes.
namespace bullet_color {
inline constexpr double white = 0, blue = 1, orange = 2, red = 3, yellow = 5, green = 6, purple = 7;
}

// What the damage rule reads of a touching instance. A kind without these
// never hurts, and outside the enemy's turn counts as not hurting in menus.
struct HurtFields {
    double Color = bullet_color::white;
    bool menu_hurt = false;  // true: hurts in every battle state
};

// The full set most bullet kinds carry. A lifetime of minus infinity lasts
// until the bullet has left the screen; plus infinity never runs out.
struct BulletFields : HurtFields, HasColor {
    bool mask = false;  // true: drawn into global.Mask, so only inside the box
    double destroy_time = -engine::infinity;
    double timer = 0;  // updates so far
};

// The drawn colour of a code: white, blue, orange, red, yellow, green or
// purple; any other code is white.
RGB SetBulletColor(double code);

// The soul's hit test of one bullet kind against the calling instance. With
// the shield up a touch only dings (one voice a frame, however many kinds);
// otherwise, when the first touching instance (in creation order) hurts in
// menus or the battle is in the enemy's turn, its colour rule applies.
// hurt_mode defaults to the player's hurt mode; menu_hurt, when given,
// replaces the touching bullet's own.
void BulletCollision(engine::KindId object, double hurt_val = 1, double hurt_time = 0,
                     std::optional<double> hurt_mode = std::nullopt, int moving_mode = 1,
                     std::optional<bool> menu_hurt = std::nullopt, bool sound = true);

// The colour rule of the first instance of `object` that touches the calling
// instance: white, red, yellow and purple hurt; blue only while the soul
// counts as moving (Player_IsMoving(moving_mode)), orange only while it
// does not; every other code never.
void BulletColor(engine::KindId object, double hurt_val = 1, double hurt_time = 0,
                 std::optional<double> hurt_mode = std::nullopt, int moving_mode = 2,
                 bool sound = true);

// The first bullet, in creation order across every kind the soul's hit
// check tests, whose shape overlaps the soul's hurt box where both stand
// now; nullptr when none does or there is no soul. For the trace.
const engine::Instance* First_Bullet_Touching_Soul();
// "kind code" of that bullet ("kind" alone for one without a code), or ""
// when there is none.
std::string First_Bullet_Touching_Soul_Text();

// Whether an instance lies beyond the 640 by 480 screen by more than half
// its width (or height) across: its sprite's size times the magnitude of
// its scale.
bool Bullet_Outside_Screen(const engine::Instance& bullet);

// One update of a lifetime: minus infinity ends once the bullet is
// `outside` the screen; any other lifetime counts down by 1 and ends at 0 or
// less (plus infinity never does).
bool Bullet_Lifetime_Over(double& destroy_time, bool outside);

// The shared fields by name, for the animations that reach them.
engine::Var BulletFields_var(BulletFields& fields, std::string_view name);

// global.Mask as the drawing target (false when there is no mask surface),
// and back to the target before.
bool Bullet_Mask_Begin();
void Bullet_Mask_End();

// Runs draw() with global.Mask as the drawing target when `masked`, else on
// the screen. A masked bullet with no mask surface draws nothing: nothing
// would show it.
template <class F>
void Bullet_Draw_Target(bool masked, F&& draw) {
    if (!masked) {
        draw();
        return;
    }
    if (!Bullet_Mask_Begin()) return;
    draw();
    Bullet_Mask_End();
}

}  // namespace halvir
