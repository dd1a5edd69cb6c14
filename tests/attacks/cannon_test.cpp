// Beam cannons and thorns: the update in which a cannon arrives, its shot's
// sound and shake and the update it fires; its beam opening, holding and
// closing by fifths, hurting only while wider than half, and going with its
// head in the 60th closing update; a target record changed mid-glide; the
// recoil that stops far off screen; the short and the endless waits; three
// cannons firing with one voice; the thorn's kick back and launch; and the
// older cannon, whose closing beam never darkens below black.
#include "attacks/beam_cannon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "attacks/thorn.h"
#include "engine/collision.h"
#include "fixture.h"
#include "framework/System_Camera.h"
#include "framework/tween.h"

namespace {

using namespace halvir;
using test::AttackTest;

class CannonTest : public AttackTest {
  protected:
    CannonTest() {
        Anim_Init();  // the beam closes through the tween engine
        auto& cam = eng.world.create<System_Camera>(0, 0, global.Layer.Top);
        global.System_Camera = cam.id();
        camera = &cam;
        global.State.Now = 11;
    }
    ~CannonTest() override { Anim_Uninit(); }

    bool touches(engine::Instance& probe, engine::KindId kind) {
        return engine::collide_kind(eng.world, probe, kind) != nullptr;
    }
    battle_gb_beam* beam_of(const battle_gb_main& g) { return find<battle_gb_beam>(g.beam); }

