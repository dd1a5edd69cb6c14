// What the soul's movement meets besides the arena: the green soul's
// shield, the purple soul's lines and the platforms the blue soul stands
// on, with the calls that make lines and platforms. Made on the Player
// layer through the Object record; each hides itself from the engine's own
// drawing. Depends on the world, the sprites and global.Soul. Does not yet
// draw them, nor turn the shield or block spears with it: that work comes
// with the rest of the soul's companions.
#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

// The green soul's shield; SetSoulMode with mode 7 makes and removes it.
struct soul_shield : engine::Instance {
    static constexpr std::string_view kind_name = "soul_shield";
    void on_create() override;
};

// A purple line the soul rides; `index` is its place in global.Soul.Line.
struct soul_line : engine::Instance {
    static constexpr std::string_view kind_name = "soul_line";
    double index = 0;
    double length = 0;
    void on_create() override;
    void on_user(int n) override;  // 1: the drawn and colliding length follows `length`
    engine::Var var(std::string_view name) override;
};

// A ledge for the blue soul. Type 1 carries a soul that stands on it, type
// 0 only holds it up. It moves in the engine's own step by speed_transform
// (per frame: x, y, length, angle); x_old, y_old is where that step found
// it, so that the soul can ride along by the platform's last move.
struct soul_platform : engine::Instance {
    static constexpr std::string_view kind_name = "soul_platform";
    double type = 0;
    double length = 50;
    Vector4 speed_transform;
    double destroy_time =
        -std::numeric_limits<double>::infinity();  // -inf: until it leaves the screen
    double x_old = 0, y_old = 0;
    void on_create() override;
    void on_step() override;
    engine::Var var(std::string_view name) override;
};

// A platform at (v.x, v.y), v.z long, turned by v.w; frame = type.
engine::Instance* NewPlatform(double type, const Vector4& v, const Vector4& speed_transform = {},
                              double destroy_time = -std::numeric_limits<double>::infinity());

// `count` lines at (v.x, v.y), v.z long, turned by v.w, appended to
// global.Soul.Line; all start at the same place and the caller spreads them.
// With `current`, Soul.Line_Count becomes it.
void AddSoul_Line(double count, const Vector4& v, std::optional<double> current = std::nullopt);

}  // namespace halvir
