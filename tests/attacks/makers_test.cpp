// The makers: what each sets and where it puts its object, the edge bones on
// a moved and resized arena, the spear's aim, the wall on each side, the
// drawn colours the cannons and bars take from their codes, the sounds, and
// the aim Snipe.
#include "attacks/makers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/geometry.h"
#include "fixture.h"

namespace {

using namespace halvir;
using test::AttackTest;

using Makers = AttackTest;

// Snipe gives the bearing from the first point to the second, then adds the offset. Screen y grows
// downward, so a target at y -10 is above and reads 90, and one at y 10 reads -90.
TEST_F(Makers, SnipeAimsCounterclockwiseWithYDown) {
    struct Case {
        Vector2 p, q;
        double offset, want;
    };
    // From (5, 5) to (6, 4) is one right and one up, hence 45. The sum is not wrapped: -90 plus
    // 450 stays 360 instead of becoming 0.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 0, 0},     {{0, 0}, {0, -10}, 0, 90}, {{0, 0}, {-10, 0}, 0, 180},
        {{0, 0}, {0, 10}, 0, -90},   {{5, 5}, {6, 4}, 0, 45},   {{0, 0}, {0, 10}, 90, 0},
        {{0, 0}, {0, 10}, 450, 360},
    };
    for (const Case& c : cases) {
        // The angles are compared as plain numbers, so a result a whole turn away, such as 270 for
        // -90, fails here.
        EXPECT_NEAR(Snipe(c.p, c.q, c.offset), c.want, 1e-12)
            << c.p.x << "," << c.p.y << " to " << c.q.x << "," << c.q.y;
    }
}

// Each maker must read the arena's fields at the moment of the call, and hang a bone from an
// anchor just outside one corner.
TEST_F(Makers, EdgeBonesStandOnTheArenaAsItIsNow) {
    using Edge = bullet_bone_point* (*)(double, double, double, double, double, bool);
    // The inputs are the maker and its speed v; the rest is what the anchor must hold: its place,
    // its drawn angle and its step. The sign of v is relative to the maker's own direction, so
    // UpRBone with -2 moves right, away from the arena.
    struct Case {
        const char* name;
        Edge make;
        double v;
        double x, y, dir, dx, dy;
    };
    // The arena walked to (300, 250) and 200 by 100: x 200 to 400, y 200 to 300.
    // d = 5 puts the anchor 15 past the corner.
    const Case cases[] = {
        {"DownRBone", DownRBone, 3, 415, 300, 90, -3.0001, 0},
        {"DownLBone", DownLBone, 3, 185, 300, 90, 3.0001, 0},
        {"UpRBone", UpRBone, -2, 415, 200, -90, 2.0001, 0},
        {"UpLBone", UpLBone, 0, 185, 200, -90, 0, 0},
        {"LeftDBone", LeftDBone, 3, 200, 185, 0, 0, 3.0001},
        {"LeftUBone", LeftUBone, 3, 200, 315, 0, 0, -3.0001},
        {"RightDBone", RightDBone, 3, 400, 185, 180, 0, 3.0001},
        {"RightUBone", RightUBone, 3, 400, 315, 180, 0, -3.0001},
    };
    // The arena is made with one place and size and then overwritten with no frame in between. A
    // maker that used the first values would put the DownRBone anchor at x 617.5, y 385 instead of
    // 415, 300.
    battle_Arena& a = arena(320, 320, 565, 130);
    a.x = 300, a.y = 250, a.Arena_Width = 200, a.Arena_Height = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bullet_bone_point* anchor = c.make(5, 30, c.v, 2, 1.5, false);
        ASSERT_TRUE(anchor);
        EXPECT_DOUBLE_EQ(anchor->x, c.x);
        EXPECT_DOUBLE_EQ(anchor->y, c.y);
        EXPECT_DOUBLE_EQ(anchor->image_angle, c.dir);
        // The step is 0.0001 larger in size than the speed asked for, in the direction of travel:
        // 3 gives 3.0001, -2 gives 2.0001 the other way, while 0 stays exactly 0.
        EXPECT_NEAR(anchor->speed_transform.x, c.dx, 1e-12);
        EXPECT_NEAR(anchor->speed_transform.y, c.dy, 1e-12);
        EXPECT_DOUBLE_EQ(anchor->image_xscale, 1.5);
        EXPECT_FALSE(anchor->mask);
        EXPECT_EQ(anchor->Color, 2);
        // The anchor holds its bone as an instance id, so the bone has to be looked up in the
        // world, and may be null if it is gone.
        const bullet_bone* bone = find<bullet_bone>(anchor->bone);
        ASSERT_TRUE(bone);
        const engine::Vec2 cs = engine::cos_sin_degrees(c.dir);
        // The bone stands 15 from the anchor along the anchor's angle, with the sine subtracted
        // because y grows downward. For DownRBone at angle 90 that is x 415, y 300 - 15 = 285, and
        // the bone itself is drawn a quarter turn further, at 180.
        EXPECT_DOUBLE_EQ(bone->x, c.x + 15 * cs.x);
        EXPECT_DOUBLE_EQ(bone->y, c.y - 15 * cs.y);
        EXPECT_DOUBLE_EQ(bone->image_angle, c.dir + 90);
        EXPECT_EQ(bone->destroy_time, -engine::infinity);
        eng.world.destroy(*anchor);
    }
}

