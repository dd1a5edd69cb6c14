// The soul's companions as its movement needs them: the shield's making,
// the lines with their place in global.Soul.Line, and the platforms' own
// step (their moves, the position the soul's carrying measures from, and
// their lifetime).
#include "battle/soul_extras.h"

#include <cmath>

#include "engine/color.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/object.h"

namespace halvir {

namespace {

int sprite(std::string_view name) {
    return engine::current().sprites.find(name);
}

constexpr double platform_sprite_length = 48;  // spr_soul_platform at scale 1
constexpr engine::Color line_color = engine::make_color(146, 39, 143);

}  // namespace

void soul_shield::on_create() {
    sprite_index = sprite("spr_soul_shield");
    image_index = 0;
    image_speed = 0;
    visible = false;
}

void soul_line::on_create() {
    sprite_index = sprite("pixel_2");
    visible = false;
}

void soul_line::on_user(int n) {
    if (n == 1) image_xscale = length / 2;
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
    x_old = x;
    y_old = y;
    length += speed_transform.z;
    x += speed_transform.x;
    y += speed_transform.y;
    image_angle += speed_transform.w;
    image_xscale = length / platform_sprite_length;

    if (destroy_time == -std::numeric_limits<double>::infinity()) {
        const double margin = length / 2;
        if (x < -margin || x > 640 + margin || y < -margin || y > 480 + margin)
            world().destroy(*this);
        return;
    }
    destroy_time -= 1;
    if (destroy_time <= 0) world().destroy(*this);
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

engine::Instance* NewPlatform(double type, const Vector4& v, const Vector4& speed_transform,
                              double destroy_time) {
    auto* p = instance_as<soul_platform>(
        NewObject({v.x, v.y}, global.Layer.Player, engine::kind_of<soul_platform>()));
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
    for (int i = 0; i < count; ++i) {
        auto* line = instance_as<soul_line>(
            NewObject({v.x, v.y}, global.Layer.Player, engine::kind_of<soul_line>()));
        if (!line) break;
        line->length = v.z;
        line->image_xscale = v.z / 2;
        line->image_angle = v.w;
        line->image_blend = line_color;
        line->index = static_cast<double>(lines.size());
        lines.push_back(line->id());
    }
    if (current) global.Soul.Line_Count = *current;
}

}  // namespace halvir
