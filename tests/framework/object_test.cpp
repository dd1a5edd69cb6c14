// The factories: where they create, what they set over the create handler's
// defaults, where they register; the enemy record's copies and shared
// lists; the damage popup's clamping, sound, countdown and removal of the
// enemy it killed. Also the vector records' pair members.
#include "framework/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/enemy_hurt.h"
#include "engine/engine.h"
#include "framework/global.h"
#include "framework/layer.h"

namespace {

using namespace halvir;

// An enemy kind that fills some of its record's members itself.
struct Foe : engine::Instance, EnemyFields {
    static constexpr std::string_view kind_name = "test_Foe";
    // Sets only some of the members. The ones left alone, such as maxhp and the two dialog lists,
    // let the tests see defaults filled in beside own values.
    void on_create() override {
        name = "Grim";
        hp = 30;
        canspare = true;
        act = NewList<std::string>({"Check", "Talk"});
    }
};

// An enemy kind that carries nothing of its own.
struct Plain : engine::Instance {
    // Without the EnemyFields base there is nothing to copy, so its record is made up of defaults
    // alone.
    static constexpr std::string_view kind_name = "test_Plain";
};

// Does not use the shared fixture, because the factories need a room with the battle layers and a
// sound to play.
class ObjectTest : public ::testing::Test {
protected:
    ObjectTest() {
        global = Global{};
        eng.world.add_room({.name = "battle_room",
                            .layers = {{"Top", -100},
                                       {"Enemy_Top", -10},
                                       {"Player", 0},
                                       {"Bullet", 10},
                                       {"Arena", 20},
                                       {"Enemy_Bottom", 30},
                                       {"Instances", 40}}});
        eng.world.start();
        // Taken once the room has started, and after the reset of global above, which would wipe
        // it.
        global.Layer = layer_record();
        // Gives the popup a sound to start; the tests recognise it by this name.
        eng.sounds.set(30, engine::Sound{.name = "enemy_hit", .samples = std::vector<float>(800)});
    }
    // Drops instance ids and shared records that belong to this test's engine.
    ~ObjectTest() override { global = Global{}; }

    Enemy& make_registry() {
        engine::Instance* r = NewObject({0, 0}, global.Layer.Instances, engine::kind_of<Enemy>());
        // NewEnemy finds the registry through this id, so a test that wants lists collected must
        // call make_registry before it adds enemies.
        global.ins_Enemy = r->id();
        return static_cast<Enemy&>(*r);
    }
    // Only the health is set, which is enough for the popup tests; no instance stands behind such
    // a record.
    static std::shared_ptr<EnemyRecord> record(double hp, double maxhp) {
        auto r = std::make_shared<EnemyRecord>();
        r->hp = hp;
        r->maxhp = maxhp;
        return r;
    }

    engine::Engine eng;
};

TEST(VectorTest, PairRecordsKeepTheConstructorsValues) {
    Vector3 v(1, 2);
    // The two-argument form leaves z at 0, and the pairs built from it agree.
    EXPECT_EQ(v.z, 0);
    EXPECT_EQ(v.xz.x, 1);
    EXPECT_EQ(v.xz.z, 0);
    v.x = 5;
    // The pairs are copies made by the constructor. Setting v.x to 5 leaves v.xy.x at 1, and
    // writing to a pair does not reach the vector either.
    EXPECT_EQ(v.xy.x, 1);
    v.yz.y = 9;
    EXPECT_EQ(v.y, 2);
    const Vector4 c(1, 2, 3, 4);
    EXPECT_EQ(c.zw.z, 3);
    EXPECT_EQ(c.zw.w, 4);
    EXPECT_EQ(c.yw.y, 2);
}

TEST_F(ObjectTest, FactoriesCreateWhereTheyAreTold) {
    const engine::KindId kind = engine::kind_of<Plain>();
    struct Case {
        engine::Instance* made;
        double x, y;
        engine::LayerId layer;
    };
    // Building the table runs the factories from top to bottom, so each row holds a live instance
    // before the loop starts. Leaving out the layer means Top, and leaving out the position means
    // 0, 0.
    const Case cases[] = {
        {NewObject({3, 4}, global.Layer.Player, kind), 3, 4, global.Layer.Player},
        {NewBattle(kind, {5, 6}, global.Layer.Bullet), 5, 6, global.Layer.Bullet},
        {NewSystem(kind), 0, 0, global.Layer.Top},
        {NewSystem(kind, global.Layer.Arena, {7, 8}), 7, 8, global.Layer.Arena},
        {NewWave(kind), 0, 0, global.Layer.Top},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.made, nullptr);
        EXPECT_EQ(c.made->kind(), kind);
        EXPECT_EQ(c.made->x, c.x);
        EXPECT_EQ(c.made->y, c.y);
        EXPECT_EQ(c.made->layer, c.layer);
    }
    // Only the wave is registered.
    EXPECT_EQ(global.Waves, std::vector<engine::InstanceId>{cases[4].made->id()});
    // None of the five calls made an arena, so that list stays empty.
    EXPECT_TRUE(global.Arenas.empty());

