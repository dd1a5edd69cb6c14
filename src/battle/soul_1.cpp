// The older soul's moving frame, hits and drawing, where they differ from
// battle_Soul's; the rest is the soul's own code.
#include "battle/soul_1.h"

#include <algorithm>
#include <string>

#include "attacks/attack_kinds.h"
#include "attacks/bullet_protocol.h"
#include "battle/arena.h"
#include "battle/player.h"
#include "battle/soul_collision.h"
#include "battle/soul_extras.h"
#include "battle/soul_hurt.h"
#include "battle/soul_modes.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "engine/sinks.h"
#include "framework/System_Camera.h"
#include "framework/current.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr int snd_slam = 7;
constexpr int snd_afterimage = 26;

// Null when the room has no arena; both callers test for it.
battle_Arena* the_arena() {
    return static_cast<battle_Arena*>(world().first(engine::kind_of<battle_Arena>()));
}

// The lane heights of the arena: top + k * height / 6 for k = 1 to 5.
double lane_y(const battle_Arena& a, double k) {
    // The arena's y is its centre. With y 320 and height 130 the top is 255, lane 1 lies near
    // 276.7 and lane 3 at 320.
    return a.y - a.Arena_Height / 2 + k * a.Arena_Height / 6;
}

// Mode 4: the landing shakes the camera once, plainly.
void move_slam_1(battle_Soul& s) {
    const double speed = global.Soul.Speed;
    const engine::Vec2 cs = engine::cos_sin_degrees(s.image_angle);
    // Left and right held together cancel to 0. The sideways step comes before the ground test, so
    // the test sees the soul's new place.
    const double side = (Input_Right() ? speed : 0) - (Input_Left() ? speed : 0);
    s.x += side * cs.x;
    s.y -= side * cs.y;
    if (!Touchdown_Check(s)) {
        // Toward its own down: the angle + 270.
        const engine::Vec2 down = engine::cos_sin_degrees(s.image_angle + 270);
        s.x += global.Soul.SlamSpeed * down.x;
        s.y -= global.Soul.SlamSpeed * down.y;
        return;
    }
    // Reached only on the landing frame, since a falling frame has returned above. Mode 3 then
    // takes over from the next frame, so the shake and the sound are not repeated. A SlamSpeed of
    // 10 passes 5 and 10.5 to the shake.
    SetSoulMode(3, s.image_angle);
    Camera_Shake(global.Soul.SlamSpeed * 0.5, global.Soul.SlamSpeed * 1.05);
    PlaySound(snd_slam);
}

// Mode 5 in screen axes: Left wins over Right, a diagonal moves Speed in
// all, and before any arrow the soul runs down.
void move_orange_1(battle_Soul& s) {
    Orange_Pick_Dir(s, true);
    // The conditional yields a temporary string in both cases, a copy when a run is picked, and
    // the const reference keeps it alive to the end of the function. The stored direction stays
    // empty until an arrow picks one.
    const std::string& dir = s.orangesoul_dir.empty() ? std::string("Down") : s.orangesoul_dir;
    // The longest single name, "Right", has 5 letters and the shortest diagonal, "LeftUp", has 6,
    // so length alone tells them apart.
    const bool diagonal = dir.size() > 5;  // "LeftUp" and the like
    // 0.707 is about 1 / sqrt(2). At Speed 2.5 a diagonal moves about 1.77 px on each axis, which
    // is 2.5 px along its path.
    const double step = global.Soul.Speed * (diagonal ? 0.707 : 1);
    // Four separate tests, not a chain, so "LeftUp" matches two of them and moves on both axes.
    if (dir.find("Left") != std::string::npos) s.x -= step;
    if (dir.find("Right") != std::string::npos) s.x += step;
    if (dir.find("Up") != std::string::npos) s.y -= step;
    if (dir.find("Down") != std::string::npos) s.y += step;
}