TEST_F(Makers, ASpearStandsOnItsBearingAndPointsAtTheSoul) {
    struct Case {
        double type, length, angle;
        double x, y, drawn;  // drawn: the angle it points, up to whole turns
    };
    // These are the places at the making itself, before any update has run. Bearing 0 is straight
    // above the soul, 90 to its right and 270 to its left. Type 1 at bearing 0 also starts above,
    // at 200 - 100 = 100, but is drawn half a turn round.
    const Case cases[] = {
        {0, 320, 0, 300, 200 - 320, 0},
        {0, 320, 90, 300 + 320, 200, 90},
        {0, 100, 270, 200, 200, 270},
        {1, 100, 0, 300, 100, 180},
    };
    // The spear's place is measured from the soul, so the soul has to stand before the first spear
    // is made.
    soul(300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " bearing " << c.angle);
        bullet_spear* s = MakeSpear(c.type, c.length, c.angle, 5, 33);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->x, c.x, 1e-9);
        EXPECT_NEAR(s->y, c.y, 1e-9);
        // The remainder brings the difference to its nearest whole turn, so an angle stored as
        // -270 passes for 90.
        EXPECT_NEAR(std::remainder(s->image_angle - c.drawn, 360), 0, 1e-9);
        EXPECT_NEAR(std::remainder(s->angle - c.angle, 360), 0, 1e-9);
        EXPECT_EQ(s->length, c.length);
        EXPECT_EQ(s->movespeed, 5);
        // Type 1 starts with half a turn in both offsets and with its own picture frame; its
        // stored angle is still the plain bearing.
        EXPECT_EQ(s->offset, c.type == 1 ? 180 : 0);
        EXPECT_EQ(s->angle_offset, c.type == 1 ? 180 : 0);
        EXPECT_EQ(s->image_index, c.type == 1 ? 2 : 0);
        EXPECT_EQ(s->layer, global.Layer.Player);
    }
}

TEST_F(Makers, ABoneWallStandsMidSideFacingInAndWarnsOrPierces) {
    struct Case {
        double dir, warn;
        double x, y;
        const char* sound;
    };
    // Arena 200 by 100 at (320, 240).
    const Case cases[] = {
        {0, 20, 320, 290, "snd_warn"},
        {180, 20, 320, 190, "snd_warn"},
        {270, 0, 220, 240, "snd_pierce"},
        {90, -1, 420, 240, "snd_pierce"},
    };
    arena(320, 240, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // Taking the list empties it, so that the comparison below sees just what this wall
        // starts.
        sounds();
        eng.audio.end_frame();  // walls made in one frame would share one voice
        bullet_bone_wall* w = MakeBoneWall(c.dir, c.warn, 50, 12, 30, false);
        ASSERT_TRUE(w);
        EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
        EXPECT_DOUBLE_EQ(w->x, c.x);
        EXPECT_DOUBLE_EQ(w->y, c.y);
        EXPECT_DOUBLE_EQ(w->image_angle, c.dir);
        EXPECT_EQ(w->dir, c.dir);
        EXPECT_EQ(w->warn_timer, c.warn);
        EXPECT_EQ(w->length, 50);
        EXPECT_EQ(w->move_timer, 12);
        // The wall keeps the starting move time beside the running one, and both begin equal.
        EXPECT_EQ(w->move_timer_initial, 12);
        EXPECT_EQ(w->back_timer, 30);
        EXPECT_FALSE(w->HD);
        EXPECT_EQ(w->color, (RGB{85, 0, 255}));
    }
    // With the last argument left out, HD is on.
    EXPECT_TRUE(MakeBoneWall(0, 1, 1, 1, 1)->HD);
}

