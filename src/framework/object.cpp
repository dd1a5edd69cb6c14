// The factories: each creates through the current engine's world (the
// create handler runs inside), then sets its fields and registers the new
// instance in the global list the game reads it from. The popup factory
// also lowers the hit enemy's health and drops its record when it dies.
#include "framework/object.h"

#include <algorithm>
#include <cmath>

#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/enemy_hurt.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/current.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace halvir {
namespace {

constexpr int enemy_hit_sound = 30;

// Appends one enemy's list to the registry's list of lists.
void register_list(const List<List<std::string>>& lists, const List<std::string>& list) {
    if (lists) lists->push_back(list);
}

}  // namespace

Object::Object(Vector2 pos, engine::LayerId layer, engine::KindId obj) {
    if (engine::Instance* i = world().create(obj, pos.x, pos.y, layer)) ins_object = i->id();
}

engine::Instance* NewObject(Vector2 pos, engine::LayerId layer, engine::KindId obj) {
    return world().find(Object(pos, layer, obj).ins_object);
}

engine::Instance* NewBattle(engine::KindId obj, Vector2 pos, engine::LayerId layer) {
    return NewObject(pos, layer, obj);
}

engine::Instance* NewSystem(engine::KindId obj) { return NewSystem(obj, global.Layer.Top); }

engine::Instance* NewSystem(engine::KindId obj, engine::LayerId layer, Vector2 pos) {
    return NewObject(pos, layer, obj);
}

engine::Instance* NewWave(engine::KindId obj) {
    engine::Instance* wave = NewObject({0, 0}, global.Layer.Top, obj);
    if (wave) global.Waves.push_back(wave->id());
    return wave;
}

engine::Instance* NewArena(engine::KindId obj, Vector2 pos, Vector2 size, double angle) {
    // Only arenas are made here: noone stands for the arena kind, and any
    // other kind makes nothing rather than an arena the caller did not ask for.
    const engine::KindId arena_kind = engine::kind_of<battle_Arena>();
    const bool noone = obj == engine::no_kind || obj == static_cast<engine::KindId>(engine::noone);
    if (obj != arena_kind && !noone) return nullptr;
    auto* arena = static_cast<battle_Arena*>(
        world().create(arena_kind, pos.x, pos.y, global.Layer.Arena));
    if (!arena) return nullptr;
    arena->Arena_Width = size.x;
    arena->Arena_Height = size.y;
    arena->image_angle = angle;
    // Frozen at the size it was made with until something lets it move.
    arena->CanSetArena = false;
    arena->Target = {.Position = std::make_shared<Vector3>(pos.x, pos.y, 20),
                     .Size = std::make_shared<Vector3>(size.x, size.y, 20),
                     .Angle = 0};
    global.Arenas.push_back(arena->id());
    return arena;
}

engine::Instance* NewEnemy(Vector2 pos, engine::LayerId layer, engine::KindId obj) {
    auto record = std::make_shared<EnemyRecord>();
    record->ins_object = Object(pos, layer, obj).ins_object;
    engine::Instance* inst = world().find(record->ins_object);
    if (!inst || obj == engine::kind_of<Enemy>()) return inst;

    // Copies of what the instance carries; its lists are shared, not copied.
    if (const auto* own = dynamic_cast<const EnemyFields*>(inst)) {
        record->name = own->name.value_or(record->name);
        record->maxhp = own->maxhp.value_or(record->maxhp);
        record->hp = own->hp.value_or(record->hp);
        record->atk = own->atk.value_or(record->atk);
        record->def = own->def.value_or(record->def);
        record->act = own->act;
        record->act_menu_dialog = own->act_menu_dialog;
        record->act_enemy_dialog = own->act_enemy_dialog;
        record->canspare = own->canspare.value_or(record->canspare);
        record->canhurt = own->canhurt.value_or(record->canhurt);
    }
    if (!record->act) record->act = NewList<std::string>({"Check"});
    if (!record->act_menu_dialog) record->act_menu_dialog = NewList<std::string>();
    if (!record->act_enemy_dialog) record->act_enemy_dialog = NewList<std::string>();

    // The battle set-up makes the registry first; without it there is
    // nowhere to put the lists, but the record is still the battle's.
    if (auto* registry = world().find_as<Enemy>(global.ins_Enemy)) {
        register_list(registry->act, record->act);
        register_list(registry->act_menu_dialog, record->act_menu_dialog);
        register_list(registry->act_enemy_dialog, record->act_enemy_dialog);
    }
    global.Enemy.push_back(std::move(record));
    return inst;
}

engine::Instance* NewEnemyHurt(double type, Vector2 pos) {
    return NewEnemyHurt(type, pos, nullptr, 0);
}

engine::Instance* NewEnemyHurt(double type, Vector2 pos, const std::shared_ptr<EnemyRecord>& enemy,
                               double value) {
    auto* popup = static_cast<Enemy_Hurt*>(
        world().create(engine::kind_of<Enemy_Hurt>(), pos.x, pos.y, global.Layer.Enemy_Top));
    if (!popup) return nullptr;
    popup->type = type;
    // The health before the damage; with no enemy chosen there is none.
    if (const auto& selected = global.enemy_select) {
        popup->enemy_maxhp = selected->maxhp;
        popup->enemy_hp = selected->hp;
    }
    if (engine::feq(type, 0)) {
        popup->alarm[0] = 90;
        PlaySound(enemy_hit_sound);
    } else if (engine::feq(type, 1)) {
        popup->alarm[0] = 60;
    }

    // No enemy means no change of health, whatever the value.
    if (!enemy || !std::isfinite(value)) value = 0;
    if (enemy) {
        if (value >= 0) {
            value = std::min(value, enemy->hp);
        } else {
            value = std::max(value, -(enemy->maxhp - enemy->hp));  // a heal stops at full health
        }
        enemy->hp -= value;
        if (engine::fle(enemy->hp, 0)) {
            // The record that was hit, and only while it is still listed: the
            // highlighted index may name another enemy by now.
            auto& list = global.Enemy;
            auto it = std::find(list.begin(), list.end(), enemy);
            if (it != list.end()) list.erase(it);
        }
    }
    popup->enemy_hp_change = value;
    return popup;
}

}  // namespace halvir
