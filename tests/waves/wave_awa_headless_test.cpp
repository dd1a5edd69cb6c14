// wave_awa end to end through the headless runner: Space, pressed again
// and again, slams the soul each time in a direction picked at random, and
// the soul lands on the wall of that direction; Z and Enter do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/soul.h"
#include "waves/wave_a.h"
#include "waves/wave_swap.h"

namespace {

using namespace halvir;

// A landing: the direction the soul was thrown in, and how far its centre
// is from each inner edge of the box (bottom, right, top, left: the walls
// of directions 0, 90, 180 and 270).
struct Landing {
    double dir = 0;
    std::array<double, 4> gaps{};
};

constexpr int first_press = 30, spacing = 60, presses = 10;

class WaveAwa : public test::WaveSwapRun {
  protected:
    void SetUp() override {
        std::string script;
        for (int k = 0; k < presses; ++k) {
            const int f = first_press + k * spacing;
            script += std::to_string(f) + " +Space\n" + std::to_string(f + 1) + " -Space\n";
            // Other keys between the slams.
            const char* other = k % 2 ? "Z" : "Enter";
            script += std::to_string(f + 40) + " +" + other + "\n" + std::to_string(f + 41) + " -" +
                      other + "\n";
        }
        auto was_slam = std::make_shared<bool>(false);
        auto mode = std::make_shared<double>(0);
        run(
            first_press + presses * spacing + 30, engine::kind_of<wave_awa>(),
            [this, was_slam, mode](engine::Engine& e) {
                const auto* enemy =
                    static_cast<enemy_0*>(e.world.first(engine::kind_of<enemy_0>()));
                const auto* soul = e.world.find(global.battle_soul);
                const auto* arena = e.world.find_as<battle_Arena>(global.MainArena);
                if (!enemy || !soul || !arena) return;
                if (enemy->slam && !*was_slam) slams.push_back(enemy->slam_dir);
                *was_slam = enemy->slam;
                if (*mode == 4 && global.Soul.Mode == 3) {
                    Landing l;
                    l.dir = soul->image_angle;
                    l.gaps = {arena->y + arena->Arena_Height / 2 - soul->y,
                              arena->x + arena->Arena_Width / 2 - soul->x,
                              soul->y - (arena->y - arena->Arena_Height / 2),
                              soul->x - (arena->x - arena->Arena_Width / 2)};
                    landings.push_back(l);
                }
                *mode = global.Soul.Mode;
            },
            script);
    }

    std::vector<double> slams;
    std::vector<Landing> landings;
};

TEST_F(WaveAwa, EverySpaceSlamsOnceInARandomDirection) {
    ASSERT_EQ(slams.size(), std::size_t(presses)) << "one slam a press, none for the other keys";
    for (double d : slams) EXPECT_TRUE(d == 0 || d == 90 || d == 180 || d == 270) << d;
    EXPECT_GE(std::set<double>(slams.begin(), slams.end()).size(), 3u)
        << "the direction is picked anew";
}

TEST_F(WaveAwa, EachSlamLandsOnTheWallItWasThrownAt) {
    ASSERT_EQ(landings.size(), slams.size());
    for (std::size_t k = 0; k < landings.size(); ++k) {
        const Landing& l = landings[k];
        EXPECT_EQ(l.dir, slams[k]) << "slam " << k;
        const std::size_t wall = std::size_t(slams[k] / 90);
        // Against that wall (it may sit in a corner too), and far from the one facing it.
        EXPECT_LT(l.gaps[wall], 12) << "slam " << k;
        EXPECT_GT(l.gaps[(wall + 2) % 4], 100) << "slam " << k;
    }
}

}  // namespace