// Mode 9 on five fixed lanes of the arena.
void move_lanes(battle_Soul_1& s) {
    const battle_Arena* a = the_arena();
    if (!a) return;
    if (Input_Up_Pressed()) s.target_line_index -= 1;
    if (Input_Down_Pressed()) s.target_line_index += 1;
    // Clamped before the height is worked out, so pressing past an outer lane keeps the soul on
    // lane 1 or 5.
    s.target_line_index = std::clamp(s.target_line_index, 1.0, 5.0);
    s.purple_target_y = lane_y(*a, s.target_line_index);
    // Covers half the remaining distance each frame: 20 px away becomes 10, then 5, then 2.5.
    s.y += (s.purple_target_y - s.y) / 2;
    if (Input_Left()) s.x -= global.Soul.Speed;
    if (Input_Right()) s.x += global.Soul.Speed;
    // Keeps the soul's centre 3 px inside the side walls: a width of 130 allows 62 px either way.
    const double half = a->Arena_Width / 2 - 3;
    s.x = std::clamp(s.x, a->x - half, a->x + half);
}

// The shield's blocks: green bones it touches and spears from the side it
// guards, each with its own sound, flash and after-image.
void shield_blocks(battle_Soul_1& s) {
    world().each<soul_shield>([&](soul_shield& shield) {
        for (engine::Instance* i : engine::collide_all(world(), shield, engine::kind_of<bullet_bone>())) {
            auto& bone = static_cast<bullet_bone&>(*i);
            // Bones of other colours pass the shield untouched.
            if (!engine::feq(bone.Color, bullet_color::green)) continue;
            PlaySound(snd_afterimage);
            bone.alarm[1] = 5;
            bone.destroy_time = 0;
            world().create<soul_shield_shadow>(s.x, s.y, global.Layer.Player);
        }
    });
    // May be null, in which case the after-image below takes angle 0.
    const auto* shield = world().find_as<soul_shield>(s.green_shield);
    world().each<bullet_spear>([&](bullet_spear& spear) {
        // As directions: the spear maker writes "from up" as -180.
        if (!engine::feq(engine::wrap_degrees(spear.angle - global.Soul.Green_Dir), 0)) return;
        // A spear is caught only while its length is above 10 and at most 50.
        if (!(engine::fgt(spear.length, 10) && engine::fle(spear.length, 50))) return;
        // The spear is not read again after this; what follows needs only the soul and the shield.
        world().destroy(spear);
        PlaySound(snd_afterimage);
        s.alarm[1] = 5;
        auto& shadow = world().create<soul_shield_shadow>(s.x, s.y, global.Layer.Player);
        shadow.image_angle = shield ? shield->image_angle : 0;
    });
}

}  // namespace

void battle_Soul_1::on_create() {
    // The soul's fields, without touching can_move, which it does not read.
    const bool can_move = global.can_move;
    battle_Soul::on_create();
    global.can_move = can_move;
    global.easymode = false;
    global.debug = false;
    canmove = true;
    // Must follow the base creation, which resets ControlManner to 0. Any value but 0 means T, G,
    // F, H.
    ControlManner.Green = 1;
    line_number = 5;
    // The middle of the five lanes.
    target_line_index = 3;
    purple_target_y = 320;
}

void battle_Soul_1::on_user(int n) {
    if (n == 1) Soul_1_Step();
    if (n == 2) Soul_1_Hits();
    if (n == 0) Soul_1_Draw();
}

