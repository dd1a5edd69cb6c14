// enemy_0's creation, its step (the face loop, the slam, the further
// figures' faces) and its drawing; the registry's creation; Slam.
#include "battle/enemy.h"

#include <cmath>

#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/global.h"

namespace halvir {

namespace {

constexpr int spr_legs = 46;  // the legs, by the index the game names them

// What the slam does to the body at each mark of its clock, by direction.
struct SlamPose {
    double dir;
    double body_at_0;
    double body_at_10, x_offest_at_10, y_offest_at_10;
    double body_at_20;  // also at 30, where it is set again
    double end_at;      // 30 or 40
};
constexpr SlamPose slam_poses[] = {
    {0, 1, 2, 0, 5, 3, 40},
    {90, 0, 7, -5, 0, 6, 30},
    {180, 3, 2, 0, -5, 1, 40},
    {270, 7, 6, 5, 0, 0, 30},
};

// The further figures' head cycles, every 2 frames while the head is in one.
constexpr double figure_cycle_0[] = {12, 13, 15, 16};
constexpr double figure_cycle_1[] = {12, 13};

template <std::size_t N>
void cycle_head(FigureFields& f, const double (&cycle)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!engine::feq(f.head_index, cycle[i])) continue;
        f.timer += 1;
        if (f.timer >= 2) {
            f.timer = 0;
            f.head_index = cycle[(i + 1) % N];
        }
        return;
    }
}

}  // namespace

void Enemy::on_create() {
    // Run twice at battle-room start: new empty lists, the same speeches.
    act = NewList<List<std::string>>();
    act_menu_dialog = NewList<List<std::string>>();
    act_enemy_dialog = NewList<List<std::string>>();
    ins_enemy_dialog = engine::noone;
    ins_enemy_dialog_bubble = engine::noone;
    global.Enemy_Dialog = Enemy_Speeches();
}

void enemy_0::on_create() {
    // Run twice at battle-room start: the figure returns to its place with
    // new act lists; the record keeps the ones it was registered with.
    x = 320;
    y = 240;
    name = "Halvir";
    maxhp = 100;
    hp = 100;
    atk = 10;
    def = 5;
    canspare = false;
    canhurt = false;
    act = NewList<std::string>({"查看"});
    act_menu_dialog = NewList<std::string>({Enemy_Check_Text(*name)});
    act_enemy_dialog = NewList<std::string>({Enemy_Check_Reply()});
    head_index = 0;
    body_index = 0;
    body_x_offest = body_y_offest = 0;
    anim_timer = 0;
    slam = false;
    slam_dir = 0;
    slam_timer = 0;
    slam_speed = 20;
    anim_speed = 5;
    time1 = 0;
    figures = {};
    figures[0].x = 500;
    figures[0].y = 240;
    figures[1].x = 140;
    figures[1].y = 240;
    global.slam_anim_dir = "Null";
    global.slam_anim_timer = -1;
}

void enemy_0::on_step() {
    face_loop();
    if (slam) slam_step();
    figures_step();
}

void enemy_0::face_loop() {
    // 11 and 12 alternate every 3 frames. time1 goes back to 0 only on the
    // switch back to 11, so a loop begun with time1 at 3 or more stays on 11.
    const bool laughing = engine::feq(head_index, 11) || engine::feq(head_index, 12);
    if (!laughing) return;
    time1 += 1;
    if (engine::feq(head_index, 11) && engine::feq(time1, 3)) {
        head_index = 12;
    } else if (engine::feq(head_index, 12) && engine::feq(time1, 6)) {
        head_index = 11;
        time1 = 0;
    }
}

void enemy_0::slam_step() {
    slam_timer += anim_speed;
    const SlamPose* pose = nullptr;
    for (const SlamPose& p : slam_poses)
        if (engine::feq(slam_dir, p.dir)) pose = &p;
    auto end = [&] {
        slam = false;
        slam_timer = -1;
    };
    // Only these exact marks act; any other direction throws and ends at 40.
    if (engine::feq(slam_timer, 0)) {
        SetSoulMode(4, slam_dir, slam_speed);
        SpawnSoul_Shadow();
        if (pose) body_index = pose->body_at_0;
    } else if (engine::feq(slam_timer, 10)) {
        if (pose) {
            body_index = pose->body_at_10;
            body_x_offest = pose->x_offest_at_10;
            body_y_offest = pose->y_offest_at_10;
        }
    } else if (engine::feq(slam_timer, 20)) {
        if (pose) {
            body_index = pose->body_at_20;
            body_x_offest = body_y_offest = 0;
        }
    } else if (engine::feq(slam_timer, 30)) {
        if (pose) body_index = pose->body_at_20;
        if (pose && pose->end_at == 30) end();
    } else if (engine::feq(slam_timer, 40)) {
        if (!pose || pose->end_at == 40) {
            end();
            body_x_offest = body_y_offest = 0;
        }
    }
}

void enemy_0::figures_step() {
    cycle_head(figures[0], figure_cycle_0);
    cycle_head(figures[1], figure_cycle_1);
}

void enemy_0::on_user(int n) {
    if (n != 0) return;
    engine::Renderer& r = engine::current().renderer;
    anim_timer += 1;
    const double t = anim_timer;
    const double sx = 3 * std::sin(0.05 * t), sy = 3 * std::sin(0.1 * t);
    // The feet stay; the hips sway.
    const engine::Quad legs{{{
        {x - 48 + sx, y - 52 + 2.5 * std::sin(0.1 * t)},
        {x + 48 + sx, y - 52 + sy},
        {x + 48, y},
        {x - 48, y},
    }}};
    r.draw_sprite_corners(spr_legs, 0, legs, image_alpha);
    const double xs = image_xscale * 2, ys = image_yscale * 2;
    r.draw_sprite(sprite("spr_body"), body_index, x + body_x_offest + sx, y - 74 + sy + body_y_offest,
                  xs, ys, 0, engine::c_white, image_alpha);
    r.draw_sprite(sprite("spr_head"), head_index, x - 2 + sx, y - 115.5 + sy, xs, ys, 0,
                  engine::c_white, image_alpha);
    // The hat follows the body's pose and its sideways offset only.
    r.draw_sprite(sprite("spr_hat"), body_index, x + body_x_offest - 2 + sx, y - 127.5 + sy, xs, ys,
                  0, engine::c_white, image_alpha);
}

engine::Var enemy_0::var(std::string_view field) {
    static const engine::FieldTable<enemy_0> fields{
        {"head_index", &enemy_0::head_index},
        {"body_index", &enemy_0::body_index},
        {"body_x_offest", &enemy_0::body_x_offest},
        {"body_y_offest", &enemy_0::body_y_offest},
        {"anim_timer", &enemy_0::anim_timer},
        {"slam", &enemy_0::slam},
        {"slam_dir", &enemy_0::slam_dir},
        {"slam_timer", &enemy_0::slam_timer},
        {"slam_speed", &enemy_0::slam_speed},
        {"anim_speed", &enemy_0::anim_speed},
        {"time1", &enemy_0::time1},
    };
    if (auto v = fields.find(*this, field)) return v;
    return Instance::var(field);
}

void Slam(double dir, double slam_speed, double anim_speed, double delay) {
    auto* e = static_cast<enemy_0*>(world().first(engine::kind_of<enemy_0>()));
    if (!e) return;
    e->anim_speed = anim_speed;
    e->slam_speed = slam_speed;
    e->slam_dir = dir;
    e->slam_timer = -10 - delay;
    e->slam = true;
}

}  // namespace halvir
