// The soul's companions: the shield with its turning and its blocks, the
// shots, the after-images, the platforms' own step, the lines with their
// place in global.Soul.Line, the fleeing heart, and the steps of the soul's
// moving frame that drive them.
#include "battle/soul_extras.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "attacks/attack_kinds.h"
#include "attacks/bullet_protocol.h"
#include "battle/soul.h"
#include "engine/collision.h"
#include "engine/color.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/object.h"
#include "framework/sound.h"

namespace halvir {

namespace {

void play(std::string_view name) {
    PlaySound(engine::current().sounds.find(name));
}

// Makes an object of kind T in the player layer. The result can be null, and the makers below
// check it before they touch a field.
template <class T>
T* make(double x, double y) {
    return instance_as<T>(NewObject({x, y}, global.Layer.Player, engine::kind_of<T>()));
}

// Looks the soul up by id on each call, so a soul that is gone comes back as null instead of a
// stale pointer.
battle_Soul* the_soul() {
    return world().find_as<battle_Soul>(global.battle_soul);
}

constexpr double platform_sprite_length = 48;  // spr_soul_platform at scale 1
constexpr engine::Color line_color = engine::make_color(146, 39, 143);

// An after-image's frame: it grows and fades, and is gone once clear.
void grow_and_fade(engine::Instance& image, double grow, double fade) {
    // Both scales grow by the same amount, so the image keeps its proportions. The destroy comes
    // last because nothing may use the image after it.
    image.image_xscale += grow;
    image.image_yscale += grow;
    image.image_alpha -= fade;
    if (engine::fle(image.image_alpha, 0)) world().destroy(image);
}

// The shield the soul holds, or else the first still standing: the wave
// may have destroyed the one the soul made.
soul_shield* shield_of(const battle_Soul& soul) {
    if (auto* own = world().find_as<soul_shield>(soul.green_shield)) return own;
    return static_cast<soul_shield*>(world().first(engine::kind_of<soul_shield>()));
}

// The shield's turn toward a direction pressed: the direction code it now
// blocks, a whole turn taken off or added first so that it turns the short
// way, and the angle it turns to.
void shield_face_up(double& angle, double& target) {
    // For example, a shield at 270 becomes -90 and then turns 90 degrees to 0, instead of 270
    // degrees back.
    global.Soul.Green_Dir = 180;
    if (angle < -180) angle += 360;
    else if (angle >= 180) angle -= 360;
    target = 0;
}
void shield_face_down(double& angle, double& target) {
    global.Soul.Green_Dir = 0;
    // A shield at -90 becomes 270, the same heading, so it has 90 degrees to go to 180 rather than
    // 270.
    if (angle < 0) angle += 360;
    target = 180;
}
void shield_face_left(double& angle, double& target) {
    global.Soul.Green_Dir = 270;
    if (angle > 270) angle -= 360;
    else if (angle <= -270) angle += 360;
    target = 90;
}
void shield_face_right(double& angle, double& target) {
    global.Soul.Green_Dir = 90;
    // Right can be written as -90 or 270, so here the target is chosen as well as the angle. From
    // 180 it goes to 270 and from 0 to -90, a quarter turn each. From -180 the angle first becomes
    // 180, and the target is 270 again.
    if (angle >= -270 && angle < -90) {
        angle += 360;
        target = 270;
    } else if (angle >= 90 && angle < 270) {
        target = 270;
    } else {
        if (angle < -270) angle += 360;
        else if (angle >= 270) angle -= 360;
        target = -90;
    }
}

// The shooter's turns: where each key points the soul's top.
struct TurnTarget {
    bool battle_Soul::*flag;
    double target;
};
// The order must stay Up, Down, Left, Right: Soul_Shooter_Step uses one index for both this table
// and its array of held keys.
constexpr TurnTarget turn_targets[] = {
    {&battle_Soul::yellow_up, 0},
    {&battle_Soul::yellow_down, -180},
    {&battle_Soul::yellow_left, 90},
    {&battle_Soul::yellow_right, -90},
};
constexpr int turn_frames = 8;

// Clears every direction flag, not just the current one. A flag left set would pull the next turn
// toward two targets at once. The angle is left where the easing brought it.
void end_turn(battle_Soul& s) {
    s.turn_timer = 0;
    s.turning = false;
    for (const TurnTarget& t : turn_targets) s.*t.flag = false;
}

}  // namespace

// ---- the objects -------------------------------------------------------

void soul_shield::on_create() {
    sprite_index = sprite("spr_soul_shield");
    image_index = 0;
    image_speed = 0;
    visible = false;
}

void soul_shield::on_user(int n) {
    if (n == 0) draw_self();
}

void soul_shield_shadow::on_create() {
    sprite_index = sprite("spr_soul_shield");
    image_index = 2;
    image_speed = 0;
    visible = false;
}

// Loses 0.1 alpha per frame call, so an image starting at alpha 1 lasts about ten of them.
void soul_shield_shadow::on_user(int n) {
    if (n == 0) draw_self();
    if (n == 1) grow_and_fade(*this, 0.05, 0.1);
}

void soul_bullet::on_create() {
    sprite_index = sprite("spr_heartbullet");
    image_speed = 0;
    // Drawn once, by its user handler 0 in the shots' place of the order.
    visible = false;
}

void soul_bullet::on_user(int n) {
    if (n == 0) {
        draw_self();
        return;
    }
    if (n != 1) return;
    // Here length is the speed in px per frame, and it rises before the move, so the shot
    // accelerates by 0.5 each frame. Its heading is image_angle - 90. Soul_Fire adds 180 to the
    // soul's angle, so a soul at angle 0 gives heading 90, which is up the screen because y is
    // subtracted.
    length += 0.5;
    const engine::Vec2 cs = engine::cos_sin_degrees(image_angle - 90);
    x += length * cs.x;
    y -= length * cs.y;
    if (engine::fge(length, 30)) image_index = 1;
    if (Bullet_Outside_Screen(*this)) world().destroy(*this);
}

// Looks the name up among this kind's own fields first and falls back to the base instance, so the
// common instance variables stay reachable. The other var methods here work the same way.
engine::Var soul_bullet::var(std::string_view name) {
    static const engine::FieldTable<soul_bullet> fields{{"length", &soul_bullet::length}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void soul_shadow::on_user(int n) {
    if (n == 0) draw_self();
    if (n == 1) grow_and_fade(*this, scale_speed, 0.05);
}

engine::Var soul_shadow::var(std::string_view name) {
    static const engine::FieldTable<soul_shadow> fields{{"scale_speed", &soul_shadow::scale_speed}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void soul_line::on_create() {
    sprite_index = sprite("pixel_2");
    visible = false;
}

void soul_line::on_user(int n) {
    // The scale is derived from length again on each frame call, so a change to length shows
    // without anyone setting the scale.
    if (n == 1) image_xscale = length / 2;
    if (n == 0) Bullet_Draw_Target(true, [&] { draw_self(); });
}

engine::Var soul_line::var(std::string_view name) {
    static const engine::FieldTable<soul_line> fields{{"index", &soul_line::index},
                                                      {"length", &soul_line::length}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void soul_platform::on_create() {
    sprite_index = sprite("spr_soul_platform");
    image_speed = 0;
    visible = false;
    // Until its first step it has not moved.
    x_old = x;
    y_old = y;
}

void soul_platform::on_step() {
    // The old position must be saved before the move. Soul_Touchdown_Check_Platform adds x - x_old
    // and y - y_old to the soul to carry it on a type 1 platform, so the difference has to be
    // exactly this step's motion.
    x_old = x;
    y_old = y;
    length += speed_transform.z;
    x += speed_transform.x;
    y += speed_transform.y;
    image_angle += speed_transform.w;
    image_xscale = length / platform_sprite_length;

    // Negative infinity means no time limit: the platform lives until its centre is half its
    // length beyond the 640 by 480 screen. With length 96 it goes once x passes 688 or drops below
    // -48.
    if (destroy_time == -std::numeric_limits<double>::infinity()) {
        const double margin = length / 2;
        if (x < -margin || x > 640 + margin || y < -margin || y > 480 + margin)
            world().destroy(*this);
        return;
    }
    // A finite time counts steps: 60 is destroyed on the 60th step, and zero or less on the first.
    destroy_time -= 1;
    if (destroy_time <= 0) world().destroy(*this);
}

void soul_platform::on_user(int n) {
    if (n == 0) Bullet_Draw_Target(true, [&] { draw_self(); });
}

engine::Var soul_platform::var(std::string_view name) {
    static const engine::FieldTable<soul_platform> fields{
        {"type", &soul_platform::type},
        {"length", &soul_platform::length},
        {"destroy_time", &soul_platform::destroy_time},
        {"x_old", &soul_platform::x_old},
        {"y_old", &soul_platform::y_old}};
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void battle_soul_flee::on_create() {
    sprite_index = sprite("spr_battle_soul_flee");
    image_speed = 1;  // at the sprite's own pace
    visible = false;
}

// Handler 1 drifts the heart 1 px left per call. Handler 0 draws with fixed scale, angle, colour
// and alpha, so changing those fields on the instance has no effect on the picture.
void battle_soul_flee::on_user(int n) {
    if (n == 1) x -= 1;
    if (n == 0)
        engine::current().renderer.draw_sprite(sprite_index, image_index, x, y, 1, 1, 0,
                                               engine::make_color(255, 0, 0), 1);
}

// ---- the makers --------------------------------------------------------

engine::Instance* NewPlatform(double type, const Vector4& v, const Vector4& speed_transform,
                              double destroy_time) {
    // v packs x, y, length and angle, and speed_transform holds the change per step of those same
    // four. The type also picks the sprite frame. The scale is set here so that the platform has
    // its right size before its first step: length 96 gives scale 2.
    auto* p = make<soul_platform>(v.x, v.y);
    if (!p) return nullptr;
    p->type = type;
    p->image_index = type;
    p->length = v.z;
    p->image_xscale = v.z / platform_sprite_length;
    p->image_angle = v.w;
    p->speed_transform = speed_transform;
    p->destroy_time = destroy_time;
    return p;
}

void AddSoul_Line(double count, const Vector4& v, std::optional<double> current) {
    if (!global.Soul.Line) global.Soul.Line = NewList<engine::InstanceId>();
    auto& lines = *global.Soul.Line;
    if (!std::isfinite(count)) count = 0;  // no end to the making otherwise
    // A fractional count rounds up, so 2.5 makes three lines, and a negative one makes none. All
    // lines of one call share the same place, length and angle.
    for (int i = 0; i < count; ++i) {
        auto* line = make<soul_line>(v.x, v.y);
        if (!line) break;
        line->length = v.z;
        line->image_xscale = v.z / 2;
        line->image_angle = v.w;
        line->image_blend = line_color;
        // Taken before the push, so index equals the line's own position in the list.
        line->index = static_cast<double>(lines.size());
        lines.push_back(line->id());
    }
    // Left alone when no value is passed, so lines can be added without changing Line_Count.
    if (current) global.Soul.Line_Count = *current;
}

soul_shadow* SpawnSoul_Shadow(bool sound, double scale_speed) {
    return SpawnSoul_Shadow_At(std::nullopt, sound, scale_speed);
}

// Copies the soul's look at this moment: sprite, frame, colour and angle. Later changes to the
// soul do not reach the image. Returns null when there is no soul, even if a position was given,
// and then no sound plays.
soul_shadow* SpawnSoul_Shadow_At(std::optional<Vector2> pos, bool sound, double scale_speed) {
    const battle_Soul* soul = the_soul();
    if (!soul) return nullptr;
    const Vector2 at = pos.value_or(Vector2{soul->x, soul->y});
    auto* shadow = make<soul_shadow>(at.x, at.y);
    if (!shadow) return nullptr;
    shadow->visible = false;
    shadow->sprite_index = soul->sprite_index;
    shadow->image_blend = rgb_pack(global.Soul.Color);
    shadow->image_index = global.Soul.Index;
    shadow->image_angle = soul->image_angle;
    shadow->image_speed = 0;
    shadow->scale_speed = scale_speed;
    if (sound) play("snd_afterimage");
    return shadow;
}

// ---- the soul's moving frame -------------------------------------------

void Soul_Shield_Step(battle_Soul& s) {
    SoulRecord& soul = global.Soul;
    if (!soul.Green) return;
    soul_shield* shield = world().find_as<soul_shield>(s.green_shield);
    if (shield) {
        shield->x = s.x;
        shield->y = s.y;
    }
    // With Null set the directions come from letter keys, TGFH or WSAD depending on
    // ControlManner.Green. Both strings are ordered up, down, left, right to match the faces array
    // below.
    bool pressed[4];
    if (soul.Null) {
        const char* letters = s.ControlManner.Green != 0 ? "TGFH" : "WSAD";
        for (int i = 0; i < 4; ++i) pressed[i] = Input_GetKey_Pressed(letters[i]);
    } else {
        pressed[0] = Input_Up_Pressed();
        pressed[1] = Input_Down_Pressed();
        pressed[2] = Input_Left_Pressed();
        pressed[3] = Input_Right_Pressed();
    }
    // Without its shield the soul still learns the direction it guards.
    double no_shield_angle = 0;
    // A reference, so the face functions rewrite the shield's own angle by a whole turn before the
    // easing reads it.
    double& angle = shield ? shield->image_angle : no_shield_angle;
    void (*const faces[4])(double&, double&) = {shield_face_up, shield_face_down, shield_face_left,
                                                shield_face_right};
    // If several directions are pressed in one frame, each runs in turn and the last one decides
    // both Green_Dir and the target, so Right wins over Left, Left over Down and Down over Up.
    for (int i = 0; i < 4; ++i)
        if (pressed[i]) faces[i](angle, s.shield_angle_target);
    // Closes a quarter of the remaining angle per frame: from 0 toward 90 it reaches 22.5, then
    // 39.375. It runs on every frame, pressed or not.
    if (shield) shield->image_angle += (s.shield_angle_target - shield->image_angle) / 4;
}

void Soul_Shield_Block(battle_Soul& s) {
    // Every shield counts, held or left behind, with Green on or off.
    std::vector<engine::Instance*> blocked;
    // Spears are gathered first and destroyed afterwards. The find keeps a spear touched by two
    // shields from being listed, and so destroyed, twice.
    world().each<soul_shield>([&](soul_shield& shield) {
        for (engine::Instance* spear : engine::collide_all(world(), shield, engine::kind_of<bullet_spear>()))
            if (std::ranges::find(blocked, spear) == blocked.end()) blocked.push_back(spear);
    });
    if (blocked.empty()) return;
    for (engine::Instance* spear : blocked) world().destroy(*spear);
    play("snd_afterimage");
    // One sound, one shadow and one flash per frame, however many spears were blocked.
    // Soul_Shield_Frame shows the shield's second frame while this alarm is above zero.
    s.alarm[1] = 5;
    const soul_shield* shield = shield_of(s);
    if (auto* shadow = make<soul_shield_shadow>(s.x, s.y))
        shadow->image_angle = shield ? shield->image_angle : 0;
}

// The sound plays even when no shot could be made.
void Soul_Fire(const engine::Instance& soul, std::string_view sound) {
    if (auto* shot = make<soul_bullet>(soul.x, soul.y)) shot->image_angle = soul.image_angle + 180;
    play(sound);
}

void Soul_Shooter_Step(battle_Soul& s) {
    if (!global.Soul.Yellow) return;
    // Keys are ignored while a turn runs, so it cannot be redirected midway. When several are
    // held, the first in the order Up, Down, Left, Right is taken.
    if (engine::feq(global.Soul.Mode, 8) && !s.turning) {
        const bool held[4] = {Input_Up(), Input_Down(), Input_Left(), Input_Right()};
        for (int i = 0; i < 4; ++i) {
            if (!held[i]) continue;
            s.turning = true;
            s.*turn_targets[i].flag = true;
            s.turn_timer = 0;
            break;
        }
    }
    if (s.turning) {
        // A turn begun above gets its first step in this same call. Turning 90 degrees leaves
        // about 49.1 after one frame and about 0.7 after the eighth; the angle is not snapped to
        // the target.
        s.turn_timer += 1;
        // Each frame closes 1/2.2 of what is left, for eight frames.
        if (s.turn_timer > 0 && s.turn_timer <= turn_frames) {
            for (const TurnTarget& t : turn_targets)
                if (s.*t.flag) s.image_angle -= (s.image_angle - t.target) / 2.2;
        }
        if (s.turn_timer >= turn_frames) end_turn(s);
    }
    // Firing needs only Yellow: it works in other modes too, and during a turn.
    if (Input_Confirm_Pressed()) Soul_Fire(s, "snd_soulgun");
}

void Soul_Shots_Against_Boxes() {
    // The last box that a shot touches dies, with every shot touching a box.
    engine::Instance* picked = nullptr;
    std::vector<engine::Instance*> shots;
    world().each<soul_bullet>([&](soul_bullet& shot) {
        bool hit = false;
        world().each<bullet_box>([&](bullet_box& box) {
            if (!engine::collides(shot, box)) return;
            hit = true;
            // The highest id wins, so at most one box is destroyed per call. A shot touching a
            // different box is still used up.
            if (!picked || box.id() > picked->id()) picked = &box;
        });
        if (hit) shots.push_back(&shot);
    });
    if (!picked) return;
    for (engine::Instance* shot : shots) world().destroy(*shot);
    world().destroy(*picked);
}

void Soul_Shield_Frame(const battle_Soul& s) {
    if (auto* shield = world().find_as<soul_shield>(s.green_shield))
        shield->image_index = s.alarm[1] > 0 ? 1 : 0;
}

void Soul_Trails(const battle_Soul& s, int every) {
    const double mode = global.Soul.Mode;
    if (!engine::feq(mode, 5) && !engine::feq(mode, 6)) return;
    // With every at 2, a trail is left whenever the timer is even.
    if (std::fmod(s.timer, every) != 0) return;
    // Scale speed 0 keeps the trail at the soul's size. At 0.05 less alpha per frame call, 0.75
    // lasts about fifteen of them.
    if (soul_shadow* trail = SpawnSoul_Shadow(false, 0)) trail->image_alpha = 0.75;
}

void Soul_Extras_End(battle_Soul& s) {
    Soul_Shots_Against_Boxes();
    Soul_Shield_Frame(s);

    // The nearest spear shows its mark; the swinging kind keeps its own frame.
    double nearest = std::numeric_limits<double>::infinity();
    // Spears of type 1 count toward the nearest length although their frame is not set below, so
    // while one of them is strictly nearest no other spear shows the mark. Spears tied for nearest
    // are all marked.
    world().each<bullet_spear>([&](bullet_spear& spear) { nearest = std::min(nearest, spear.length); });
    world().each<bullet_spear>([&](bullet_spear& spear) {
        if (!engine::feq(spear.type, 1)) spear.image_index = engine::feq(spear.length, nearest) ? 1 : 0;
    });

    Soul_Trails(s, 2);
}

}  // namespace halvir
