// SetSoulMode by mode code, the soul's accessors and the movement's keys.
#include "battle/soul_modes.h"

#include "battle/soul.h"
#include "battle/soul_extras.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/object.h"

namespace halvir {

namespace {

// Looked up from the stored id on every call, so no pointer outlives its soul here; callers must
// test for null.
battle_Soul* the_soul() {
    return engine::current().world.find_as<battle_Soul>(global.battle_soul);
}

constexpr RGB white{255, 255, 255};
constexpr RGB blue{0, 0, 255};
constexpr RGB orange{255, 160, 0};
constexpr RGB green{0, 255, 0};
constexpr RGB yellow{255, 240, 0};
constexpr RGB purple{146, 39, 143};

bool is(double mode, double code) {
    return engine::feq(mode, code);
}

// The shield goes on at the soul, or off with whatever is left of it.
void toggle_shield(battle_Soul* soul, std::optional<double> dir) {
    SoulRecord& s = global.Soul;
    // The record flips even with no soul alive; only the shield instance needs one.
    s.Green = !s.Green;
    if (s.Green) {
        s.Color = green;
        // Soul.Dir is written only when the shield goes on; switching it off ignores the angle.
        if (dir) s.Dir = *dir;
        if (soul) {
            soul->green_shield = id_of(
                NewObject({soul->x, soul->y}, global.Layer.Player, engine::kind_of<soul_shield>()));
        }
    } else if (soul) {
        engine::current().world.destroy(soul->green_shield);
        // Cleared with the destroy, so the soul doesn't keep the id of a shield that is gone.
        soul->green_shield = engine::noone;
    }
}

}  // namespace

void SetSoulMode(double mode, std::optional<double> angle, std::optional<double> third,
                 const Vector4& lines, double /*unused*/, std::optional<double> line_count) {
    SoulRecord& s = global.Soul;
    battle_Soul* soul = the_soul();
    // An angle of 0 is a real turn; only a missing angle leaves the soul as it was.
    auto turn = [&] {
        if (soul && angle) soul->image_angle = *angle;
    };

    // Toggles 0 and 7 keep the movement mode: mode 3 followed by 7 is still blue gravity, now with
    // a shield. An unlisted code is stored too, but matches no branch below.
    if (!is(mode, 0) && !is(mode, 7)) s.Mode = mode;
    // The reset comes before the branches because mode 6 sets Index to 1 again.
    s.Index = 0;
    if (soul) {
        // Every call clears the jump and fall, toggles included, so a soul in mid-air starts again
        // from zero speed.
        soul->image_index = 0;
        soul->jumpspeed = 0;
        soul->canjump = false;
        soul->jumping = false;
        soul->fallspeed = 0;
    }

    if (is(mode, 0)) {
        s.Null = !s.Null;
    } else if (is(mode, 2)) {
        turn();
        s.Color = white;
    } else if (is(mode, 3)) {
        turn();
        s.Color = blue;
    } else if (is(mode, 4)) {
        turn();
        if (third) s.SlamSpeed = *third;
        s.Color = blue;
    } else if (is(mode, 5)) {
        turn();
        s.Color = orange;
    } else if (is(mode, 6)) {
        turn();
        s.Color = white;
        s.Index = 1;
    } else if (is(mode, 7)) {
        toggle_shield(soul, angle);
    } else if (is(mode, 8)) {
        // Off leaves Mode at 8: the soul stands still until another mode.
        s.Yellow = !s.Yellow;
        if (s.Yellow) {
            turn();
            s.Color = yellow;
        }
    } else if (is(mode, 9)) {
        turn();
        s.Color = purple;
        AddSoul_Line(third.value_or(0), lines, line_count.value_or(0));
    }
}

// The value must hold the type that `what` calls for; a Vector2 passed for the angle changes
// nothing.
void SetSoul(int what, const SoulValue& value) {
    battle_Soul* soul = the_soul();
    if (!soul) return;
    if (what == 0) {
        if (const auto* p = std::get_if<Vector2>(&value)) {
            soul->x = p->x;
            soul->y = p->y;
        }
        return;
    }
    const auto* v = std::get_if<double>(&value);
    if (!v) return;
    if (what == 1) soul->image_angle = *v;
    if (what == 2) soul->image_alpha = *v;
}

// With no soul the result holds monostate, so callers need get_if or a check before reading it.
SoulValue GetSoul(int what) {
    const battle_Soul* soul = the_soul();
    if (!soul) return {};
    switch (what) {
        case 0:
            return Vector2{soul->x, soul->y};
        case 1:
            return soul->image_angle;
        case 2:
            return soul->image_alpha;
        default:
            return {};
    }
}

// Blue gravity reads the turned keys, orange the plain arrows, bouncing
// the turned keys without a jump.
int JumpKey() {
    if (is(global.Soul.Mode, 3)) return Key_Up();
    if (is(global.Soul.Mode, 5)) return engine::vk::up;
    return no_key;
}

// The mode is read on each call, so a code fetched before a mode change may be the wrong key after
// it.
int LeftKey() {
    if (is(global.Soul.Mode, 3) || is(global.Soul.Mode, 6)) return Key_Left();
    if (is(global.Soul.Mode, 5)) return engine::vk::left;
    return no_key;
}

int RightKey() {
    if (is(global.Soul.Mode, 3) || is(global.Soul.Mode, 6)) return Key_Right();
    if (is(global.Soul.Mode, 5)) return engine::vk::right;
    return no_key;
}

// Mode 3 has left and right but gets no_key here.
int DownKey() {
    if (is(global.Soul.Mode, 6)) return Key_Down();
    if (is(global.Soul.Mode, 5)) return engine::vk::down;
    return no_key;
}

}  // namespace halvir
