// The soul's creation, its moving frame (user handler 1) with the movement
// of every mode, its drawing (user handler 0) and the end of the jump's
// hang (countdown 2). Moving d toward an angle a means x += d cos a,
// y -= d sin a; the soul's own right, up, left and down are its angle + 0,
// 90, 180 and 270.
#include "battle/soul.h"

#include <algorithm>
#include <array>
#include <vector>

#include "battle/arena.h"
#include "battle/soul_collision.h"
#include "battle/soul_extras.h"
#include "battle/soul_hurt.h"
#include "battle/soul_modes.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "framework/System_Camera.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/sound.h"

namespace halvir {

namespace {

constexpr int snd_slam = 7;  // the slam landing
constexpr double right = 0, up = 90, left = 180, down = 270;

bool held(int key) {
    return Input_GetKey_VK(key);
}

void move(battle_Soul& s, double d, double own_direction) {
    const engine::Vec2 cs = engine::cos_sin_degrees(s.image_angle + own_direction);
    s.x += d * cs.x;
    s.y -= d * cs.y;
}

// Mode 2: every held direction applies, so opposite keys cancel.
void move_free(battle_Soul& s) {
    const double speed = global.Soul.Speed;
    if (Input_Up()) move(s, speed, up);
    if (Input_Down()) move(s, speed, down);
    if (Input_Left()) move(s, speed, left);
    if (Input_Right()) move(s, speed, right);
}

// Mode 3: falls toward its own down, walks, and jumps from the ground while
// the jump key is held (rising 4, 3.9, 3.8 ... px per frame). A jump let go
// early hangs for countdown 2, then falls from rest.
void move_gravity(battle_Soul& s) {
    const double speed = global.Soul.Speed;
    const bool touchdown = Touchdown_Check(s);
    if (Input_Left()) move(s, speed, left);
    if (Input_Right()) move(s, speed, right);
    if (touchdown) {
        s.canjump = true;
        s.jumping = false;
        s.fallspeed = 0;
    } else {
        s.canjump = false;
    }
    if (held(JumpKey()) && s.canjump) {
        s.canjump = false;
        s.jumping = true;
        s.jumpspeed = 4;
    }
    if (s.jumping) {
        move(s, s.jumpspeed, up);
        if (held(JumpKey())) {
            s.jumpspeed -= 0.1;
        } else {
            s.jumping = false;
            s.fall = false;
            s.alarm[2] = 6;
        }
        if (engine::fge(s.jumpspeed, 0)) {
            s.fallspeed = 0;
        } else {
            s.fallspeed = -s.jumpspeed;
            s.jumping = false;
        }
    } else if (s.fall) {
        move(s, s.fallspeed, down);
        if (!touchdown) s.fallspeed = engine::flt(s.fallspeed, 4) ? s.fallspeed + 0.1 : 4;
    }
}

// Mode 4: flung toward its own down until it lands; the landing makes it
// blue at the same angle, shakes the camera and sounds.
void move_slam(battle_Soul& s) {
    const double speed = global.Soul.Speed;
    if (Input_Left()) move(s, speed, left);
    if (Input_Right()) move(s, speed, right);
    if (!Touchdown_Check(s)) {
        move(s, global.Soul.SlamSpeed, down);
        return;
    }
    const double angle = s.image_angle;
    SetSoulMode(3, angle);
    const double shake = global.Soul.SlamSpeed * 0.5;
    Camera_Shake_2(shake, 20);
    Camera_Shake_Dir(shake, 15, angle);
    PlaySound(snd_slam);
}

// The orange runs: the soul's own axes each name moves along.
struct OrangeRun {
    std::string_view name;
    double along_right;  // +1 right, -1 left, 0 neither
    double along_up;     // +1 up, -1 down, 0 neither
};
constexpr std::array<OrangeRun, 8> orange_runs{{
    {"Up", 0, 1},
    {"Down", 0, -1},
    {"Left", -1, 0},
    {"Right", 1, 0},
    {"LeftUp", -1, 1},
    {"RightUp", 1, 1},
    {"LeftDown", -1, -1},
    {"RightDown", 1, -1},
}};

// Mode 5: the plain arrows pick a run, which goes on after they are let go.
void move_orange(battle_Soul& s) {
    Orange_Pick_Dir(s, false);
    const double speed = global.Soul.Speed;
    for (const OrangeRun& run : orange_runs) {
        if (run.name != s.orangesoul_dir) continue;
        if (run.along_right != 0) move(s, speed, run.along_right > 0 ? right : left);
        if (run.along_up != 0) move(s, speed, run.along_up > 0 ? up : down);
    }
}

// Mode 6: runs the way last picked and bounces off whatever it lands on;
// the down key cuts a rise short.
void move_bouncing(battle_Soul& s) {
    SoulRecord& soul = global.Soul;
    if (held(LeftKey())) soul.Dir = 270;
    if (held(RightKey())) soul.Dir = 90;
    if (engine::feq(soul.Dir, 270)) move(s, soul.Speed, left);
    if (engine::feq(soul.Dir, 90)) move(s, soul.Speed, right);
    if (held(DownKey()) && engine::fgt(s.jumpspeed, 0)) s.jumpspeed = 0;
    if (!Touchdown_Check(s)) {
        s.jumpspeed = engine::fgt(s.jumpspeed, -4) ? s.jumpspeed - 0.1 : -4;
    } else {
        s.jumpspeed = 4;
    }
    move(s, s.jumpspeed, up);
}

soul_line* line_at(double index) {
    const engine::InstanceId* id = list_at(global.Soul.Line, index);
    return id ? engine::current().world.find_as<soul_line>(*id) : nullptr;
}

// The lines that the segment from the soul's centre `reach` px straight
// up (negative: down) crosses, nearest first, appended to `found`.
void lines_crossed(const battle_Soul& s, double reach, std::vector<const soul_line*>& found) {
    std::vector<const soul_line*> these;
    engine::current().world.each<soul_line>([&](const soul_line& line) {
        if (engine::line_hits(line, s.x, s.y, s.x, s.y - reach)) these.push_back(&line);
    });
    auto distance = [&](const soul_line* l) {
        return (l->x - s.x) * (l->x - s.x) + (l->y - s.y) * (l->y - s.y);
    };
    std::ranges::stable_sort(these, {}, distance);
    found.insert(found.end(), these.begin(), these.end());
}

// Mode 9: up and down pressed hop to the next line that way (the first
// line found is the one ridden); left and right ride along the line.
void move_purple(battle_Soul& s) {
    SoulRecord& soul = global.Soul;
    const auto box = GetArena(global.MainArena, 1, 6);
    const double reach = std::holds_alternative<Vector2>(box) ? std::get<Vector2>(box).y / 2 : 0;
    // One list for the frame: with both pressed, up's finds come first.
    std::vector<const soul_line*> found;
    auto search = [&](double way) {
        lines_crossed(s, way * reach, found);
        if (found.size() >= 2) soul.Line_Count = found[1]->index;
    };
    if (Input_Up_Pressed()) search(1);
    if (Input_Down_Pressed()) search(-1);

    const soul_line* line = line_at(soul.Line_Count);
    if (!line) return;
    if (Input_Left()) s.move_length -= soul.Speed;
    if (Input_Right()) s.move_length += soul.Speed;
    s.move_length = std::min(std::max(s.move_length, -line->length / 2), line->length / 2);
    const engine::Vec2 cs = engine::cos_sin_degrees(line->image_angle);
    s.x = line->x + s.move_length * cs.x;
    s.y = line->y - s.move_length * cs.y;
    Soul_Line_Walk(s, line->x, line->y, line->image_angle);
}

// The movement of step 3 by mode; mode 8 moves in step 8, and a code with
// no movement leaves the soul still.
struct ModeMovement {
    double mode;
    void (*move)(battle_Soul&);
};
constexpr std::array<ModeMovement, 6> movements{{
    {2, move_free},
    {3, move_gravity},
    {4, move_slam},
    {5, move_orange},
    {6, move_bouncing},
    {9, move_purple},
}};

}  // namespace

void Orange_Pick_Dir(battle_Soul& s, bool left_wins) {
    const bool u = held(engine::vk::up), d = held(engine::vk::down);
    const bool l = held(engine::vk::left), r = held(engine::vk::right);
    if (u) {
        s.orangesoul_dir = l ? "LeftUp" : r ? "RightUp" : "Up";
    } else if (d) {
        s.orangesoul_dir = l ? "LeftDown" : r ? "RightDown" : "Down";
    } else if (l && (left_wins || !r)) {
        s.orangesoul_dir = "Left";
    } else if (r) {
        s.orangesoul_dir = "Right";
    }
}

void Soul_Move(battle_Soul& s, double mode) {
    const auto m = std::ranges::find_if(
        movements, [&](const ModeMovement& mm) { return engine::feq(mode, mm.mode); });
    if (m != movements.end()) m->move(s);
}

// Mode 8 walks in screen axes, after the push-out: a step into a wall is
// pushed back only by the next frame's push-out.
void Soul_Move_Yellow(battle_Soul& s) {
    const double speed = global.Soul.Speed;
    if (Input_Up()) s.y -= speed;
    if (Input_Down()) s.y += speed;
    if (Input_Left()) s.x -= speed;
    if (Input_Right()) s.x += speed;
}

void battle_Soul::on_create() {
    // Run twice at battle-room start: every field takes its first value again.
    sprite_index = engine::current().sprites.find("spr_battle_soul");
    image_angle = 0;
    visible = false;  // the main loop draws it, through user handler 0
    timer = 0;
    canjump = true;
    jumping = false;
    jumpspeed = 5.5;
    fallspeed = 0;
    fall = true;
    orangesoul_dir.clear();
    move_length = 0;
    green_shield = engine::noone;
    shield_angle_target = 0;
    ControlManner = {};
    turning = false;
    yellow_up = yellow_down = yellow_left = yellow_right = false;
    turn_timer = 0;
    last_arena = engine::noone;
    global.can_move = true;
    global.debug = false;
}

void battle_Soul::on_user(int n) {
    if (n == 1) Soul_Step();
    if (n == 2) Soul_Hurt_Check(*this);
    if (n == 0) Soul_Draw();
}

void battle_Soul::on_alarm(int n) {
    if (n == 2) fall = true;
}

void battle_Soul::Soul_Step() {
    SoulRecord& soul = global.Soul;
    timer += 1;
    soul.Speed = !global.can_move ? 0 : Input_Cancel() ? 1 : 2;

    // Only the mode the frame began in moves: a slam that lands turns blue
    // for the next frame.
    Soul_Move(*this, soul.Mode);

    // A developer key: which letters steer the shield while Null is on.
    if (Input_GetKey_Pressed('P')) ControlManner.Green = ControlManner.Green == 0 ? 1 : 0;

    Soul_Arena_Collision(*this);

    Soul_Shield_Step(*this);
    Soul_Shield_Block(*this);

    if (soul.Yellow && engine::feq(soul.Mode, 8)) Soul_Move_Yellow(*this);
    Soul_Shooter_Step(*this);
    // The shots meet the boxes, the shield shows its flash, the nearest
    // spear is marked and the orange and bouncing souls leave their trails.
    Soul_Extras_End(*this);
}

void battle_Soul::Soul_Draw() {
    RGB tint = global.Soul.Color;
    if (alarm[0] > 0) {
        for (double& c : tint) c /= 2;  // darker while invincible
    }
    engine::current().renderer.draw_sprite(engine::current().sprites.find("spr_battle_soul"),
                                           global.Soul.Index, x, y, image_xscale, image_yscale,
                                           image_angle, rgb_pack(tint), image_alpha);
}

engine::Var battle_Soul::var(std::string_view name) {
    static const engine::FieldTable<battle_Soul> fields{
        {"timer", &battle_Soul::timer},
        {"canjump", &battle_Soul::canjump},
        {"jumping", &battle_Soul::jumping},
        {"jumpspeed", &battle_Soul::jumpspeed},
        {"fallspeed", &battle_Soul::fallspeed},
        {"fall", &battle_Soul::fall},
        {"move_length", &battle_Soul::move_length},
        {"shield_angle_target", &battle_Soul::shield_angle_target},
        {"turning", &battle_Soul::turning},
        {"yellow_up", &battle_Soul::yellow_up},
        {"yellow_down", &battle_Soul::yellow_down},
        {"yellow_left", &battle_Soul::yellow_left},
        {"yellow_right", &battle_Soul::yellow_right},
        {"turn_timer", &battle_Soul::turn_timer},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
