// Blades: the growing blade's warning, blow and shake, growth, pulsing hold
// and shrink darkening no further than black; the pulsing shadow about a
// plain body; the one-frame flash with its shadow gone in the twentieth
// update; the slash's length at its own speed, and the waits for it; a
// blade of no width; and the blade bar's beeps, blow, opening, hold and
// closing, and a bar whose warning runs out before its blow.
#include "attacks/blade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/collision.h"
#include "fixture.h"
#include "framework/System_Camera.h"
#include "framework/tween.h"

namespace {

using namespace halvir;
using test::AttackTest;

class BladeTest : public AttackTest {
  protected:
    BladeTest() {
        Anim_Init();  // the bar closes through the tween engine
        auto& cam = eng.world.create<System_Camera>(0, 0, global.Layer.Top);
        global.System_Camera = cam.id();
        camera = &cam;
        global.State.Now = 11;
    }
    ~BladeTest() override { Anim_Uninit(); }

    // A blade made by an instance standing at (320, 240), with the given
    // timers; its id, since it goes by itself.
    engine::InstanceId blade(double type, double collision_type, double width,
                             double warn_timer = 20, double space_timer = 0, double stay_timer = 10,
                             double slice_speed = 0.25) {
        test::HitProbe& caller = probe(320, 240);
        bullet_blade* made = nullptr;
        as_probe(caller, [&] {
            made = Blade(type, collision_type, {0, 0, width, 0}, 0, warn_timer, space_timer,
                         stay_timer, slice_speed);
        });
        eng.world.destroy(caller);
        return made ? made->id() : engine::noone;
    }
    bullet_blade* the(engine::InstanceId id) { return find<bullet_blade>(id); }
    // Whether the soul's hurt box at (320, 240) touches a kind now.
    bool touches(engine::KindId kind) {
        test::HitProbe& p = probe(320, 240);
        const bool hit = engine::collide_kind(eng.world, p, kind) != nullptr;
        eng.world.destroy(p);
        return hit;
    }
    // Runs frames until the blade has gone; the update it went in.
    int updates_until_gone(engine::InstanceId id, int limit = 200) {
        for (int update = 1; update <= limit; ++update) {
            frame();
            if (!the(id)) return update;
        }
        return -1;
    }

