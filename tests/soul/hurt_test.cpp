// The soul's hurt check: every hit row's damage and invincibility before
// and after the fight's cutoff frame and in easy mode, as one table; the
// order of the rows when two bullets touch in one frame; spears broken on
// touch whatever the shield or the state; and the death road, held back
// while dying is not allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "attacks/attack_kinds.h"
#include "battle/soul_hurt.h"
#include "fixture.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;
using engine::kind_of;
using test::SoulTest;

class SoulHurt : public SoulTest {
  protected:
    SoulHurt() {
        eng.world.add_room({.name = "room_death", .layers = {{"Instances", 0}}});
        driver->moving = false;
        global.State.Now = 11;
    }
    // A bullet of the kind over the soul, with a box's shape at full width
    // (beams are made 0 wide and would touch nothing).
    engine::Instance& over(engine::KindId kind, const battle_Soul& s) {
        engine::Instance* b = eng.world.create(kind, s.x, s.y, global.Layer.Bullet);
        b->sprite_index = eng.sprites.find("spr_box");
        b->image_xscale = 1;
        return *b;
    }
    void check(battle_Soul& s) { eng.world.run(s, engine::Handler::user, 2); }
    bool sounded(const std::string& name) {
        const auto started = sounds();
        return std::find(started.begin(), started.end(), name) != started.end();
    }
};

TEST_F(SoulHurt, EveryRowsDamageAndInvincibility) {
    struct Row {
        const char* name;
        engine::KindId kind;
        double damage, frames;            // up to the fight's frame 11,050
        double late_damage;               // from frame 11,051 on, the same frames
        double easy_damage, easy_frames;  // in easy mode (0, -1: no row)
    };
    const Row rows[] = {
        {"blade bar", kind_of<bullet_blade_1>(), 1, 0, 1, 1, 0},
        {"thorn", kind_of<battle_bone_thron>(), 1, 1, 0, 1, 2},
        {"bone cap", kind_of<bullet_bone_head>(), 1, 1, 0, 1, 2},
        {"bone", kind_of<bullet_bone>(), 1, 1, 0, 1, 2},
        {"older cannon", kind_of<bullet_gb>(), 1, 1, 0, 1, 2},
        {"beam", kind_of<battle_gb_beam>(), 1, 1, 0, 1, 2},
        {"bullet", kind_of<bullet_bullet>(), 1, 1, 0, 0, -1},
        {"spear", kind_of<bullet_spear>(), 10, 5, 0, 0, -1},
        {"bone wall", kind_of<bullet_bone_wall>(), 1, 1, 0, 0, -1},
        {"box", kind_of<bullet_box>(), 1, 0, 1, 1, 0},
        {"blade", kind_of<bullet_blade>(), 1, 0, 1, 1, 0},
    };
    battle_Soul& s = soul(320, 320);
    wave_1& wave = eng.world.create<wave_1>(0, 0, global.Layer.Top);
    struct Setting {
        const char* name;
        double frame;
        bool easy;
    };
    const Setting settings[] = {{"frame 11050", 11050, false},
                                {"frame 11051", 11051, false},
                                {"easy, frame 11051", 11051, true}};
    for (const Setting& setting : settings)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", " + setting.name);
            wave.timer = setting.frame;
            global.easymode = setting.easy;
            global.Player.HP = 99;
            global.Player.KR = 0;
            s.alarm[0] = -1;
            sounds();
            engine::Instance& bullet = over(row.kind, s);
            check(s);
            const double damage = setting.easy                        ? row.easy_damage
                                  : setting.frame > hurt_cutoff_frame ? row.late_damage
                                                                      : row.damage;
            const double frames = setting.easy ? row.easy_frames : row.frames;
            EXPECT_EQ(global.Player.HP, 99 - damage);
            EXPECT_EQ(global.Player.KR, damage);
            EXPECT_EQ(s.alarm[0], frames);
            // A hit of no damage still sounds and darkens the soul.
            EXPECT_EQ(sounded("snd_hurt"), frames >= 0);
            eng.world.destroy(bullet);
        }
}

TEST_F(SoulHurt, TheSlashHasNoColourAndNeverHurts) {
    battle_Soul& s = soul(320, 320);
    over(kind_of<bullet_blade_slice>(), s);
    check(s);
    EXPECT_EQ(global.Player.HP, 99);
}

