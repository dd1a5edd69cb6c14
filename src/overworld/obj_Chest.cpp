// The chest's creation (its wall), its step (the wall fitted to it, whether
// the body is beside it, the keys that open a box) and Add_Text_ow; the
// companions' creation and step.
#include "overworld/obj_Chest.h"

#include <array>
#include <string>

#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/dialog.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/input.h"
#include "framework/object.h"
#include "framework/text_box.h"
#include "overworld/System_Main_ow.h"
#include "overworld/map_blocks.h"
#include "overworld/ow_player.h"

namespace halvir {

namespace {

// What every chest says.
constexpr std::string_view chest_text = "中文测试";
constexpr std::string_view chest_markup = "{font:font_ch2}{*}";

// Each side's box and companion, from the view's top-left corner.
struct BoxPlace {
    double side;
    Vector2 box;
    engine::KindId (*companion)();
    Vector2 companion_at;
};
const std::array<BoxPlace, 2> box_places{{
    {text_side::top, {75, 45}, engine::kind_of<ow_text_bullet>, {320, 80}},
    {text_side::bottom, {75, 365}, engine::kind_of<ow_text_bullet_down>, {320, 400}},
}};

}  // namespace

void obj_Chest::on_create() {
    sprite_index = engine::current().sprites.find("spr_ow_chest");
    // A second run of this handler replaces the first run's wall.
    if (Wall* old = world().find_as<Wall>(chest_wall)) world().destroy(*old);
    chest_wall = world().create_depth<Wall>(x, y, depth).id();
    collision = false;
}

void obj_Chest::on_step() {
    const Vector2 size = sprite_extent(*this);
    const double w = size.x, h = size.y;
    if (Wall* wall = world().find_as<Wall>(chest_wall)) {
        wall->image_xscale = w / wall_size;
        wall->image_yscale = h / wall_size;
    }

    // Beside the chest: its own shape, a quarter of its size further up,
    // down, right or left, meets the body.
    const engine::KindId body = engine::kind_of<Player_PZ>();
    const std::array<Vector2, 4> nudges{{{0, -h / 4}, {0, h / 4}, {w / 4, 0}, {-w / 4, 0}}};
    collision = false;
    for (const Vector2& n : nudges)
        if (engine::place_meeting(world(), *this, x + n.x, y + n.y, body)) collision = true;

    // Enter opens the bottom box only: by the second test one is open.
    const bool enter = Input_GetKey_Pressed_VK(ow_key::enter);
    if ((Input_GetKey_Pressed_VK(ow_key::z) || enter) && can_open()) Add_Text_ow(chest_text, text_side::bottom);
    if ((Input_GetKey_Pressed_VK(ow_key::g) || enter) && can_open()) Add_Text_ow(chest_text, text_side::top);
}

bool obj_Chest::can_open() const {
    const auto* controller =
        static_cast<const System_Main_ow*>(world().first(engine::kind_of<System_Main_ow>()));
    return collision && global.ins_text_ow == engine::noone && controller &&
           controller->timer >= text_guard_steps && !IsExists(engine::Ref::kind(engine::kind_of<Text>()));
}

void obj_Chest::Add_Text_ow(std::string_view text, double side) {
    for (const BoxPlace& place : box_places) {
        if (!engine::feq(place.side, side)) continue;
        const Vector2 v = view_corner();
        std::string markup(chest_markup);
        markup += text;
        Text* box = Create_OW_Text({v.x + place.box.x, v.y + place.box.y}, world().layer_get_id("Text"), markup);
        global.ins_text_ow = box->id();
        // Made after the box is kept, so it remembers this one.
        const Object companion({v.x + place.companion_at.x, v.y + place.companion_at.y},
                               world().layer_get_id("Text_Bullet"), place.companion());
        box->text_bullet = companion.ins_object;
        return;
    }
}

engine::Var obj_Chest::var(std::string_view name) {
    static const engine::FieldTable<obj_Chest> fields{{"collision", &obj_Chest::collision}};
    if (engine::Var v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void TextCompanion::on_create() {
    sprite_index = engine::current().sprites.find("spr_ow_text_bullet");
    obj = {global.ins_text_ow};
}

void TextCompanion::on_step() {
    const engine::InstanceId box = obj.empty() ? engine::noone : obj.front();
    if (!IsExists(engine::Ref::instance(box)) || global.ins_text_ow != box) {
        world().destroy(*this);
        global.ins_text_ow = engine::noone;
    }
}

void ow_text_bullet_down::on_create() {
    TextCompanion::on_create();
    image_angle = 180;
}

void ow_text_bullet_down::on_step() {
    image_angle = 180;
    TextCompanion::on_step();
}

}  // namespace halvir