    System_Camera* camera = nullptr;
};

TEST_F(BladeTest, AGrowingBladeWarnsBlowsGrowsHoldsPulsingThenShrinksToBlack) {
    // 20 wide, the blade picture's own width: x scale 1 at full width.
    const engine::InstanceId id = blade(0, 0, 20);
    const double pulse_at_end = 0.25 * std::sin(10 / 5.0);
    const double darkening = 0.2 / (1.25 + pulse_at_end) * 255;
    for (int update = 1;; ++update) {
        SCOPED_TRACE(update);
        frame();
        bullet_blade* b = the(id);
        if (update == 43) {
            // The eighth update of the shrink takes it below 0.
            EXPECT_FALSE(b);
            break;
        }
        ASSERT_TRUE(b);
        if (update <= 20) {
            EXPECT_EQ(b->warn_timer, 20 - update);
            EXPECT_EQ(b->image_xscale, 0);
            EXPECT_FALSE(touches(engine::kind_of<bullet_blade>()));
        } else if (update <= 25) {
            EXPECT_NEAR(b->image_xscale, 0.2 * (update - 20), 1e-12);
        } else if (update <= 35) {
            EXPECT_NEAR(b->image_xscale, 1.25 + 0.25 * std::sin((update - 25) / 5.0), 1e-12);
            EXPECT_EQ(b->color_r, 255);
        } else {
            const int n = update - 35;
            EXPECT_NEAR(b->image_xscale, 1 - 0.2 * n + 0.25 + pulse_at_end, 1e-12);
            EXPECT_NEAR(b->color_g, 255 - n * darkening, 1e-9);
        }
        if (update == 21) {
            // The blow: a shake of 3 for 3 frames.
            EXPECT_EQ(camera->camera_shake_amplitude, 3);
            EXPECT_EQ(camera->alarm[0], 3);
            EXPECT_TRUE(touches(engine::kind_of<bullet_blade>()));
        }
        EXPECT_EQ(camera->camera_shake_amplitude != 0, update >= 21);
        if (update == 42) {
            // One step above black: the next darkening would pass it, in
            // the update that takes the body below 0 as well.
            EXPECT_GT(b->color_r, 0);
            EXPECT_LT(b->color_r, darkening);
        }
    }
}

TEST_F(BladeTest, APlainBodyBladeKeepsItsWidthWhileItsShadowPulses) {
    // 40 wide: x scale 2 at full width; no darkening.
    const engine::InstanceId id = blade(0, 1, 40, 2, 1, 4);
    frame(4);  // warning 2, space 1, then the blow
    bullet_blade* b = the(id);
    EXPECT_NEAR(b->image_xscale, 0.4, 1e-12);
    EXPECT_NEAR(b->shadow_xscale, 0.4, 1e-12);
    frame(6);  // four more of growth, two of the hold
    EXPECT_NEAR(b->image_xscale, 2, 1e-12);
    EXPECT_NEAR(b->shadow_xscale, 2 + 0.5 + 0.5 * std::sin(2 / 5.0), 1e-12);
    frame(3);  // the hold is over: the shrink
    EXPECT_NEAR(b->image_xscale, 1.6, 1e-12);
    EXPECT_EQ(b->color_r, 255);
    // 1.6 in 4 more steps down to a rounding above 0, below 0 in the fifth.
    EXPECT_EQ(updates_until_gone(id), 5);
}

TEST_F(BladeTest, AFlashShowsForOneUpdateAndItsShadowGoesInTheTwentiethFromTheBlow) {
    const engine::InstanceId id = blade(1, 0, 20, 20, 3);
    frame(23);
    bullet_blade* b = the(id);
    EXPECT_EQ(b->image_xscale, 0);
    EXPECT_EQ(camera->camera_shake_amplitude, 0);
    frame();  // the blow
    EXPECT_EQ(b->image_xscale, 1);
    EXPECT_EQ(camera->camera_shake_amplitude, 3);
    EXPECT_DOUBLE_EQ(b->shadow_xscale, 1.05);
    EXPECT_DOUBLE_EQ(b->shadow_alpha, 0.95);
    frame();
    EXPECT_EQ(b->image_xscale, 0);
    EXPECT_DOUBLE_EQ(b->shadow_xscale, 1.1);
    EXPECT_EQ(updates_until_gone(id), 18);
}

TEST_F(BladeTest, ASlashLastsUntilItPassesItsLastFrameAtItsOwnSpeed) {
    struct Case {
        double slice_speed;
        int gone_in;
    };
    // From frame 1: past 7 at 7.25 and 7.5; at 2 a frame it wraps from 7.
    for (const Case& c : {Case{0.25, 26}, Case{0.5, 14}, Case{2, 5}}) {
        SCOPED_TRACE(c.slice_speed);
        const engine::InstanceId id = blade(2, 0, 20, 20, 0, 10, c.slice_speed);
        const engine::InstanceId slice = the(id)->slice;
        ASSERT_TRUE(find<bullet_blade_slice>(slice));
        EXPECT_EQ(updates_until_gone(id), c.gone_in);
        EXPECT_FALSE(find<bullet_blade_slice>(slice));
    }
}

TEST_F(BladeTest, AfterTheSlashTypeThreeFlashesAndTypeFourGrowsWithNoWarning) {
    struct Case {
        double type;
        double after_blow;  // x scale in the blow's update
        int gone_after_blow;
    };
    for (const Case& c : {Case{3, 1, 20}, Case{4, 0.2, 23}}) {
        SCOPED_TRACE(c.type);
        const engine::InstanceId id = blade(c.type, 0, 20, 20, 0, 10, 0.5);
        const engine::InstanceId slice = the(id)->slice;
        frame(13);
        // Nothing of the blade shows or touches while the slash lasts.
        EXPECT_EQ(the(id)->image_xscale, 0);
        EXPECT_FALSE(touches(engine::kind_of<bullet_blade>()));
        frame();  // the slash is over
        EXPECT_FALSE(find<bullet_blade_slice>(slice));
        EXPECT_TRUE(the(id)->slice_warn_final);
        EXPECT_EQ(the(id)->image_xscale, 0);
        frame();  // its warning of 20 does not count
        EXPECT_NEAR(the(id)->image_xscale, c.after_blow, 1e-12);
        EXPECT_EQ(camera->camera_shake_amplitude, 3);
        EXPECT_EQ(updates_until_gone(id) + 1, c.gone_after_blow);
    }
}

TEST_F(BladeTest, ABladeOfNoWidthGoesWhenItsShrinkBeginsAndTakesItsSlash) {
    const engine::InstanceId id = blade(0, 0, 0);
    EXPECT_EQ(updates_until_gone(id), 36);  // 20 warning, 5 growth, 10 hold

    const engine::InstanceId slashing = blade(4, 0, 0);
    const engine::InstanceId slice = the(slashing)->slice;
    frame();
    eng.world.destroy(*the(slashing));
    EXPECT_FALSE(find<bullet_blade_slice>(slice));
}

TEST_F(BladeTest, TheBarBeepsFiveTimesThenBlowsOpensHoldsAndClosesByItsTimers) {
    // Every width gets to its full width in the tenth frame of its opening.
    for (const double width : {20.0, 7.0, 13.3}) {
        SCOPED_TRACE(width);
        bullet_blade_1* bar = MakeBlade({320, 240, 0}, 30, 10, 20, width);
        const engine::InstanceId id = bar->id();
        sounds();
        for (int update = 1; update <= 81; ++update) {
            SCOPED_TRACE(update);
            frame();
            const auto started = sounds();
            const bool beep = update <= 25 && update % 5 == 0;
            EXPECT_EQ(has(started, "snd_blade_beep"), beep);
            if (beep) {
                // Each beep plays at the gain it is made for.
                bool at_five = false;
                for (engine::SoundHandle h = engine::first_sound_handle;
                     h < engine::first_sound_handle + 500; ++h)
                    at_five = at_five || eng.audio.gain(h) == 5;
                EXPECT_TRUE(at_five);
            }
            EXPECT_EQ(has(started, "snd_blade_blow"), update == 29);
            if (update == 29) {
                EXPECT_DOUBLE_EQ(camera->camera_shake_amplitude, 2.5 * width);
                EXPECT_EQ(camera->alarm[0], 12);
            }
            if (update == 81) {
                EXPECT_FALSE(eng.world.exists(id));
                break;
            }
            ASSERT_TRUE(eng.world.exists(id));
            EXPECT_EQ(bar->shoot, update >= 30);
            EXPECT_EQ(bar->firep, update < 38 ? 0 : update < 57 ? 1 : 2);
            EXPECT_EQ(touches(engine::kind_of<bullet_blade_1>()), update >= 30 && update < 57);
            if (update == 38) {
                // The hold's pulse: its timer has counted every update, and
                // twice in the hold's.
                EXPECT_NEAR(bar->image_xscale, 1.05 * width + 0.2 * width * std::sin(0.4 * 39),
                            1e-9);
            }
        }
    }
}

TEST_F(BladeTest, ABarWhoseWarningRunsOutBeforeItsBlowGoesAtOnce) {
    struct Case {
        double warn_timer;
        int gone_in;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{-3, 1}, Case{2.5, 2}}) {
        SCOPED_TRACE(c.warn_timer);
        const engine::InstanceId id = MakeBlade({320, 240, 0}, c.warn_timer)->id();
        sounds();
        frame(c.gone_in - 1);
        EXPECT_TRUE(eng.world.exists(id));
        frame();
        EXPECT_FALSE(eng.world.exists(id));
        EXPECT_FALSE(has(sounds(), "snd_blade_blow"));
    }
}

}  // namespace
