// The controller's creation (the room's globals, a fresh view camera on the
// body), its step (fade, the way into the battle, the text guard, walking
// allowed, the camera) and its draw (the cover over the view), and the
// helpers the room shares: the view's corner, the camera's clamp and the
// read-outs.
#include "overworld/System_Main_ow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "overworld/ow_player.h"

namespace halvir {

namespace {

engine::Renderer& renderer() { return engine::current().renderer; }

constexpr double view_w = engine::view_width, view_h = engine::view_height;

// The fade: out from opaque at the room's start, in toward the battle, which
// begins once the cover is well past opaque.
constexpr double fade_out_step = 0.05, fade_in_step = 0.1, battle_at = 2;

// The cover: a square about its centre, stretched from under the view's
// bottom-left corner so that it reaches past every edge of the view.
constexpr double cover_dx = 0, cover_dy = 480, cover_xscale = 15, cover_yscale = 10;

}  // namespace

Vector2 view_corner() {
    const engine::Renderer& r = renderer();
    if (const auto view = r.camera_get(r.view_camera())) return {view->x, view->y};
    return {0, 0};
}

Vector2 camera_clamp(double x, double y, double room_width, double room_height) {
    return {std::clamp(x - view_w / 2, 0.0, std::max(0.0, room_width - view_w)),
            std::clamp(y - view_h / 2, 0.0, std::max(0.0, room_height - view_h))};
}

Vector2 sprite_extent(const engine::Instance& inst) {
    const engine::Sprite* s = engine::current().sprites.get(inst.sprite_index);
    if (!s) return {0, 0};
    return {s->width * inst.image_xscale, s->height * inst.image_yscale};
}

void draw_readout(double x, double y, double value) {
    if (std::fabs(value) < 0.005) value = 0;  // no "-0"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    engine::Engine& eng = engine::current();
    engine::TextStyle style;
    style.halign = eng.text.halign;
    style.valign = eng.text.valign;
    eng.text.draw(eng.renderer, eng.fonts.find("normal"), x, y, text, style);
}

void System_Main_ow::on_create() {
    global.ow_canmove = true;
    global.Changeing = false;
    static_cast<MapControllerFields&>(*this) = MapControllerFields{};
    global.ins_text_ow = engine::noone;

    // View 0's camera is replaced by one of the controller's own, on the body.
    engine::Renderer& r = renderer();
    release_view_camera();
    if (const int old = r.view_camera(); old >= 0) {
        r.camera_free(old);
        r.set_view_camera(-1);
        if (global.Camera_Main == old) global.Camera_Main = -1;
    }
    const Player_PZ* body = ow_body();
    const Vector2 at = body ? Vector2{body->x - view_w / 2, body->y - view_h / 2} : Vector2{0, 0};
    view_camera_ = r.camera_create({at.x, at.y, view_w, view_h, 0});
    r.set_view_camera(view_camera_);
}

// The other rooms show the room unmoved.
void System_Main_ow::on_destroy() { release_view_camera(); }

void System_Main_ow::release_view_camera() {
    if (view_camera_ < 0) return;
    engine::Renderer& r = renderer();
    if (r.view_camera() == view_camera_) r.set_view_camera(-1);
    r.camera_free(view_camera_);
    view_camera_ = -1;
}

void System_Main_ow::on_step() {
    if (!global.Changeing) {
        if (engine::fge(alpha, 0)) alpha -= fade_out_step;
    } else {
        alpha += fade_in_step;
    }
    engine::World& w = world();
    if (engine::fge(alpha, battle_at)) w.room_goto(w.find_room("room_battle"));

    if (IsExists(engine::Ref::instance(global.ins_text_ow))) {
        texting = true;
        timer = -1;
    } else {
        global.ins_text_ow = engine::noone;
        texting = false;
        if (timer < text_guard_steps) timer += 1;
    }
    global.ow_canmove = !texting;

    engine::Renderer& r = renderer();
    const Player_PZ* body = ow_body();
    auto view = r.camera_get(r.view_camera());
    if (!body || !view) return;
    const Vector2 corner = camera_clamp(body->x, body->y, w.room_width(), w.room_height());
    view->x = corner.x;
    view->y = corner.y;
    r.camera_set(r.view_camera(), *view);
}

void System_Main_ow::on_draw() {
    const Vector2 v = view_corner();
    renderer().draw_sprite(engine::current().sprites.find("test"), 0, v.x + cover_dx, v.y + cover_dy,
                           cover_xscale, cover_yscale, 0, engine::c_black, alpha);
    draw_readout(x, y, alpha);
}

engine::Var System_Main_ow::var(std::string_view name) {
    static const engine::FieldTable<System_Main_ow> fields{
        {"alpha", &System_Main_ow::alpha},
        {"texting", &System_Main_ow::texting},
        {"timer", &System_Main_ow::timer},
    };
    if (engine::Var v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
