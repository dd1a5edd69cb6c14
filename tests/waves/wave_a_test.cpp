// wave_a's confirms in the real battle room, in-process: the opening
// speech's confirm starts the pattern but never opens or closes the closing
// speech in the same update, however late it comes; a speech whose box is
// gone counts as read; the closing speech opens once, at timer 800.
#include <gtest/gtest.h>

#include "battle/wave_control.h"
#include "framework/dialog.h"
#include "framework/object.h"
#include "framework/text_box.h"
#include "game/fixture.h"
#include "waves/wave_1.h"
#include "waves/wave_a.h"

namespace {

using namespace halvir;

class WaveAConfirm : public test::GameTest {
  protected:
    WaveAConfirm() {
        // Dying off, again every frame: the battle's set-up renews the record.
        eng.hooks.end_frame = [] { global.Player.CanDeath = false; };
        enter_battle();
        eng.world.destroy_kind(engine::kind_of<wave_1>());
        global.Waves.clear();
        wave_id = NewWave(engine::kind_of<wave_a>())->id();
        global.Wave.Timer = 0;
        frame(82);  // the opening speech is up
    }
    wave_a* wave() { return eng.world.find_as<wave_a>(wave_id); }
    Text* box() { return eng.world.find_as<Text>(wave()->dialog.text); }
    // X finishes a page's typing, Z turns it, until the whole text is read.
    void read_through() {
        for (int i = 0; i < 200 && box() && !box()->final; ++i) {
            tap(i % 2 ? 'Z' : 'X');
            frame();
        }
        ASSERT_TRUE(!box() || box()->final);
    }
    // Z in the update that sees the wave timer at `timer`.
    void confirm_at(double timer) {
        global.Wave.Timer = timer;
        tap('Z');
    }

    engine::InstanceId wave_id = engine::noone;
};

// Left open until the timer passed 800 (about 720 frames after it opened),
// the confirm's update would open the closing speech at once, or end the
// turn with the opening speech still up.
class WaveALateConfirm : public WaveAConfirm, public ::testing::WithParamInterface<double> {};

TEST_P(WaveALateConfirm, StartsThePatternAndNothingMore) {
    const engine::InstanceId opening = wave()->dialog.text;
    ASSERT_NE(opening, engine::noone);
    read_through();
    confirm_at(GetParam());
    ASSERT_NE(wave(), nullptr) << "the turn goes on";
    EXPECT_EQ(global.State.Now, 11);
    EXPECT_TRUE(wave()->start);
    EXPECT_EQ(wave()->frame, 0);
    EXPECT_EQ(wave()->dialog.text, opening) << "no closing speech yet";
    EXPECT_EQ(global.Wave.Timer, 0) << "restarted from -1 and counted";
}

INSTANTIATE_TEST_SUITE_P(Timers, WaveALateConfirm,
                         ::testing::Values(100.0, 800.0, 801.0, 900.0, 5000.0));

TEST_F(WaveAConfirm, TheClosingSpeechOpensOnceAtTimer800) {
    read_through();
    confirm_at(800);
    engine::InstanceId last = wave()->dialog.text;
    int opened = 0;
    double at_timer = -1, at_frame = -1;
    for (int f = 0; f < 805; ++f) {
        frame();
        ASSERT_NE(wave(), nullptr);
        if (wave()->dialog.text == last) continue;
        ++opened, last = wave()->dialog.text;
        at_timer = wave()->timer, at_frame = wave()->frame;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(at_timer, 800);
    EXPECT_EQ(at_frame, 801);
}

// A box that is gone, by any road, leaves the wave waiting on nothing.
TEST_F(WaveAConfirm, ASpeechWhoseBoxIsGoneCountsAsRead) {
    Destroy_Text(wave()->dialog.text);
    frame();
    confirm_at(200);
    ASSERT_NE(wave(), nullptr);
    EXPECT_TRUE(wave()->start);
    // And the closing one: its confirm ends the turn.
    for (int f = 0; f < 802; ++f) frame();
    ASSERT_NE(wave(), nullptr);
    Destroy_Text(wave()->dialog.text);
    frame();
    tap('Z');
    EXPECT_EQ(wave(), nullptr);
    EXPECT_EQ(global.State.Now, 0);
    EXPECT_EQ(global.Battle.Encounter.text, wave_a_encounter);
}

}  // namespace
