// The fight's music on the null device: it follows the wave's clock within
// a frame from the battle's first frame, rests paused under a blackout and
// is sought back as soon as it plays again, follows a jump of the clock
// either way, and is never sought outside the track.
#include <gtest/gtest.h>

#include <cmath>

#include "game/fixture.h"
#include "waves/wave_1.h"

namespace {

using namespace halvir;
using test::GameTest;

class MusicSync : public GameTest {
protected:
    // The null device, as the headless runner drives it: 1/60 s a frame.
    MusicSync() { eng.hooks.end_frame = [this] { eng.audio.advance_frame(); }; }

    wave_1& wave() { return *static_cast<wave_1*>(eng.world.first(engine::kind_of<wave_1>())); }
    double drift() { return std::fabs(eng.audio.position(wave().audio) - wave().audio_timer / 60); }
    // Moves the wave's two clocks together, as the developer keys do.
    void jump(double frames) {
        wave().timer += frames;
        wave().audio_timer += frames;
    }
    static constexpr double one_frame = 1.0 / 60 + 1e-9;
};

TEST_F(MusicSync, FollowsTheClockThroughABlackoutAndJumps) {
    enter_battle();
    ASSERT_TRUE(eng.audio.is_playing(wave().audio)) << "the music plays from the battle's first frame";
    for (int f = 0; f < 120; ++f) {
        frame();
        ASSERT_LE(drift(), one_frame) << "frame " << f;
    }
    jump(7925 - wave().timer);
    frame();
    EXPECT_LE(drift(), one_frame) << "a jump of the clock is followed at once";
    for (int t = int(wave().timer) + 1; t <= 7970; ++t) {
        frame();
        ASSERT_EQ(wave().timer, t);
        const bool paused = t >= 7930 && t <= 7960;
        EXPECT_EQ(eng.audio.is_paused(wave().audio), paused) << t;
        if (t >= 7961) {  // on the clock from the frame it plays again
            EXPECT_LE(drift(), one_frame) << t;
        }
    }
    jump(-100);
    frame();
    EXPECT_LE(drift(), one_frame) << "and a jump back";
}

TEST_F(MusicSync, IsNeverSoughtOutsideTheTrack) {
    enter_battle();
    frame();
    const double length = eng.sounds.get(eng.sounds.find("phase1"))->seconds();
    jump(length * 60 + 500);
    frame();
    EXPECT_FALSE(eng.audio.is_playing(wave().audio)) << "sought to its end, it ended";
    frame(10);  // and the sync leaves it alone
    EXPECT_EQ(eng.audio.position(wave().audio), 0);
}

}  // namespace