    const Object o({1, 2}, global.Layer.Top, kind);
    // The constructor itself creates the instance and keeps its id in ins_object.
    EXPECT_TRUE(eng.world.exists(o.ins_object));
    // An id that belongs to no kind gives null, so callers must check the result before using it.
    EXPECT_EQ(NewObject({0, 0}, global.Layer.Top, 9999), nullptr);
}

TEST_F(ObjectTest, NewArenaIsFrozenAtItsOwnPlaceAndSize) {
    const engine::KindId arena = engine::kind_of<battle_Arena>();
    // noone as the kind falls back to battle_Arena, so both rounds expect the same arena.
    for (engine::KindId obj : {arena, static_cast<engine::KindId>(engine::noone)}) {
        global.Arenas.clear();
        auto* a = instance_as<battle_Arena>(NewArena(obj, {320, 300}, {200, 100}, 15));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->layer, global.Layer.Arena);
        EXPECT_EQ(a->x, 320);
        EXPECT_EQ(a->y, 300);
        EXPECT_EQ(a->Arena_Width, 200);
        EXPECT_EQ(a->Arena_Height, 100);
        EXPECT_EQ(a->image_angle, 15);
        EXPECT_FALSE(a->CanSetArena);  // over the create handler's true
        // The target equals the arena's own position and size, so it has nowhere to move or grow
        // to.
        EXPECT_EQ(a->Target.Position->x, 320);
        EXPECT_EQ(a->Target.Position->y, 300);
        EXPECT_EQ(a->Target.Position->z, 20);
        EXPECT_EQ(a->Target.Size->x, 200);
        EXPECT_EQ(a->Target.Size->y, 100);
        EXPECT_EQ(a->Target.Size->z, 20);
        // The angle of 15 goes to image_angle only; the target's angle stays 0.
        EXPECT_EQ(a->Target.Angle, 0);
        EXPECT_EQ(global.Arenas, std::vector<engine::InstanceId>{a->id()});
    }
    // Another kind makes nothing and registers nothing.
    global.Arenas.clear();
    // Comparing the count shows that no instance is left behind, which the null result alone would
    // not tell.
    const int before = eng.world.count();
    EXPECT_EQ(NewArena(engine::kind_of<Plain>(), {0, 0}, {10, 10}, 0), nullptr);
    EXPECT_EQ(eng.world.count(), before);
    EXPECT_TRUE(global.Arenas.empty());
}