    System_Camera* camera = nullptr;
};

TEST_F(CannonTest, ItArrivesSoundsShakesAndFiresOnItsUpdates) {
    // From (999, 999) turned 360 to (470, 320) turned -90: within a tenth in
    // update 40. With a wait of 5 it sounds and shakes in 43 and fires in 44.
    auto target = std::make_shared<Vector3>(470, 320, -90);
    sounds();
    battle_gb_main* g = CreateGB({999, 999, 360}, target, 5, 10, {2, 2});
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_cannon_charge"});
    battle_gb_beam* beam = beam_of(*g);
    ASSERT_TRUE(beam);
    for (int update = 1; update <= 45; ++update) {
        SCOPED_TRACE(update);
        const double head_x = g->x, head_angle = g->image_angle;
        frame();
        const auto started = sounds();
        EXPECT_EQ(g->shoot_timer, update < 40 ? 5 : std::max(0, 5 - (update - 39)));
        EXPECT_EQ(has(started, "snd_cannon_fire"), update == 43);
        if (update == 43) {
            EXPECT_DOUBLE_EQ(camera->camera_shake_amplitude, 10);
            EXPECT_EQ(camera->alarm[0], 15);
        }
        EXPECT_EQ(g->shoot, update >= 44);
        EXPECT_DOUBLE_EQ(beam->image_xscale, update < 44 ? 0 : 0.25 * (update - 43));
        // The beam takes the head's place and turn as the update begins.
        EXPECT_DOUBLE_EQ(beam->x, head_x);
        EXPECT_DOUBLE_EQ(beam->image_angle, head_angle);
    }
}

TEST_F(CannonTest, TheBeamOpensHoldsClosesByFifthsAndHurtsOnlyWhileWide) {
    // At its aim from the start, firing left (angle -90) across a probe.
    auto target = std::make_shared<Vector3>(500, 240, -90);
    battle_gb_main* g = CreateGB({500, 240, -90}, target, 1, 4, {2, 2});
    battle_gb_beam* beam = beam_of(*g);
    test::HitProbe& hit = probe(300, 240);
    const engine::InstanceId head = g->id(), beam_id = beam->id();

    frame();  // fires at once: a wait of 1 neither sounds nor shakes
    EXPECT_TRUE(g->shoot);
    EXPECT_EQ(camera->camera_shake_amplitude, 0);
    EXPECT_FALSE(has(sounds(), "snd_cannon_fire"));
    for (int k = 2; k <= 8; ++k) frame();  // opening: 0.25 a frame, full in the 8th
    EXPECT_EQ(g->firep, 1);
    EXPECT_EQ(g->stay_timer, 3);  // the update that completes the opening already holds
    EXPECT_NEAR(beam->image_xscale, 2.1 + 0.4 * std::sin(0.4), 1e-12);
    EXPECT_TRUE(touches(hit, engine::kind_of<battle_gb_beam>()));
    frame(3);  // the hold ends; the closing starts in the same update
    EXPECT_EQ(g->firep, 2);
    EXPECT_EQ(g->_end_timer, 1);

    int closing = 1;
    double before = beam->image_xscale;
    bool narrowed = false;
    while (eng.world.exists(head)) {
        frame();
        ++closing;
        if (!eng.world.exists(head)) break;
        // The newest tween sets the width last: four fifths of the last frame's.
        EXPECT_NEAR(beam->image_xscale, 0.8 * before, 1e-9) << closing;
        EXPECT_NEAR(beam->image_alpha, std::pow(0.8, closing - 1), 1e-9) << closing;
        before = beam->image_xscale;
        const bool wide = beam->image_xscale > 0.5;
        narrowed = narrowed || !wide;
        EXPECT_EQ(touches(hit, engine::kind_of<battle_gb_beam>()), wide) << closing;
        ASSERT_LT(closing, 100);
    }
    EXPECT_TRUE(narrowed);
    // Head and beam go together in the 60th closing update, the beam long unseen.
    EXPECT_EQ(closing, 60);
    EXPECT_FALSE(eng.world.exists(beam_id));
}

TEST_F(CannonTest, AChangedTargetRecordRedirectsTheGlide) {
    auto target = std::make_shared<Vector3>(100, 100, 0);
    battle_gb_main* g = CreateGB({400, 400, 0}, target, 30);
    battle_bone_thron* t = CreateThron({400, 400, 0}, target, 30);
    frame(5);
    EXPECT_GT(g->x, 101);
    *target = {500, 50, 45};
    frame(60);
    for (engine::Instance* i : std::initializer_list<engine::Instance*>{g, t}) {
        EXPECT_NEAR(i->x, 500, 0.1);
        EXPECT_NEAR(i->y, 50, 0.1);
        EXPECT_NEAR(i->image_angle, 45, 0.1);
    }
}

TEST_F(CannonTest, AHeadAimedOffScreenStillFiresAndStopsRecoilingFarBeyondTheEdge) {
    // Aimed beyond the right edge, firing left, recoiling right.
    auto target = std::make_shared<Vector3>(700, 240, -90);
    battle_gb_main* g = CreateGB({700, 240, -90}, target, 2, 60, {1, 1});
    frame(2);
    EXPECT_TRUE(g->shoot);
    double last = g->x;
    bool stopped = false;
    for (int k = 0; k < 70; ++k) {
        frame();
        if (last > 890) {
            EXPECT_EQ(g->x, last) << "moved on beyond 890";
            stopped = true;
        }
        last = g->x;
    }
    EXPECT_TRUE(stopped);
}

TEST_F(CannonTest, AWaitOfZeroOrLessNeverFires) {
    auto target = std::make_shared<Vector3>(320, 240, 0);
    battle_gb_main* zero = CreateGB({320, 240, 0}, target, 0);
    battle_gb_main* below = CreateGB({320, 240, 0}, target, -3);
    frame(200);
    for (battle_gb_main* g : {zero, below}) {
        ASSERT_TRUE(g->exists());
        EXPECT_FALSE(g->shoot);
        EXPECT_EQ(beam_of(*g)->image_xscale, 0);
    }
}

TEST_F(CannonTest, ThreeCannonsFiringTogetherLeaveOneVoice) {
    for (double x : {300, 320, 340}) CreateGB({x, 100, 0}, std::make_shared<Vector3>(x, 100, 0), 2);
    sounds();
    frame();  // each restarts its shot in this update
    EXPECT_EQ(sounds(), std::vector<std::string>(3, "snd_cannon_fire"));
    EXPECT_EQ(eng.audio.playing_count(), 2);  // one shot beside the arrival
    EXPECT_TRUE(eng.audio.is_playing(20));
}

TEST_F(CannonTest, AThornKicksBackLaunchesAndLeavesTheScreen) {
    // At its aim, turned 180: it flies up (toward 90) and kicks down first.
    auto target = std::make_shared<Vector3>(320, 240, 180);
    sounds();
    battle_bone_thron* t = CreateThron({320, 240, 180}, target, 10, 10, bullet_color::orange);
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_thorn_arrive"});
    test::HitProbe& hit = probe(320, 240);
    const engine::InstanceId id = t->id();
    for (int update = 1; update <= 8; ++update) {
        frame();
        EXPECT_FALSE(t->shoot) << update;
        EXPECT_FALSE(touches(hit, engine::kind_of<battle_bone_thron>())) << "hurts unfired";
    }
    frame();  // the ninth: kicked back and fired
    EXPECT_TRUE(t->shoot);
    EXPECT_DOUBLE_EQ(t->speed, -4.65);
    EXPECT_DOUBLE_EQ(t->image_index, 1);
    EXPECT_EQ(t->color, SetBulletColor(bullet_color::orange));
    // Backward for 14 updates, forward from the 15th, ever faster.
    double y = t->y;
    for (int fired = 2; fired <= 20; ++fired) {
        frame();
        if (fired <= 14) {
            EXPECT_GT(t->y, y) << fired;
        } else {
            EXPECT_LT(t->y, y) << fired;
        }
        y = t->y;
    }
    // Removed in the first update that finds it a whole height above the screen.
    for (int k = 0; k < 200; ++k) {
        const double was = t->y;
        frame();
        if (!eng.world.exists(id)) {
            EXPECT_LT(was, -32);
            break;
        }
        ASSERT_GE(was, -32);
    }
    EXPECT_FALSE(eng.world.exists(id));
}

TEST_F(CannonTest, AThornWithAWaitOfOneFiresAtOnceWithoutTheKick) {
    auto target = std::make_shared<Vector3>(320, 240, 0);
    battle_bone_thron* t = CreateThron({320, 240, 0}, target, 1, 10, bullet_color::purple);
    frame();
    EXPECT_TRUE(t->shoot);
    EXPECT_DOUBLE_EQ(t->speed, 0.35);
    EXPECT_EQ(t->color, SetBulletColor(bullet_color::purple));  // purple keeps its own
}

TEST_F(CannonTest, TheOlderCannonAimsFiresRetreatsAndItsBeamNeverDarkensBelowBlack) {
    sounds();
    bullet_gb* g = MakeGB({100, 100, 0}, {320, 150, 0}, 20, 10, {2, 2});
    EXPECT_EQ(sounds(), std::vector<std::string>{"snd_cannon_charge"});
    test::HitProbe& hit = probe(320, 300);  // below the aim: in the beam's way
    const engine::InstanceId id = g->id();
    for (int update = 1; update <= 19; ++update) {
        frame();
        const double countdown = 20 - update;
        const double want = countdown <= 4 ? 3 : countdown <= 8 ? 2 : countdown <= 12 ? 1 : 0;
        EXPECT_EQ(g->gb_index, want) << update;
        EXPECT_FALSE(g->shoot);
    }
    frame();
    EXPECT_TRUE(g->shoot);
    EXPECT_TRUE(has(sounds(), "snd_cannon_fire"));
    EXPECT_DOUBLE_EQ(camera->camera_shake_amplitude, 1.5);
    EXPECT_EQ(g->gb_index, 4);
    EXPECT_DOUBLE_EQ(g->gb_transform.now.x, 320);
    EXPECT_DOUBLE_EQ(g->gb_transform.now.y, 150 - 1);  // already one pixel back
    EXPECT_DOUBLE_EQ(g->x, 320);
    EXPECT_DOUBLE_EQ(g->y, 149 + 44);
    frame(7);  // eight updates to full width
    EXPECT_DOUBLE_EQ(g->image_xscale, 2);
    EXPECT_TRUE(touches(hit, engine::kind_of<bullet_gb>()));
    bool closed = false;
    for (int k = 0; k < 300 && eng.world.exists(id); ++k) {
        frame();
        if (!eng.world.exists(id)) break;
        for (double c : g->color[1]) {
            ASSERT_TRUE(std::isfinite(c));
            ASSERT_GE(c, 0);
        }
        if (g->image_xscale <= 0) {
            closed = true;
            EXPECT_FALSE(touches(hit, engine::kind_of<bullet_gb>()));
        }
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(eng.world.exists(id));
}

}  // namespace