void battle_Soul_1::Soul_1_Step() {
    SoulRecord& soul = global.Soul;
    timer += 1;
    // Written to the global record every frame, so a speed set elsewhere lasts only until the next
    // moving frame.
    soul.Speed = Input_Cancel() ? 1.25 : 2.5;
    if (canmove) {
        const double mode = soul.Mode;
        // One branch runs per frame, on the mode read beforehand: a slam that lands here does not
        // also fall as mode 3 in the same frame. Modes not replaced here use the shared movement.
        if (engine::feq(mode, 4)) move_slam_1(*this);
        else if (engine::feq(mode, 5)) move_orange_1(*this);
        else if (engine::feq(mode, 9)) move_lanes(*this);
        else Soul_Move(*this, mode);
    }

    Soul_Shield_Step(*this);
    if (auto* shield = world().find_as<soul_shield>(green_shield)) {
        // The angle is copied before the shield can be destroyed below, so the soul keeps the
        // shield's last angle.
        if (soul.Yellow) image_angle = shield->image_angle;
        if (!soul.Green) {
            world().destroy(*shield);
            // Clearing the id keeps later lookups this frame from asking for the destroyed shield.
            green_shield = engine::noone;
        }
    }
    shield_blocks(*this);

    if (soul.Yellow) {
        if (engine::feq(soul.Mode, 8)) Soul_Move_Yellow(*this);
        // Speed doubles as degrees here: 2.5 a frame, or 1.25 with cancel held.
        if (Input_GetKey('N')) image_angle += soul.Speed;
        if (Input_GetKey('M')) image_angle -= soul.Speed;
        if (Input_Confirm_Pressed()) Soul_Fire(*this, "snd_heartshot");
    }

    Soul_Shots_Against_Boxes();
    Soul_Shield_Frame(*this);
    // The push-out comes after every movement, mode 8's walk included, so a step into a wall is
    // corrected in the same frame, before the trails are left.
    Soul_Arena_Collision(*this);
    Soul_Trails(*this, 5);
}

void battle_Soul_1::Soul_1_Hits() {
    const double hurt_value = global.easymode ? 1 : 2;
    // Published globally before the bullet checks below, which pass the same value for most kinds.
    global.hurt_value = hurt_value;
    using engine::kind_of;
    for (engine::KindId k : {kind_of<bullet_gb>(), kind_of<battle_gb_beam>(), kind_of<bullet_bone>(),
                             kind_of<bullet_bone_head>()})
        BulletCollision(k, hurt_value, 0);
    BulletCollision(kind_of<bullet_spear>(), 7, 15, 0);
    BulletCollision(kind_of<bullet_box>(), 1, 0);
    BulletCollision(kind_of<bullet_bone_wall>(), hurt_value, 0);
    BulletCollision(kind_of<bullet_bone_thorn>(), hurt_value, 0);
    BulletCollision(kind_of<bullet_blade>(), 20, 120, 1);

    const PlayerRecord& p = global.Player;
    // Tested after the bullet checks. HP and KR must both be used up: HP 0 with KR 5 is still
    // alive.
    if (p.HP <= 0 && p.KR <= 0 && p.CanDeath) Soul_Death_Road(Vector2{x, y});
}

void battle_Soul_1::Soul_1_Draw() {
    if (global.Soul.Purple) {
        if (const battle_Arena* a = the_arena()) {
            // The lines stop 6 px short of each side: a width of 130 gives 59 px either way from
            // the centre.
            const double half = (a->Arena_Width - 12) / 2;
            const auto purple = engine::Corners::all(engine::make_color(128, 0, 128));
            for (int k = 1; k <= 5; ++k) {
                const double ly = lane_y(*a, k);
                engine::current().renderer.draw_rectangle(a->x - half, ly - 1, a->x + half, ly + 1, purple, 1);
            }
        }
    }
    // Drawn last, so the soul lies over its lanes. The qualified name bypasses the override; a
    // plain on_user(0) would come back here without end.
    battle_Soul::on_user(0);
}

void battle_Soul_1::Debug_Message(std::string_view label, double value) const {
    engine::debug_log(std::string(label) + " : " + std::to_string(value));
}

engine::Var battle_Soul_1::var(std::string_view name) {
    static const engine::FieldTable<battle_Soul_1> fields{
        {"canmove", &battle_Soul_1::canmove},
        {"line_number", &battle_Soul_1::line_number},
        {"target_line_index", &battle_Soul_1::target_line_index},
        {"purple_target_y", &battle_Soul_1::purple_target_y},
    };
    // Own fields come first, so one of them would hide a base field of the same name.
    if (auto v = fields.find(*this, name)) return v;
    return battle_Soul::var(name);
}

}  // namespace halvir
