// End to end through the real headless runner with injected touches: the
// mode cycle heard and saved, and a finger held on the fixed zones' F2
// corner restarting the game once.
#include <fstream>
#include <iterator>
#include <string>

#include "support/headless_run.h"

namespace {

class Headless : public test::HeadlessRun {
protected:
    // A missing file gives an empty string, since iterators over a stream that failed to open
    // start at the end, so the caller's comparison fails instead.
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Headless, BackspaceCyclesTheModesWithTheirSoundsAndSavesTheLast) {
    // Each press is released a frame later, so the next counts as a new one.
    const auto trace = run(10, "1 +Backspace\n2 -Backspace\n3 +Backspace\n4 -Backspace\n"
                               "5 +Backspace\n6 -Backspace\n7 +Backspace\n8 -Backspace\n");
    ASSERT_EQ(trace.size(), 10u);
    const struct {
        int frame;
        const char* sound;
        const char* object;  // the touch object alive after it
    } steps[] = {
        {1, "snd_save_sup", "obj_mobilekey"},
        {3, "snd_mercyadd_mobile", "obj_mobilecontrols"},
        {5, "snd_noise_mobile", "obj_mobilecontrols_button"},
        {7, "snd_item_equip_mobile", nullptr},
    };
    EXPECT_EQ(field(trace[0], "instances").find("obj_mobile"), std::string::npos) << "no file: mode 1";
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        // The whole list is compared, so a second sound in that frame fails too.
        EXPECT_EQ(field(trace[s.frame], "sounds"), std::string("[\"") + s.sound + "\"]");
        const std::string live = field(trace[s.frame], "instances");
        if (s.object) {
            // The closing quote keeps obj_mobilecontrols from matching obj_mobilecontrols_button.
            EXPECT_NE(live.find(std::string("\"") + s.object + "\":1"), std::string::npos) << live;
        } else {
            // The bare prefix matches every touch object named above.
            EXPECT_EQ(live.find("obj_mobile"), std::string::npos) << live;
        }
    }
    EXPECT_EQ(read("mobile_config.ini"), "[UI]\nstate=1\n");
}

TEST_F(Headless, AFingerHeldOnF2RestartsOnce) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // run starts.
    std::ofstream(dir / "mobile_config.ini") << "[UI]\nstate=2\n";
    // No lift follows, so a restart that repeated while the finger is down would be counted again.
    const auto trace = run(120, "1 +Z\n2 -Z\n20 touch 0 40 20\n");
    int restarts = 0;
    // Frame 0 is skipped, so a System_Main created there is no restart.
    for (size_t f = 1; f < trace.size(); ++f) {
        if (field(trace[f], "created").find("\"System_Main\":1") != std::string::npos) ++restarts;
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(field(trace[19], "room"), "room_battle");
    EXPECT_EQ(field(trace.back(), "room"), "room_Init");
}

}  // namespace
