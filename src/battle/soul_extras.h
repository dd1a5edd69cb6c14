// What the soul's modes bring with them: the green soul's shield and its
// after-image, the yellow soul's shots, the after-images that mark a mode
// change or trail a running soul, the platforms the blue soul stands on, the
// purple soul's lines and the heart that runs from the battle. Also the
// calls that make them and the parts of the soul's moving frame that drive
// them (steps 6 to 9). Made on the Player layer through the Object record;
// each but the shot hides itself from the engine's own drawing, and the main
// loop runs their user handlers (1 the step, 0 the drawing). Depends on the
// world, the sprites, sounds, input, global.Soul and the attack kinds they
// meet (spears, boxes). Does not move the soul itself (soul.cpp).
#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "engine/instance.h"
#include "framework/vector.h"

namespace halvir {

struct battle_Soul;

// The green soul's shield; SetSoulMode with mode 7 makes and removes it.
// Frame 0 raised, 1 the flash of a block.
struct soul_shield : engine::Instance {
    static constexpr std::string_view kind_name = "soul_shield";
    void on_create() override;
    void on_user(int n) override;  // 0: draws itself
};

// What a block leaves: the shield's outline growing and fading for 10 frames.
struct soul_shield_shadow : engine::Instance {
    static constexpr std::string_view kind_name = "soul_shield_shadow";
    void on_create() override;
    void on_user(int n) override;  // 1: grows and fades; 0: draws itself
};

// A yellow shot. `length` is its speed, which grows every frame; it flies
// out of the top of the soul that fired it.
struct soul_bullet : engine::Instance {
    static constexpr std::string_view kind_name = "soul_bullet";
    double length = 0;
    void on_create() override;
    void on_user(int n) override;  // 1: flies; 0: draws itself
    engine::Var var(std::string_view name) override;
};

// An after-image of the soul: grows by scale_speed a frame while it fades.
struct soul_shadow : engine::Instance {
    static constexpr std::string_view kind_name = "soul_shadow";
    double scale_speed = 0;
    void on_user(int n) override;  // 1: grows and fades; 0: draws itself
    engine::Var var(std::string_view name) override;
};

// A purple line the soul rides; `index` is its place in global.Soul.Line.
struct soul_line : engine::Instance {
    static constexpr std::string_view kind_name = "soul_line";
    double index = 0;
    double length = 0;
    void on_create() override;
    void on_user(int n) override;  // 1: the drawn and colliding length follows `length`; 0: draws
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
    void on_user(int n) override;  // 0: draws itself into the arena's mask
    engine::Var var(std::string_view name) override;
};

// The heart that runs off to the left when the player flees.
struct battle_soul_flee : engine::Instance {
    static constexpr std::string_view kind_name = "battle_soul_flee";
    void on_create() override;
    void on_user(int n) override;  // 1: one pixel left; 0: draws itself in red
};

// A platform at (v.x, v.y), v.z long, turned by v.w; frame = type.
engine::Instance* NewPlatform(double type, const Vector4& v, const Vector4& speed_transform = {},
                              double destroy_time = -std::numeric_limits<double>::infinity());

// `count` lines at (v.x, v.y), v.z long, turned by v.w, appended to
// global.Soul.Line; all start at the same place and the caller spreads them.
// With `current`, Soul.Line_Count becomes it.
void AddSoul_Line(double count, const Vector4& v, std::optional<double> current = std::nullopt);

// An after-image of the soul as it looks now, at its position (or `pos`),
// with the after-image sound unless `sound` is false. nullptr with no soul.
soul_shadow* SpawnSoul_Shadow(bool sound = true, double scale_speed = 0.1);
soul_shadow* SpawnSoul_Shadow_At(std::optional<Vector2> pos = std::nullopt, bool sound = true,
                                 double scale_speed = 0.1);

// The soul's moving frame, steps 6 to 9, in the order the soul calls them.
void Soul_Shield_Step(battle_Soul& soul);    // 6: the shield follows and turns
void Soul_Shield_Block(battle_Soul& soul);   // 7: the shields against spears
void Soul_Shooter_Step(battle_Soul& soul);   // 8: the shooter's turns and shots
void Soul_Extras_End(battle_Soul& soul);     // 9: shots, flash, spear marker, trails

// A shot from the soul's top (its angle + 180 as the shot sees it), with
// the sound named; the shooter's Confirm.
void Soul_Fire(const engine::Instance& soul, std::string_view sound);

// Parts of step 9, for the older soul, which runs them in another order.
void Soul_Shots_Against_Boxes();
void Soul_Shield_Frame(const battle_Soul& soul);
// In modes 5 and 6, an after-image without growth or sound on moving
// frames whose timer is a multiple of `every`.
void Soul_Trails(const battle_Soul& soul, int every);

}  // namespace halvir
