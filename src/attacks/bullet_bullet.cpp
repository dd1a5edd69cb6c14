// One update of a sprite bullet or a box: count, move and turn, (bullets)
// take the scale, then the lifetime; and their drawing, into global.Mask
// when masked.
#include "attacks/bullet_bullet.h"

#include "engine/engine.h"
#include "framework/draw.h"

namespace halvir {

namespace {

// Shared by both kinds. The callers pass the same object twice, once as its engine instance and
// once as its bullet fields. A null `scale` leaves the image scales as they stand, which is how a
// box keeps its own.
void update(engine::Instance& self, BulletFields& fields, double dx, double dy, double dangle,
            const double* scale) {
    fields.timer += 1;
    self.x += dx;
    self.y += dy;
    self.image_angle += dangle;
    // Overwrites both image scales on each update, so a lasting size change has to go through the
    // bullet's `scale`.
    if (scale) self.image_xscale = self.image_yscale = *scale;
    // Tested after the move and the scaling, so the new place and size decide. A destroy_time of 3
    // counts 2, 1, 0 and ends the bullet in its third update.
    if (Bullet_Lifetime_Over(fields.destroy_time, Bullet_Outside_Screen(self))) {
        self.world().destroy(self);
    }
}

void draw(const engine::Instance& self, const BulletFields& fields) {
    // Draws with the stored `color`; changing the code `Color` alone alters the damage rule, not
    // the picture.
    Bullet_Draw_Target(fields.mask, [&] {
        draw_bullet(self.sprite_index, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    fields.color);
    });
}

}  // namespace

void bullet_bullet::on_create() {
    sprite_index = engine::current().sprites.find("spr_nil");
    visible = false;
}

void bullet_bullet::on_user(int n) {
    if (n == 1) {
        update(*this, *this, speed_transform.x, speed_transform.y, speed_transform.z, &scale);
    } else if (n == 0) {
        draw(*this, *this);
    }
}

engine::Var bullet_bullet::var(std::string_view name) {
    static const engine::FieldTable<bullet_bullet> fields{{"scale", &bullet_bullet::scale}};
    // The kind's own fields come first, then the shared ones, then the engine's; an empty result
    // passes the name on.
    if (auto v = fields.find(*this, name)) return v;
    if (auto v = BulletFields_var(*this, name)) return v;
    return Instance::var(name);
}

void bullet_box::on_create() {
    sprite_index = sprite;
    visible = false;
}

void bullet_box::on_user(int n) {
    if (n == 1) {
        update(*this, *this, speed_transform.x, speed_transform.y, speed_transform.z, nullptr);
    } else if (n == 0) {
        draw(*this, *this);
    }
}

engine::Var bullet_box::var(std::string_view name) {
    static const engine::FieldTable<bullet_box> fields{{"sprite", &bullet_box::sprite}};
    if (auto v = fields.find(*this, name)) return v;
    if (auto v = BulletFields_var(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
