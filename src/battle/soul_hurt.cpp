// The hurt check's rows as one table. Because Player_Hurt does nothing while
// the invincibility countdown runs, the first row in a frame that hurts with
// one or more invincibility frames blocks every later row; rows of 0 frames
// leave the countdown at 0 and add up.
#include "battle/soul_hurt.h"

#include <array>
#include <variant>

#include "attacks/attack_kinds.h"
#include "attacks/bullet_protocol.h"
#include "battle/soul.h"
#include "battle/soul_modes.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/restart.h"
#include "waves/wave_1.h"

namespace halvir {

namespace {

enum class Applies { always, normal, easy };  // normal: unless easymode; easy: only with it

struct HitRow {
    engine::KindId (*kind)();
    double damage;
    double frames;  // invincibility after the hit
    Applies applies;
    bool cut_off;  // 0 damage past hurt_cutoff_frame
};

using engine::kind_of;
constexpr std::array<HitRow, 17> hit_rows{{
    {kind_of<bullet_blade_1>, 1, 0, Applies::always, false},
    {kind_of<battle_bone_thron>, 1, 1, Applies::normal, true},
    {kind_of<bullet_bone_head>, 1, 1, Applies::normal, true},
    {kind_of<bullet_bone>, 1, 1, Applies::normal, true},
    {kind_of<bullet_gb>, 1, 1, Applies::normal, true},
    {kind_of<battle_gb_beam>, 1, 1, Applies::normal, true},
    {kind_of<bullet_bullet>, 1, 1, Applies::normal, true},
    {kind_of<bullet_spear>, 10, 5, Applies::normal, true},
    {kind_of<bullet_bone_wall>, 1, 1, Applies::normal, true},
    {kind_of<bullet_gb>, 1, 2, Applies::easy, false},
    {kind_of<battle_gb_beam>, 1, 2, Applies::easy, false},
    {kind_of<bullet_bone_head>, 1, 2, Applies::easy, false},
    {kind_of<bullet_bone>, 1, 2, Applies::easy, false},
    {kind_of<battle_bone_thron>, 1, 2, Applies::easy, false},
    {kind_of<bullet_box>, 1, 0, Applies::always, false},
    {kind_of<bullet_blade>, 1, 0, Applies::always, false},
    {kind_of<bullet_blade_slice>, 1, 0, Applies::always, false},
}};

bool row_applies(const HitRow& row) {
    switch (row.applies) {
        case Applies::always:
            return true;
        case Applies::normal:
            return !global.easymode;
        case Applies::easy:
            return global.easymode;
    }
    return false;
}

}  // namespace

void Soul_Death_Road(std::optional<Vector2> died_at) {
    engine::Engine& eng = engine::current();
    if (died_at) global.soul_died_pos = *died_at;
    eng.world.room_goto(eng.world.find_room("room_death"));
    eng.audio.stop_all();
    Game_Restart();
}

double Fight_Frame() {
    const auto* wave = static_cast<const wave_1*>(engine::current().world.first(kind_of<wave_1>()));
    return wave ? wave->timer : 0;
}

void Soul_Hurt_Check(battle_Soul& soul) {
    engine::Engine& eng = engine::current();
    soul.sprite_index = eng.sprites.find("spr_battle_soul_hurt_box");

    const bool past_cutoff = Fight_Frame() > hurt_cutoff_frame;
    for (const HitRow& row : hit_rows) {
        if (!row_applies(row)) continue;
        BulletCollision(row.kind(), row.cut_off && past_cutoff ? 0 : row.damage, row.frames);
    }
    // Spears break on the soul whatever their row did, shield or not.
    for (engine::InstanceId spear :
         IsCollision_Object_array(engine::Ref::kind(kind_of<bullet_spear>())))
        Destroy_Object(engine::Ref::instance(spear));

    if (global.Player.HP <= 0 && global.Player.CanDeath) {
        const SoulValue pos = GetSoul(0);
        const auto* at = std::get_if<Vector2>(&pos);
        Soul_Death_Road(at ? std::optional<Vector2>(*at) : std::nullopt);
    }

    soul.sprite_index = eng.sprites.find("spr_battle_soul");
}

}  // namespace halvir
