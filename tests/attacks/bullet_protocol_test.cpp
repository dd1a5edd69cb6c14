// The damage rules: the colour matrix of BulletCollision (every code, the
// soul moving, still or carried, the shield, the enemy's turn or not, the
// bullet's own menu_hurt and the caller's override), the first touching
// bullet in creation order deciding, the shield's ding, and the colour
// table.
#include "attacks/bullet_protocol.h"

#include <gtest/gtest.h>

#include <optional>

#include "battle/player.h"
#include "engine/input.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::AttackTest;
using test::HitProbe;

using BulletProtocol = AttackTest;

enum class Soul { still, key_held, carried };  // carried: moved this frame, no key held

TEST_F(BulletProtocol, TheColourMatrix) {
    // When a touch by each code hurts; 4 and 8 are not codes at all.
    enum Hurts { always, moving, still, never };
    struct Code {
        double code;
        Hurts hurts;
    };
    const Code codes[] = {{0, always}, {1, moving}, {2, still}, {3, always}, {5, always},
                          {6, never},  {7, always}, {4, never}, {8, never}};
    const Soul souls[] = {Soul::still, Soul::key_held, Soul::carried};
    const std::optional<bool> overrides[] = {std::nullopt, true, false};

    battle_Soul& s = soul(320, 240);
    HitProbe& p = probe(320, 240);
    bullet_box* box = MakeBox({320, 240, 0});
    ASSERT_TRUE(box);
    int cases = 0;
    for (const Code& c : codes)
        for (Soul moving : souls)
            for (bool shield : {false, true})
                for (double state : {11.0, 0.0})
                    for (bool own_menu_hurt : {false, true})
                        for (std::optional<bool> menu_hurt : overrides) {
                            SCOPED_TRACE(testing::Message()
                                         << "code " << c.code << " soul " << int(moving)
                                         << " shield " << shield << " state " << state
                                         << " own menu_hurt " << own_menu_hurt << " sixth "
                                         << (menu_hurt ? int(*menu_hurt) : -1));
                            box->Color = c.code;
                            box->menu_hurt = own_menu_hurt;
                            global.use_shield = shield;
                            global.State.Now = state;
                            global.Player.HP = 50;
                            global.Player.KR = 0;
                            s.alarm[0] = -1;
                            s.xprevious = moving == Soul::carried ? s.x - 2 : s.x;
                            if (moving == Soul::key_held) {
                                eng.input.physical_down(engine::vk::left);
                            } else {
                                eng.input.physical_up(engine::vk::left);
                            }
                            sounds();
                            eng.audio.end_frame();  // each case a frame of its own
                            as_probe(p, [&] {
                                BulletCollision(engine::kind_of<bullet_box>(), 3, 0, std::nullopt,
                                                1, menu_hurt);
                            });

                            const bool counts = menu_hurt.value_or(own_menu_hurt) || state == 11;
                            const bool by_colour =
                                c.hurts == always ||
                                (c.hurts == Hurts::moving && moving == Soul::key_held) ||
                                (c.hurts == Hurts::still && moving != Soul::key_held);
                            const bool hurt = !shield && counts && by_colour;
                            const auto started = sounds();
                            EXPECT_EQ(global.Player.HP, hurt ? 47 : 50);
                            EXPECT_EQ(global.Player.KR, hurt ? 3 : 0);
                            EXPECT_EQ(has(started, "snd_hurt"), hurt);
                            EXPECT_EQ(has(started, "snd_ding"), shield);
                            ++cases;
                        }
    EXPECT_EQ(cases, 9 * 3 * 2 * 2 * 2 * 3);
}

TEST_F(BulletProtocol, CalledDirectlyTheColourRuleCountsACarriedSoulAsMoving) {
    // BulletColor's own movement test is "the soul stands elsewhere than at
    // the start of the frame"; BulletCollision passes the key test instead.
    struct Case {
        double code;
        bool carried;
        bool hurt;
    };
    const Case cases[] = {{1, true, true}, {1, false, false}, {2, true, false}, {2, false, true}};
    battle_Soul& s = soul(320, 240);
    HitProbe& p = probe(320, 240);
    bullet_box* box = MakeBox({320, 240, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " carried " << c.carried);
        box->Color = c.code;
        s.xprevious = c.carried ? s.x + 1 : s.x;
        global.Player.HP = 50;
        as_probe(p, [] { BulletColor(engine::kind_of<bullet_box>()); });
        EXPECT_EQ(global.Player.HP, c.hurt ? 49 : 50);
    }
}

TEST_F(BulletProtocol, TheFirstTouchingBulletInCreationOrderDecides) {
    // Two boxes over a still soul: the one made first decides both whether
    // the touch counts outside the enemy's turn and its colour rule.
    struct Made {
        double code;
        bool menu_hurt;
    };
    struct Case {
        const char* name;
        double state;
        Made first, second;
        bool hurt;
    };
    const Case cases[] = {
        {"blue before white", 11, {1, false}, {0, false}, false},
        {"white before blue", 11, {0, false}, {1, false}, true},
        {"not in menus before in menus", 0, {0, false}, {0, true}, false},
        {"in menus before not in menus", 0, {0, true}, {0, false}, true},
    };
    soul(320, 240);
    HitProbe& p = probe(320, 240);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.State.Now = c.state;
        global.Player.HP = 50;
        // A box elsewhere, made before both, touches nothing and decides nothing.
        MakeBox({100, 100, 0})->menu_hurt = true;
        for (const Made& m : {c.first, c.second})
            MakeBox({320, 240, 0}, {}, m.code)->menu_hurt = m.menu_hurt;
        as_probe(p, [] { BulletCollision(engine::kind_of<bullet_box>()); });
        EXPECT_EQ(global.Player.HP, c.hurt ? 49 : 50);
        eng.world.destroy_kind(engine::kind_of<bullet_box>());
    }
}

