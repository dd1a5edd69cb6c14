// The Object record and the factories that create the game's instances on
// named layers and register them where the game looks for them: waves in
// global.Waves, arenas in global.Arenas, enemies in global.Enemy. The new
// instance's create handler runs inside the creation, before a factory sets
// anything, so every value a factory sets overrides the handler's default.
// Depends on the engine's world and the global records.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/instance.h"
#include "engine/kinds.h"
#include "engine/types.h"
#include "framework/list.h"
#include "framework/vector.h"

namespace halvir {

// One created instance. Most factories hand back ins_object and drop the
// record; NewEnemy keeps it as the enemy record.
struct Object {
    Object() = default;
    Object(Vector2 pos, engine::LayerId layer, engine::KindId obj);
    engine::InstanceId ins_object = engine::noone;
};

// What an enemy kind may carry for its record. NewEnemy copies each member
// that is set, and uses the default for the others; the act lists, when
// the instance has them, are shared with the record.
struct EnemyFields {
    std::optional<std::string> name;
    std::optional<double> maxhp, hp, atk, def;
    List<std::string> act, act_menu_dialog, act_enemy_dialog;  // null: none of its own
    std::optional<bool> canspare, canhurt;
};

// An enemy as the battle sees it. Numbers and flags are copies taken at
// registration; hp here is the one the battle lowers.
struct EnemyRecord : Object {
    std::string name = "Enemy";
    double maxhp = 100;
    double hp = 100;
    double atk = 100;
    double def = 100;
    List<std::string> act;               // act names
    List<std::string> act_menu_dialog;   // texts shown when an act is chosen
    List<std::string> act_enemy_dialog;  // the enemy's replies
    bool canspare = false;
    bool canhurt = true;
};

// The factories. Each returns the new instance, or nullptr when the kind
// names nothing.
engine::Instance* NewObject(Vector2 pos, engine::LayerId layer, engine::KindId obj);
engine::Instance* NewBattle(engine::KindId obj, Vector2 pos, engine::LayerId layer);
engine::Instance* NewSystem(engine::KindId obj);  // on global.Layer.Top at (0, 0)
engine::Instance* NewSystem(engine::KindId obj, engine::LayerId layer, Vector2 pos = {});
engine::Instance* NewWave(engine::KindId obj);
// obj: battle_Arena or noone; any other kind makes nothing.
engine::Instance* NewArena(engine::KindId obj, Vector2 pos, Vector2 size, double angle);
engine::Instance* NewEnemy(Vector2 pos, engine::LayerId layer, engine::KindId obj);
// type 0 hit, 1 miss. enemy and value come together or not at all.
engine::Instance* NewEnemyHurt(double type, Vector2 pos);
engine::Instance* NewEnemyHurt(double type, Vector2 pos, const std::shared_ptr<EnemyRecord>& enemy,
                               double value);

// A factory's instance by id, for the globals that keep one; noone when the
// factory made nothing.
inline engine::InstanceId id_of(const engine::Instance* instance) {
    return instance ? instance->id() : engine::noone;
}

// A factory's instance as its kind, or nullptr when there is none or it is
// of another kind.
template <class T>
T* instance_as(engine::Instance* instance) {
    if (!instance || instance->kind() != engine::kind_of<T>()) return nullptr;
    return static_cast<T*>(instance);
}

}  // namespace halvir