TEST_F(ObjectTest, NewEnemyFillsTheRecordFromTheInstanceOrTheDefaults) {
    // Made first, so that both enemies below add their lists to it.
    Enemy& registry = make_registry();
    auto& plain = *NewEnemy({1, 2}, global.Layer.Enemy_Bottom, engine::kind_of<Plain>());
    auto& foe =
        static_cast<Foe&>(*NewEnemy({3, 4}, global.Layer.Enemy_Bottom, engine::kind_of<Foe>()));
    ASSERT_EQ(global.Enemy.size(), 2u);

    const EnemyRecord& p = *global.Enemy[0];
    EXPECT_EQ(p.ins_object, plain.id());
    // Plain supplies nothing, so this and the checks that follow spell out the defaults.
    EXPECT_EQ(p.name, "Enemy");
    EXPECT_EQ(p.maxhp, 100);
    EXPECT_EQ(p.hp, 100);
    EXPECT_EQ(p.atk, 100);
    EXPECT_EQ(p.def, 100);
    EXPECT_EQ(*p.act, std::vector<std::string>{"Check"});
    EXPECT_TRUE(p.act_menu_dialog->empty());
    EXPECT_TRUE(p.act_enemy_dialog->empty());
    EXPECT_FALSE(p.canspare);
    EXPECT_TRUE(p.canhurt);

    EnemyRecord& f = *global.Enemy[1];
    EXPECT_EQ(f.name, "Grim");
    EXPECT_EQ(f.hp, 30);
    // Defaults are chosen member by member: hp is the instance's 30, while maxhp, which Foe does
    // not set, is 100.
    EXPECT_EQ(f.maxhp, 100);
    EXPECT_TRUE(f.canspare);
    // Numbers are copies; the act list is one list.
    foe.hp = 5;
    // The record keeps its copy, so damage must be applied to the record; changing the instance's
    // hp afterwards has no effect on it.
    EXPECT_EQ(f.hp, 30);
    EXPECT_EQ(f.act, foe.act);
    // Removes "Check" through the instance, and the record sees it go because both hold the same
    // list.
    list_delete(foe.act, 0);
    EXPECT_EQ(*f.act, std::vector<std::string>{"Talk"});
    // Where the instance had no list the record gets a new one, and the instance's pointer stays
    // null.
    EXPECT_NE(f.act_menu_dialog, nullptr);
    EXPECT_EQ(foe.act_menu_dialog, nullptr);  // the record's own

    // The registry holds each enemy's own lists, in registration order.
    ASSERT_EQ(registry.act->size(), 2u);
    // Compares handles, not contents: the registry shares each record's lists, so acts added later
    // show up in both.
    EXPECT_EQ((*registry.act)[0], p.act);
    EXPECT_EQ((*registry.act)[1], f.act);
    EXPECT_EQ((*registry.act_menu_dialog)[1], f.act_menu_dialog);
    EXPECT_EQ((*registry.act_enemy_dialog)[1], f.act_enemy_dialog);
}

TEST_F(ObjectTest, NewEnemyRegistersNothingForTheRegistryAndSkipsAMissingOne) {
    // The registry is of an enemy kind too. Making it with NewEnemy gives the instance but no
    // record, so it is not listed as an opponent.
    Enemy& registry = *static_cast<Enemy*>(
        NewEnemy({0, 0}, global.Layer.Instances, engine::kind_of<Enemy>()));
    EXPECT_TRUE(global.Enemy.empty());
    EXPECT_TRUE(registry.act->empty());

    // global.ins_Enemy was never set: the record is still made.
    ASSERT_NE(NewEnemy({0, 0}, global.Layer.Enemy_Bottom, engine::kind_of<Foe>()), nullptr);
    // Without the id there is no registry to add to. The record is still listed, and the live
    // registry instance stays empty.
    EXPECT_EQ(global.Enemy.size(), 1u);
    EXPECT_TRUE(registry.act->empty());
}

