// The bullet protocol: the colour table, the two damage functions, the
// trace's view of what touches the soul, and the off-screen and mask rules
// the simple kinds share. The damage functions use the engine's first-in-
// creation-order overlap search directly: it allocates nothing, which
// matters with hundreds of bones tested every frame.
#include "attacks/bullet_protocol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "attacks/attack_kinds.h"
#include "battle/battle_kinds.h"
#include "battle/player.h"
#include "engine/collision.h"
#include "engine/engine.h"
#include "engine/kinds.h"
#include "engine/trace.h"
#include "framework/current.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace halvir {

namespace {

struct CodeColor {
    double code;
    RGB color;
};
// Searched by code, not indexed, so the order is free and the gap at 4 does no harm.
constexpr std::array<CodeColor, 7> code_colors{{
    {bullet_color::white, {255, 255, 255}},
    {bullet_color::blue, {0, 162, 232}},
    {bullet_color::orange, {255, 154, 34}},
    {bullet_color::red, {255, 0, 0}},
    {bullet_color::yellow, {255, 255, 0}},
    {bullet_color::green, {0, 125, 0}},
    {bullet_color::purple, {85, 0, 255}},
}};

// When a touch by each code hurts.
enum class Rule { always, moving, still, never };
// Green has a drawn colour but no case here, so it ends at `never` together with unknown codes
// such as 4.
Rule rule_of(double code) {
    using namespace bullet_color;
    if (engine::feq(code, white) || engine::feq(code, red) || engine::feq(code, yellow) ||
        engine::feq(code, purple))
        return Rule::always;
    if (engine::feq(code, blue)) return Rule::moving;
    if (engine::feq(code, orange)) return Rule::still;
    return Rule::never;
}

void apply_color_rule(const engine::Instance& touching, double hurt_val, double hurt_time,
                      std::optional<double> hurt_mode, int moving_mode, bool sound) {
    // HurtFields is a separate base beside Instance, so only a run-time cast can tell whether the
    // touching kind carries it.
    const auto* fields = dynamic_cast<const HurtFields*>(&touching);
    if (!fields) return;  // no colour code: never hurts
    bool hurts = false;
    switch (rule_of(fields->Color)) {
        case Rule::always:
            hurts = true;
            break;
        case Rule::moving:
            hurts = Player_IsMoving(moving_mode);
            break;
        case Rule::still:
            hurts = !Player_IsMoving(moving_mode);
            break;
        case Rule::never:
            break;
    }
    // Without an explicit mode, the player's hurt mode is read at the moment of the hit.
    if (hurts) Player_Hurt(hurt_val, hurt_time, hurt_mode.value_or(GetHurtMode()), sound);
}

// Every kind the soul's hit check tests.
const std::array<engine::KindId, 12>& hurting_kinds() {
    using engine::kind_of;
    // Read only by the trace's search below. A kind missing here can still hurt through
    // BulletCollision, but the trace would not report it. The array's size has to follow the list:
    // too small a size does not compile, too large a one leaves zero ids at the end.
    static const std::array<engine::KindId, 12> kinds{
        kind_of<bullet_blade_1>(), kind_of<battle_bone_thron>(), kind_of<bullet_bone_head>(),
        kind_of<bullet_bone>(),    kind_of<bullet_gb>(),         kind_of<battle_gb_beam>(),
        kind_of<bullet_bullet>(),  kind_of<bullet_spear>(),      kind_of<bullet_bone_wall>(),
        kind_of<bullet_box>(),     kind_of<bullet_blade>(),      kind_of<bullet_blade_slice>(),
    };
    return kinds;
}

}  // namespace

RGB SetBulletColor(double code) {
    for (const CodeColor& c : code_colors) {
        if (engine::feq(code, c.code)) return c.color;
    }
    return {255, 255, 255};
}

// One touching instance decides for the whole kind. If the first in creation order is blue and the
// soul counts as still, nothing hurts in this call, even when a white one of the same kind
// overlaps too.
void BulletCollision(engine::KindId object, double hurt_val, double hurt_time,
                     std::optional<double> hurt_mode, int moving_mode,
                     std::optional<bool> menu_hurt, bool sound) {
    engine::World& w = world();
    const engine::Instance* self = w.self();
    if (!self) return;
    const engine::Instance* touching = engine::collide_kind(w, *self, object);
    if (!touching) return;
    // Stands before the menu and colour tests, so a shielded touch dings in every battle state and
    // for every colour code, and never reaches Player_Hurt.
    if (global.use_shield) {
        // Every touched kind blocks with a ding; kinds blocked in the same
        // frame share one voice.
        PlaySound_Once(engine::current().sounds.find("snd_ding"));
        return;
    }
    // Fills in the flag only when the caller gave none; from here on it holds a value, which the
    // dereference below needs. A kind without HurtFields gets false.
    if (!menu_hurt) {
        const auto* fields = dynamic_cast<const HurtFields*>(touching);
        menu_hurt = fields && fields->menu_hurt;
    }
    if (*menu_hurt || engine::feq(global.State.Now, 11)) {
        apply_color_rule(*touching, hurt_val, hurt_time, hurt_mode, moving_mode, sound);
    }
}