TEST_F(SoulHurt, NoRunningFightCountsAsItsFirstFrames) {
    battle_Soul& s = soul(320, 320);
    EXPECT_EQ(Fight_Frame(), 0);
    over(kind_of<bullet_spear>(), s);
    check(s);
    EXPECT_EQ(global.Player.HP, 89);
}

TEST_F(SoulHurt, TheFirstRowToHitWithInvincibilityBlocksTheLaterOnes) {
    battle_Soul& s = soul(320, 320);
    // A bone's row comes before a spear's: 1 damage, 1 frame, and the spear
    // is broken all the same.
    over(kind_of<bullet_bone>(), s);
    over(kind_of<bullet_spear>(), s);
    check(s);
    EXPECT_EQ(global.Player.HP, 98);
    EXPECT_EQ(s.alarm[0], 1);
    EXPECT_EQ(eng.world.count(kind_of<bullet_spear>()), 0);

    // Rows of no invincibility add up: a blade bar and a box both land.
    eng.world.destroy_kind(kind_of<bullet_bone>());
    frame();
    over(kind_of<bullet_blade_1>(), s);
    engine::Instance& box = over(kind_of<bullet_box>(), s);
    check(s);
    EXPECT_EQ(global.Player.HP, 96);

    // A spear's 5 frames: the box left over the soul hurts again only in
    // the fifth frame after.
    eng.world.destroy_kind(kind_of<bullet_blade_1>());
    over(kind_of<bullet_spear>(), s);
    check(s);
    EXPECT_EQ(global.Player.HP, 86);
    std::vector<double> hp;
    for (int f = 1; f <= 6; ++f) {
        frame();
        check(s);
        hp.push_back(global.Player.HP);
    }
    EXPECT_EQ(hp, (std::vector<double>{86, 86, 86, 86, 85, 84}));
    eng.world.destroy(box);
}

TEST_F(SoulHurt, SpearsBreakOnTouchWithTheShieldUpAndOutsideTheTurn) {
    battle_Soul& s = soul(320, 320);
    global.use_shield = true;
    over(kind_of<bullet_spear>(), s);
    check(s);
    EXPECT_TRUE(sounded("snd_ding"));
    EXPECT_EQ(global.Player.HP, 99);
    EXPECT_EQ(eng.world.count(kind_of<bullet_spear>()), 0);

    global.use_shield = false;
    global.State.Now = 0;  // the menus: a spear does not hurt there
    over(kind_of<bullet_spear>(), s);
    auto& away = static_cast<bullet_spear&>(over(kind_of<bullet_spear>(), s));
    away.x += 100;
    check(s);
    EXPECT_EQ(global.Player.HP, 99);
    EXPECT_EQ(eng.world.count(kind_of<bullet_spear>()), 1);  // only the one away from the soul
    EXPECT_EQ(s.sprite_index, eng.sprites.find("spr_battle_soul"));
}

TEST_F(SoulHurt, TheDeathRoadRunsInTheSameEndStepUnlessDyingIsOff) {
    battle_Soul& s = soul(300, 330);
    global.Player.HP = 1;
    global.Player.CanDeath = false;
    over(kind_of<bullet_box>(), s);
    check(s);
    EXPECT_EQ(global.Player.HP, 0);
    EXPECT_FALSE(eng.world.room_change_pending());
    EXPECT_FALSE(global.soul_died_pos.has_value());

    // Health below 0 counts too, before any clamp.
    global.Player.HP = -2;
    global.Player.CanDeath = true;
    eng.audio.play(eng.sounds.find("snd_heal"));
    check(s);
    ASSERT_TRUE(global.soul_died_pos.has_value());
    EXPECT_EQ(global.soul_died_pos->x, 300);
    EXPECT_EQ(global.soul_died_pos->y, 330);
    EXPECT_TRUE(eng.world.room_change_pending());
    EXPECT_TRUE(eng.world.restart_pending());
    EXPECT_FALSE(eng.audio.is_playing(eng.sounds.find("snd_heal")));
    frame();
    EXPECT_EQ(eng.world.room_name(), "room_death");  // the room change wins over the restart
}

}  // namespace
