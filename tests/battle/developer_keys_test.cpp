// The keys that act in every state of the battle, in the real battle room:
// H heals four times a battle, F toggles the debug mode (no death, health
// refilled at zero, the speed keys), Tab with O or P moves the fight's
// clock, and the white flash fades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/System_State.h"
#include "battle/number_text.h"
#include "engine/engine.h"
#include "game/fixture.h"
#include "waves/wave_1.h"

namespace {

using halvir::global;
using test::GameTest;

// Enters the real battle and drives it frame by frame, setting the global records or the wave's
// clock by hand, pressing a key and reading back what changed. Sounds are read by taking them, so
// a test clears the earlier ones before the press it measures. The speed and clock keys run as
// tables on the same battle fixture, while the number texts need no battle at all.
constexpr int tab = 9;

class DeveloperKeys : public GameTest {
  protected:
    DeveloperKeys() {
        enter_battle();
        frame(150);
    }
    // The key for one frame, then a free frame.
    void press(int key) {
        tap(key);
        frame();
    }
    // Takes all the started sounds, not just the heal's, so a call whose result is dropped serves
    // to clear them before a press.
    std::vector<std::string> heal_sounds() {
        std::vector<std::string> out = eng.audio.take_started();
        std::erase_if(out, [](const std::string& s) { return s != "snd_heal"; });
        return out;
    }
    halvir::wave_1& wave() {
        return *static_cast<halvir::wave_1*>(eng.world.first(engine::kind_of<halvir::wave_1>()));
    }
    halvir::System_State& state() {
        return *eng.world.find_as<halvir::System_State>(global.System_State);
    }
};

TEST_F(DeveloperKeys, HHealsFourTimesABattle) {
    for (int i = 1; i <= 5; ++i) {
        global.Player.HP = 40;
        global.Player.KR = 0;
        heal_sounds();
        press('H');
        // The fifth press finds no heals left: HP stays at the 40 set above, no sound starts, and
        // heal_time ends at 0 rather than -1.
        const bool heals = i <= 4;
        EXPECT_EQ(global.Player.HP, heals ? 99 : 40) << "press " << i;
        EXPECT_EQ(heal_sounds().size(), heals ? 1u : 0u) << "press " << i;
    }
    EXPECT_EQ(state().heal_time, 0);
}

TEST_F(DeveloperKeys, HWithNoRoomBelowTheKarmaStillUsesAHeal) {
    global.Player.HP = 60;
    // 60 + 39 is already 99, where a heal stops, so HP can't rise; yet the sound plays and
    // heal_time drops from 4 to 3.
    global.Player.KR = 39;
    heal_sounds();
    eng.input.physical_down('H');
    frame();
    eng.input.physical_up('H');
    EXPECT_EQ(global.Player.HP, 60);
    EXPECT_EQ(heal_sounds().size(), 1u);
    EXPECT_EQ(state().heal_time, 3);
}

TEST_F(DeveloperKeys, FTogglesTheDebugModeAndItsNoDeath) {
    EXPECT_TRUE(global.Player.CanDeath);
    press('F');
    EXPECT_TRUE(global.debug);
    EXPECT_FALSE(global.Player.CanDeath);
    global.Player.HP = 0;
    global.Player.KR = 0;
    frame();
    EXPECT_EQ(global.Player.HP, global.Player.MaxHP) << "refilled in the draw";
    EXPECT_EQ(room(), "room_battle");
    press('F');
    EXPECT_FALSE(global.debug);
    EXPECT_TRUE(global.Player.CanDeath);
}

struct Speed {
    int key;
    double fps;
};

class SpeedKeys : public DeveloperKeys, public ::testing::WithParamInterface<Speed> {};

TEST_P(SpeedKeys, SetTheGameSpeedOnlyInDebugMode) {
    eng.clock.set_target(60);
    // Another key goes first, so that the tested one has a speed to change. For T that is Y: 60
    // falls to 30 and T must bring it back, which a T that did nothing would fail.
    const int other = GetParam().key == 'T' ? 'Y' : 'T';
    press(other);
    EXPECT_EQ(eng.clock.target_fps, 60) << "debug mode off";
    press('F');
    press(other);
    press(GetParam().key);
    EXPECT_EQ(eng.clock.target_fps, GetParam().fps);
}

INSTANTIATE_TEST_SUITE_P(Keys, SpeedKeys,
                         ::testing::Values(Speed{'T', 60}, Speed{'Y', 30}, Speed{'U', 15},
                                           Speed{'I', 180}));

struct ClockJump {
    const char* name;
    bool tab_held;
    std::vector<int> keys;
    double moved;
};

class TabClock : public DeveloperKeys, public ::testing::WithParamInterface<ClockJump> {};

TEST_P(TabClock, MovesTheFightsClock) {
    const double timer = wave().timer, audio = wave().audio_timer;
    if (GetParam().tab_held) eng.input.physical_down(tab);
    for (int k : GetParam().keys) eng.input.physical_down(k);
    frame();
    // The frame itself counts 1 on top of the jump: from 500, O gives 401 and P gives 601. With
    // both held O wins; the jumps don't cancel out.
    EXPECT_EQ(wave().timer, timer + 1 + GetParam().moved);
    EXPECT_EQ(wave().audio_timer, audio + 1 + GetParam().moved);
}

INSTANTIATE_TEST_SUITE_P(Keys, TabClock,
                         ::testing::Values(ClockJump{"TabO", true, {'O'}, -100},
                                           ClockJump{"TabP", true, {'P'}, 100},
                                           ClockJump{"TabOAndP", true, {'O', 'P'}, -100},
                                           ClockJump{"OWithoutTab", false, {'O'}, 0},
                                           ClockJump{"PWithoutTab", false, {'P'}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeveloperKeys, OBeforeTheMusicsStartSeeksNoFurtherBackThanItsStart) {
    // 40 - 100 puts the music's clock below zero, before the track begins. Ten frames later it is
    // still negative, and the playing position must have stayed at 0 or above.
    wave().timer = wave().audio_timer = 40;
    eng.input.physical_down(tab);
    tap('O');
    frame();
    EXPECT_LT(wave().audio_timer, 0);
    frame(10);
    EXPECT_GE(eng.audio.position(wave().audio), 0);
    EXPECT_EQ(room(), "room_battle");
}

TEST_F(DeveloperKeys, TheWhiteFlashFadesOutOverFiftyFrames) {
    global.white_alpha1 = 1;
    frame(25);
    // 25 frames take 0.5, so each takes 0.02, which a binary fraction can't hold exactly; hence
    // the tolerance.
    EXPECT_NEAR(global.white_alpha1, 0.5, 1e-9);
    frame(30);
    EXPECT_LE(global.white_alpha1, 0);
    // 55 frames of 0.02 would reach -0.1 if the fall went on. Rounding may leave a sliver above
    // zero after 50 and so allow one more step, but not two.
    EXPECT_GT(global.white_alpha1, -0.02) << "it stops falling once gone";
}

struct Written {
    double value;
    const char* text;
};

class Readout : public ::testing::TestWithParam<Written> {};

TEST_P(Readout, WritesWholeNumbersPlainlyAndOthersWithTwoDecimals) {
    EXPECT_EQ(halvir::Number_Text(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, Readout,
                         ::testing::Values(Written{320, "320"}, Written{-4, "-4"}, Written{0, "0"},
                                           Written{59.5, "59.50"}, Written{0.25, "0.25"},
                                           Written{-1.5, "-1.50"}));

}  // namespace