// Goes straight to the colour rule, with no look at the shield, the menu flag or the battle state.
// Its default moving_mode is 2, where BulletCollision's is 1.
void BulletColor(engine::KindId object, double hurt_val, double hurt_time,
                 std::optional<double> hurt_mode, int moving_mode, bool sound) {
    engine::World& w = world();
    const engine::Instance* self = w.self();
    if (!self) return;
    if (const engine::Instance* touching = engine::collide_kind(w, *self, object)) {
        apply_color_rule(*touching, hurt_val, hurt_time, hurt_mode, moving_mode, sound);
    }
}

// Purely a test of shapes: colour code, shield and battle state play no part, so a bullet reported
// here need not have hurt.
const engine::Instance* First_Bullet_Touching_Soul() {
    engine::Engine& eng = engine::current();
    const engine::Instance* soul = eng.world.find(global.battle_soul);
    const engine::Sprite* hurt_box = eng.sprites.get(eng.sprites.find("spr_battle_soul_hurt_box"));
    if (!soul || !hurt_box) return nullptr;
    // The hurt box sprite is placed by hand with the soul's position, scale and angle, so the test
    // does not depend on the sprite the soul is showing.
    const auto box = engine::place_mask(*hurt_box, soul->x, soul->y, soul->image_xscale,
                                        soul->image_yscale, soul->image_angle);
    if (!box) return nullptr;
    const auto& kinds = hurting_kinds();
    const engine::Instance* first = nullptr;
    eng.world.each([&](engine::Instance& inst) {
        // The callback has no way to end the walk, so once a bullet is found the remaining
        // instances are passed over here, before the costlier shape test.
        if (first || std::find(kinds.begin(), kinds.end(), inst.kind()) == kinds.end()) return;
        const auto shape = engine::shape_of(inst);
        if (shape && engine::overlap(*box, *shape)) first = &inst;
    });
    return first;
}

std::string First_Bullet_Touching_Soul_Text() {
    const engine::Instance* bullet = First_Bullet_Touching_Soul();
    if (!bullet) return "";
    // A kind with no registered info is shown by its numeric id, so the trace still tells which
    // one it was.
    const engine::KindInfo* info = engine::kinds().info(bullet->kind());
    std::string text = info ? std::string(info->name) : std::to_string(bullet->kind());
    if (const auto* fields = dynamic_cast<const HurtFields*>(bullet)) {
        text += ' ' + engine::json_number(fields->Color);
    }
    return text;
}

// Takes x, y as the sprite's middle. A sprite 20 wide at scale -2 has a half width of 20, so it is
// outside below x = -20 or above 660. Without a sprite both halves are 0 and the bare point is
// tested.
bool Bullet_Outside_Screen(const engine::Instance& bullet) {
    const engine::Sprite* sprite = engine::current().sprites.get(bullet.sprite_index);
    // A negative scale mirrors the sprite; its size is still positive.
    const double half_w = sprite ? sprite->width * std::fabs(bullet.image_xscale) / 2 : 0;
    const double half_h = sprite ? sprite->height * std::fabs(bullet.image_yscale) / 2 : 0;
    return engine::flt(bullet.x, -half_w) || engine::fgt(bullet.x, engine::view_width + half_w) ||
           engine::flt(bullet.y, -half_h) || engine::fgt(bullet.y, engine::view_height + half_h);
}

bool Bullet_Lifetime_Over(double& destroy_time, bool outside) {
    // Has to come before the countdown: minus infinity less 1 is still minus infinity, which would
    // pass the test below and end the bullet in its first update.
    if (destroy_time == -engine::infinity) return outside;
    // Writes back into the caller's field, so call it once per update. Starting values of 1 and 0
    // both end in the first update, at 0 and -1.
    destroy_time -= 1;
    return engine::fle(destroy_time, 0);
}

// Returns an empty result for an unknown name, which lets the kinds' own var() go on to
// Instance::var. The drawn `color` is not in this table, only the code `Color`.
engine::Var BulletFields_var(BulletFields& fields, std::string_view name) {
    static const engine::FieldTable<BulletFields> table{
        {"Color", &BulletFields::Color}, {"menu_hurt", &BulletFields::menu_hurt},
        {"mask", &BulletFields::mask},   {"destroy_time", &BulletFields::destroy_time},
        {"timer", &BulletFields::timer},
    };
    return table.find(fields, name);
}

// Call Bullet_Mask_End only after this returned true, as Bullet_Draw_Target does; on false it
// leaves without drawing or resetting.
bool Bullet_Mask_Begin() {
    return engine::current().renderer.set_target(global.Mask);
}

void Bullet_Mask_End() {
    engine::current().renderer.reset_target();
}

}  // namespace halvir