TEST_F(BulletProtocol, NoTouchNoDingAndTheShieldDingsOnceAFrame) {
    HitProbe& p = probe(320, 240);
    global.use_shield = true;
    MakeBox({100, 100, 0});
    as_probe(p, [] { BulletCollision(engine::kind_of<bullet_box>()); });
    EXPECT_TRUE(sounds().empty());

    // Two touching boxes of one kind and a second kind touched: every call
    // dings, and the dings of one frame are one voice.
    MakeBox({320, 240, 0});
    MakeBox({322, 240, 0});
    CreateBullet(41, {320, 240, 0});
    const auto block_both = [] {
        BulletCollision(engine::kind_of<bullet_box>());
        BulletCollision(engine::kind_of<bullet_bullet>());
    };
    as_probe(p, block_both);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"snd_ding"}));
    EXPECT_EQ(eng.audio.playing_count(), 1);
    eng.audio.end_frame();
    as_probe(p, block_both);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"snd_ding"}));
    EXPECT_EQ(eng.audio.playing_count(), 2);
    EXPECT_EQ(global.Player.HP, PlayerRecord{}.HP);
}

TEST_F(BulletProtocol, TheHurtValueTimeAndModeReachThePlayersHurtRule) {
    battle_Soul& s = soul(320, 240);
    HitProbe& p = probe(320, 240);
    MakeBox({320, 240, 0});
    global.State.Now = 11;
    global.Player.HP = 50;
    global.Player.KR = 0;
    // Mode 0 takes health only; the countdown then blocks the next touch.
    as_probe(p, [] { BulletCollision(engine::kind_of<bullet_box>(), 4, 6, 0.0); });
    EXPECT_EQ(global.Player.HP, 46);
    EXPECT_EQ(global.Player.KR, 0);
    EXPECT_EQ(s.alarm[0], 6);
    as_probe(p, [] { BulletCollision(engine::kind_of<bullet_box>(), 4, 6, 0.0); });
    EXPECT_EQ(global.Player.HP, 46);
    // Without the hurt sound.
    s.alarm[0] = -1;
    sounds();
    as_probe(p, [] {
        BulletCollision(engine::kind_of<bullet_box>(), 1, 0, std::nullopt, 1, std::nullopt, false);
    });
    EXPECT_EQ(global.Player.HP, 45);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(BulletProtocol, EveryCodeHasItsDrawnColourAndOthersAreWhite) {
    struct Case {
        double code;
        RGB color;
    };
    const Case cases[] = {{0, {255, 255, 255}}, {1, {0, 162, 232}},   {2, {255, 154, 34}},
                          {3, {255, 0, 0}},     {5, {255, 255, 0}},   {6, {0, 125, 0}},
                          {7, {85, 0, 255}},    {4, {255, 255, 255}}, {-1, {255, 255, 255}}};
    for (const Case& c : cases) EXPECT_EQ(SetBulletColor(c.code), c.color) << c.code;
}

TEST_F(BulletProtocol, AKindWithoutAColourCodeNeverHurts) {
    HitProbe& p = probe(320, 240);
    auto& slice = eng.world.create<bullet_blade_slice>(320, 240, global.Layer.Bullet);
    slice.sprite_index = eng.sprites.find("spr_slice");
    global.State.Now = 11;
    global.Player.HP = 50;
    as_probe(p, [] { BulletCollision(engine::kind_of<bullet_blade_slice>()); });
    EXPECT_EQ(global.Player.HP, 50);
}

TEST_F(BulletProtocol, TheTraceNamesTheFirstBulletMadeThatTouchesTheSoul) {
    EXPECT_EQ(First_Bullet_Touching_Soul_Text(), "");  // no soul
    soul(320, 240);
    EXPECT_EQ(First_Bullet_Touching_Soul_Text(), "");
    MakeBox({100, 100, 0}, {}, 3);  // made first, touching nothing
    bullet_bone* bone = MakeBone({320, 240, 40, 90}, {}, 1);
    MakeBox({320, 240, 0}, {}, 2);
    EXPECT_EQ(First_Bullet_Touching_Soul_Text(), "bullet_bone 1");
    eng.world.destroy(*bone);
    EXPECT_EQ(First_Bullet_Touching_Soul_Text(), "bullet_box 2");
    eng.world.destroy_kind(engine::kind_of<bullet_box>());
    // Only the hurt box counts: a cap at the heart's edge grazes it.
    MakeBone({320 + 12, 240, 11, 90}, {}, 5);
    EXPECT_EQ(First_Bullet_Touching_Soul_Text(), "");
    auto& slice = eng.world.create<bullet_blade_slice>(320, 240, global.Layer.Bullet);
    slice.sprite_index = eng.sprites.find("spr_slice");
    EXPECT_EQ(First_Bullet_Touching_Soul_Text(), "bullet_blade_slice");
}

}  // namespace
