// The fight's slots and lists hold instances that may have died by the
// frame that uses them: each such event skips the dead one, acts on the
// rest and the run goes on. Each case jumps the wave to the frame before
// an event, kills what the event will reach and plays on.
#include <gtest/gtest.h>

#include <functional>

#include "attacks/attack_kinds.h"
#include "battle/soul.h"
#include "engine/geometry.h"
#include "framework/global.h"
#include "game/fixture.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;

class Wave1Slots : public test::GameTest {
  protected:
    Wave1Slots() {
        enter_battle();
        frame();
    }
    wave_1& wave() { return *static_cast<wave_1*>(eng.world.first(engine::kind_of<wave_1>())); }
    // Plays the timeline's frames from..to.
    void play(double from, double to) {
        wave().timer = from - 1;
        for (double t = from; t <= to; ++t) {
            global.Player.CanDeath = false;
            frame();
        }
        ASSERT_EQ(wave().timer, to);
    }
    void kill(engine::InstanceId id) {
        if (engine::Instance* inst = eng.world.find(id)) eng.world.destroy(*inst);
    }
    // Instances of the kind made over the next frame.
    template <class T>
    int made_by_frame(double t) {
        eng.world.take_created_counts();
        play(t, t);
        return eng.world.take_created_counts()[engine::kind_of<T>()];
    }
};

TEST_F(Wave1Slots, ARingFiresFromTheEmitterThatIsLeft) {
    play(1365, 1365);
    ASSERT_NE(eng.world.find(wave().b), nullptr);
    kill(wave().a);
    wave().time1 = 0;
    EXPECT_EQ(made_by_frame<bullet_bullet>(1430), 8) << "eight pellets from one emitter";
    kill(wave().b);
    wave().time1 = 0;
    EXPECT_EQ(made_by_frame<bullet_bullet>(1495), 0);
    // The emitters' shrink finds neither; the next group is made.
    EXPECT_EQ(made_by_frame<bullet_bone_point>(2210), 4);
}

TEST_F(Wave1Slots, TheDriftMovesTheBonesThatAreLeft) {
    play(2210, 2210);
    auto* last = eng.world.find_as<bullet_bone_point>(wave().d);
    ASSERT_NE(last, nullptr);
    kill(wave().a);
    kill(wave().b);
    play(2211, 2230);
    EXPECT_NEAR(last->speed_transform.x, 2 - 0.1 * 21, 1e-9);
}

TEST_F(Wave1Slots, NoFanWithoutTheAimedBone) {
    play(3120, 3120);
    wave().time = 65;  // the fan is due in the next frame
    kill(wave().a);
    wave().a = engine::noone;
    EXPECT_EQ(made_by_frame<bullet_bone>(3121), 0);
    EXPECT_EQ(wave().time, 1) << "the count starts over all the same";
}

TEST_F(Wave1Slots, TheOrbitPlacesTheAnchorsThatAreLeft) {
    play(4842, 4842);
    ASSERT_EQ(wave().array_1.size(), 4u);
    kill(wave().array_1[0]);
    kill(wave().array_1[2]);
    play(4843, 4850);
    for (std::size_t i : {1u, 3u}) {
        const auto* anchor = eng.world.find_as<bullet_bone_point>(wave().array_1[i]);
        ASSERT_NE(anchor, nullptr) << i;
        const double angle = wave().bc_a + 90.0 * static_cast<double>(i);
        const engine::Vec2 cs = engine::cos_sin_degrees(angle);
        EXPECT_NEAR(anchor->x, 320 + 150 * cs.x, 1e-9) << i;
        EXPECT_NEAR(anchor->y, 320 - 150 * cs.y, 1e-9) << i;
        EXPECT_NEAR(anchor->image_angle, angle + 180, 1e-9) << i;
    }
    EXPECT_EQ(wave().bc_a, 5 * 8);
}

TEST_F(Wave1Slots, TheColumnsMoveWhateverIsLeftOfThem) {
    play(4935, 4935);
    kill(wave().b);
    kill(wave().e);
    play(4989, 5050);
    const auto* c = eng.world.find_as<bullet_bone>(wave().c);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->x, 210, 1e-9) << "slid outward";
    kill(wave().q);
    play(5051, 5053);
    const auto* r = eng.world.find_as<bullet_bone>(wave().r);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->speed_transform.x, -3);
    play(5054, 5070);
    EXPECT_EQ(eng.world.count(engine::kind_of<bullet_bone>()), 0) << "cleared";
}

}  // namespace
