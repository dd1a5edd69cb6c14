/*
 * Changes the global player record, and the lists kept beside it, on behalf of the battle. Numeric
 * selectors resolve through one helper that returns a pointer into the record or null, so reads
 * and writes share the same range check. Damage and healing balance HP against KR, and damage uses
 * the soul's countdown 0 as its invincibility gate. The act and item deletions remove one index
 * from several parallel lists.
 */
#include "battle/player.h"

#include "battle/battle_kinds.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/input.h"
#include "framework/list.h"
#include "framework/sound.h"

namespace halvir {

namespace {

// Selector 0, the name, gives null just like an unknown one, so callers must test the pointer.
double* player_number(int what) {
    switch (what) {
        case 1: return &global.Player.MaxHP;
        case 2: return &global.Player.HP;
        case 3: return &global.Player.KR;
        case 4: return &global.Player.Hurt_Mode;
        default: return nullptr;
    }
}

template <class E>
void delete_act(E& enemy, double index) {
    list_delete(enemy.act, index);
    list_delete(enemy.act_menu_dialog, index);
    list_delete(enemy.act_enemy_dialog, index);
}

template <class T>
void erase_at(std::vector<T>& list, double index) {
    // The range is tested on the double, before the cast: -0.5 is refused, and 1.7 removes entry
    // 1.
    if (index >= 0 && index < static_cast<double>(list.size()))
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

constexpr int snd_hurt = 9;
constexpr int snd_heal = 18;

void replay(int sound) {
    StopSound(sound);
    PlaySound(sound);
}

}  // namespace

void Player_Hurt(double damage, double hurt_time) { Player_Hurt(damage, hurt_time, GetHurtMode()); }

void Player_Hurt(double damage, double hurt_time, double hurt_mode, bool sound) {
    engine::World& world = engine::current().world;
    if (world.restart_pending()) return;
    auto* soul = static_cast<battle_Soul*>(world.first(engine::kind_of<battle_Soul>()));
    if (soul && soul->alarm[0] > 0) return;
    PlayerRecord& p = global.Player;
    if (hurt_mode == 0) {
        // KR absorbs a hit that would take HP below 1: HP 5, KR 10 and damage 8 leave HP 1, KR 2.
        if (p.KR > 0 && p.HP - damage < 1) {
            p.KR -= damage;
            p.HP = 1;
        } else {
            p.HP -= damage;
        }
    } else if (hurt_mode == 1) {
        if (p.KR > 0 && p.HP <= 1) {
            p.HP = 1;
        } else {
            p.HP -= damage;
        }
        // Tests HP as the branch above left it. HP 20, KR 0 and damage 5 give HP 15, KR 5; at HP
        // 1, KR 10 the same hit leaves HP alone and drains KR to 5.
        p.KR += p.HP > 1 ? damage : -damage;
    } else {
        // An unknown mode leaves before the countdown and the sound.
        return;
    }
    if (soul) soul->alarm[0] = static_cast<int>(hurt_time);
    if (sound) replay(snd_hurt);
}

void Player_Heal(double amount, bool sound) {
    PlayerRecord& p = global.Player;
    // With MaxHP 99, HP 60 and KR 20 the room is 19, so healing 55 stops at HP 79.
    if (amount > p.MaxHP - p.HP - p.KR) {
        p.HP = p.MaxHP - p.KR;
    } else {
        p.HP += amount;
    }
    if (sound) replay(snd_heal);
}

bool Player_IsMoving(int type) {
    if (type == 0 || type == 1) return Input_Up() || Input_Down() || Input_Left() || Input_Right();
    if (type != 2) return true;
    // The engine takes xprevious and yprevious at the start of every frame.
    const engine::Instance* soul = engine::current().world.first(engine::kind_of<battle_Soul>());
    // Compares positions, not keys, so a soul shifted by something else counts as moving too.
    return soul && (soul->x != soul->xprevious || soul->y != soul->yprevious);
}

void SetPlayer(int what, const PlayerValue& value) {
    if (what == 0) {
        if (const auto* name = std::get_if<std::string>(&value)) global.Player.Name = *name;
        return;
    }
    double* field = player_number(what);
    // A value that does not hold a double is ignored, as is an unknown selector.
    if (const auto* v = std::get_if<double>(&value); field && v) *field = *v;
}

PlayerValue GetPlayer(int what) {
    if (what == 0) return global.Player.Name;
    if (const double* field = player_number(what)) return *field;
    return {};
}

double GetPlayer_Number(int what) {
    const double* field = player_number(what);
    return field ? *field : 0;
}

void SetHurtMode(double mode) { global.Player.Hurt_Mode = mode; }
double GetHurtMode() { return global.Player.Hurt_Mode; }

void SetEncounter(int kind, const std::string& text) {
    if (kind == 0) global.Battle.Encounter.text = text;
}

void Delete_Enemy(double index) { erase_at(global.Enemy, index); }

void Delete_Act(EnemyRecord& enemy, double index) { delete_act(enemy, index); }
void Delete_Act(EnemyFields& enemy, double index) { delete_act(enemy, index); }

void Delete_Item(std::optional<double> index) {
    ItemLists& items = global.Player.Item;
    if (!index) {
        items = ItemLists{};
        return;
    }
    erase_at(items.Name, *index);
    erase_at(items.Info, *index);
    erase_at(items.Effect, *index);
    erase_at(items.Args, *index);
}

}  // namespace halvir