TEST_F(Makers, CannonsAndBarsShowOnlyBlueOrangeAndRedThornsOnlyPurple) {
    const RGB white{255, 255, 255};
    struct Case {
        double code;
        RGB cannon, thorn;
    };
    // Cannons and bars share one table, in which 1, 2 and 3 have a colour; thorns answer to 7
    // alone among these codes. The rest are drawn white.
    const Case cases[] = {
        {0, white, white},        {1, {0, 162, 232}, white}, {2, {255, 154, 34}, white},
        {3, {255, 0, 0}, white},  {5, white, white},         {6, white, white},
        {7, white, {85, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        battle_gb_main* gb =
            CreateGB({0, 0, 0}, std::make_shared<Vector3>(), 30, 10, {2, 2}, c.code);
        bullet_gb* old = MakeGB({0, 0, 0}, {}, 30, 10, {2, 2}, c.code);
        bullet_blade_1* bar = MakeBlade({0, 0, 0}, 30, 10, 20, 20, c.code);
        battle_bone_thron* thorn =
            CreateThron({0, 0, 0}, std::make_shared<Vector3>(), 30, 10, c.code);
        EXPECT_EQ(gb->color, c.cannon);
        // This cannon holds several colours, one for each drawn part, and all must match.
        for (const RGB& part : old->color) EXPECT_EQ(part, c.cannon);
        EXPECT_EQ(bar->color, c.cannon);
        EXPECT_EQ(thorn->color, c.thorn);
        // The code itself is stored unchanged even where the drawn colour falls back to white, as
        // with 5. The list's type is spelled out because the four pointers differ in type and
        // share just the HurtFields base.
        for (const HurtFields* f : std::initializer_list<const HurtFields*>{gb, old, bar, thorn})
            EXPECT_EQ(f->Color, c.code);
    }
}

TEST_F(Makers, CannonsAndThornsKeepTheCallersTargetAndCannonsSoundOnce) {
    auto target = std::make_shared<Vector3>(100, 50, 45);
    // The first cannon passes every value and the second leaves out all after the target, so the
    // checks below cover both the arguments and the defaults.
    battle_gb_main* one = CreateGB({10, 20, 30}, target, 40, 5, {3, 1}, 0, 2);
    battle_gb_main* two = CreateGB({10, 20, 30}, target);
    battle_bone_thron* thorn = CreateThron({5, 6, 7}, target, 12, 9, 0, 0.5);
    // Each call restarts the arrival sound: one play is left, beside the
    // thorn's own arrival sound.
    EXPECT_TRUE(eng.audio.is_playing(19));
    EXPECT_TRUE(eng.audio.is_playing(32));
    EXPECT_EQ(eng.audio.playing_count(), 2);
    target->x = 200;  // a later change moves every aim
    for (const auto* aim :
         {one->target_transform.get(), two->target_transform.get(), thorn->target_transform.get()})
        EXPECT_EQ(aim->x, 200);
    // The angle at the start comes from the third number of the starting transform, not from the
    // target's 45.
    EXPECT_DOUBLE_EQ(one->image_angle, 30);
    EXPECT_EQ(one->shoot_timer, 40);
    EXPECT_EQ(one->stay_timer, 5);
    EXPECT_EQ(one->scale.x, 3);
    EXPECT_EQ(one->updatespeed, 2);
    EXPECT_EQ(one->layer, global.Layer.Bullet);
    EXPECT_EQ(two->shoot_timer, 30);
    EXPECT_EQ(two->stay_timer, 10);
    EXPECT_EQ(two->scale.x, 2);
    EXPECT_DOUBLE_EQ(thorn->image_angle, 7);
    EXPECT_EQ(thorn->shoot_timer, 12);
    EXPECT_EQ(thorn->shoot_speed, 9);
    EXPECT_EQ(thorn->updatespeed, 0.5);
    EXPECT_EQ(thorn->layer, global.Layer.Top);
}

TEST_F(Makers, TheSimpleMakersTakeTheirDefaults) {
    bullet_bullet* b = CreateBullet(55, {10, 20, 30});
    EXPECT_EQ(b->sprite_index, 55);
    EXPECT_DOUBLE_EQ(b->image_angle, 30);
    EXPECT_EQ(b->Color, 0);
    EXPECT_FALSE(b->mask);
    EXPECT_EQ(b->destroy_time, -engine::infinity);
    EXPECT_EQ(b->scale, 1);
    EXPECT_EQ(b->image_alpha, 1);
    EXPECT_EQ(b->layer, global.Layer.Bullet);

    bullet_box* x = MakeBox({10, 20, 30}, {}, 2, true, 9, 0.5);
    EXPECT_EQ(x->color, (RGB{255, 154, 34}));
    EXPECT_TRUE(x->mask);
    EXPECT_EQ(x->destroy_time, 9);
    EXPECT_EQ(x->image_alpha, 0.5);
    EXPECT_EQ(x->layer, global.Layer.Player);

    bullet_bone* bone = MakeBone({10, 20, 30, 40});
    EXPECT_TRUE(bone->mask);
    EXPECT_EQ(bone->length, 30);
    EXPECT_DOUBLE_EQ(bone->image_angle, 40);
    EXPECT_EQ(bone->layer, global.Layer.Bullet);
    // Making a bone also makes its caps, on the bone's own layer; the top one starts hidden.
    EXPECT_EQ(find<bullet_bone_head>(bone->top)->layer, global.Layer.Bullet);
    EXPECT_FALSE(eng.world.find(bone->top)->visible);

    bullet_bone_thorn* t = MakeBoneThorn({10, 20, 30, 4}, 1, 0.5, 1, 7);
    EXPECT_EQ(t->movespeed, 4);
    EXPECT_EQ(t->angle, 30);
    // The thorn is drawn half a turn from its stored angle: 30 - 180 = -150.
    EXPECT_DOUBLE_EQ(t->image_angle, -150);
    EXPECT_EQ(t->color, (RGB{0, 162, 232}));
    EXPECT_EQ(t->destroy_time, engine::infinity);
    EXPECT_EQ(t->back_value, 7);

    bullet_gb* old = MakeGB({10, 20, 30}, {40, 50, 60}, 25, 8, {1, 3});
    EXPECT_EQ(old->gb_transform.now.x, 10);
    EXPECT_EQ(old->gb_transform.target.z, 60);
    EXPECT_EQ(old->gb_transform.scale.y, 3);
    // This cannon counts its delay before firing in alarm 0, unlike the one from CreateGB, which
    // has a shoot_timer.
    EXPECT_EQ(old->alarm[0], 25);
    EXPECT_EQ(old->stay_timer, 8);
}

// Something that calls Blade: a position and an `angle` of its own.
struct BladeCaller : engine::Instance {
    static constexpr std::string_view kind_name = "test_BladeCaller";
    double angle = 35;
    int type = 0;
    bullet_blade* made = nullptr;
    // Exposes the angle by name, as a reference to the field; other names go on to the base class.
    engine::Var var(std::string_view name) override {
        if (name == "angle") return engine::Var(&angle);
        return Instance::var(name);
    }
    // Blade takes its place from the calling instance, so it has to run inside a handler of this
    // object and not straight from the test body.
    void on_user(int n) override {
        if (n == 0) made = Blade(type, 1, {0, 0, 40, 15}, 0, 25, 3, 12, 0.5);
    }
};

TEST_F(Makers, ABladeStandsOnItsCallerAndTypesTwoToFourSlash) {
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        auto& caller = eng.world.create<BladeCaller>(150, 160, global.Layer.Top);
        caller.type = type;
        sounds();
        eng.world.run(caller, engine::Handler::user, 0);
        bullet_blade* b = caller.made;
        ASSERT_TRUE(b);
        EXPECT_EQ(b->x, 150);
        EXPECT_EQ(b->y, 160);
        EXPECT_EQ(b->width, 40);
        EXPECT_DOUBLE_EQ(b->image_angle, 15);
        EXPECT_EQ(b->warn_timer, 25);
        EXPECT_EQ(b->space_timer, 3);
        EXPECT_EQ(b->stay_timer, 12);
        EXPECT_EQ(b->slice_speed, 0.5);
        const auto* slice = find<bullet_blade_slice>(b->slice);
        // Types 0 and 1 make the blade alone, in silence; 2, 3 and 4 add a slice and its sound.
        const bool slashes = type >= 2;
        EXPECT_EQ(slice != nullptr, slashes);
        EXPECT_EQ(sounds(),
                  slashes ? std::vector<std::string>{"snd_slice"} : std::vector<std::string>{});
        if (!slice) continue;
        EXPECT_EQ(slice->x, 150);
        EXPECT_EQ(slice->depth, -1);
        // The slice follows the caller's angle of 35, while the blade itself took 15 from the
        // argument.
        EXPECT_DOUBLE_EQ(slice->image_angle, 35);
        EXPECT_EQ(slice->image_index, 1);
        EXPECT_EQ(slice->image_speed, 0.5);
    }
}

}  // namespace