TEST_F(ObjectTest, NewEnemyHurtClampsTheValueAndRemovesAKilledEnemy) {
    struct Case {
        double hp, maxhp, value, shown, hp_after;
        bool removed;
    };
    // Positive values hurt and negative ones heal. With 30 health left, 100 shows as 30 and leaves
    // 0, which removes the enemy; at 80 of 100 a heal of 50 shows as -20 and stops at 100; 25 from
    // 80 leaves 55.
    const Case cases[] = {
        {30, 100, 100, 30, 0, true},     // damage stops at the health left
        {80, 100, -50, -20, 100, false},  // a heal stops at full health
        {80, 100, 25, 25, 55, false},
    };
    for (const Case& c : cases) {
        global.Enemy.clear();
        auto hit = record(c.hp, c.maxhp);
        global.Enemy.push_back(hit);
        global.enemy_select = hit;
        global.enemy_select_target = 0;
        // Empties the list of started sounds, so the check at the end of the round sees this
        // popup's sound only.
        eng.audio.take_started();

        auto* popup = instance_as<Enemy_Hurt>(NewEnemyHurt(0, {320, 100}, hit, c.value));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->layer, global.Layer.Enemy_Top);
        // The popup keeps the health from before the hit, while the record already holds the
        // result.
        EXPECT_EQ(popup->enemy_hp, c.hp);  // before the damage
        EXPECT_EQ(popup->enemy_maxhp, c.maxhp);
        EXPECT_EQ(popup->enemy_hp_change, c.shown);
        EXPECT_EQ(hit->hp, c.hp_after);
        EXPECT_EQ(global.Enemy.empty(), c.removed);
        EXPECT_EQ(popup->alarm[0], 90);
        EXPECT_EQ(eng.audio.take_started(), std::vector<std::string>{"enemy_hit"});
    }
}

TEST_F(ObjectTest, AMissChangesNothingAndIsSilent) {
    auto target = record(40, 100);
    global.Enemy.push_back(target);
    // A live target is selected on purpose: a miss must leave its health alone even so.
    global.enemy_select = target;
    eng.audio.take_started();

    auto* miss = instance_as<Enemy_Hurt>(NewEnemyHurt(1, {0, 0}));
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->type, 1);
    EXPECT_EQ(miss->enemy_hp_change, 0);
    EXPECT_EQ(miss->alarm[0], 60);
    EXPECT_EQ(target->hp, 40);
    EXPECT_TRUE(eng.audio.take_started().empty());

    auto* other = instance_as<Enemy_Hurt>(NewEnemyHurt(2, {0, 0}));
    ASSERT_NE(other, nullptr);
    // Types other than 0 and 1 start no countdown, so the alarm stays at -1.
    EXPECT_EQ(other->alarm[0], -1);
}

TEST_F(ObjectTest, NewEnemyHurtRemovesTheRecordItHitOnlyWhileItIsListed) {
    auto first = record(50, 100), second = record(10, 100);
    global.Enemy = {first, second};
    global.enemy_select = second;
    // Index 0 is first, but the hit goes to second. Removal has to go by the record that was hit,
    // or the wrong enemy would leave the list.
    global.enemy_select_target = 0;  // highlights another enemy than the one hit
    NewEnemyHurt(0, {0, 0}, second, 10);
    ASSERT_EQ(global.Enemy.size(), 1u);
    EXPECT_EQ(global.Enemy[0], first);

    // Hit again once gone: nothing else leaves the list.
    second->hp = 10;
    // The hit kills again, since health was put back to 10, but the record is no longer listed.
    // first must stay, although enemy_select_target still points at it.
    NewEnemyHurt(0, {0, 0}, second, 10);
    EXPECT_EQ(global.Enemy.size(), 1u);
}

TEST_F(ObjectTest, NewEnemyHurtWithNoEnemyChosenShowsNoHealth) {
    global.enemy_select = nullptr;
    // With neither a record passed nor an enemy selected there is no health to take from, so the
    // 40 is clamped to 0 and the popup is still made.
    auto* popup = instance_as<Enemy_Hurt>(NewEnemyHurt(0, {0, 0}, nullptr, 40));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->enemy_hp, 0);
    EXPECT_EQ(popup->enemy_maxhp, 0);
    EXPECT_EQ(popup->enemy_hp_change, 0);
}

}  // namespace
