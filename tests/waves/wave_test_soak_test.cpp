// wave_test through the headless runner for 10,000 frames: a spear every
// frame and a box every tenth from its first update, the fan from timer 60,
// the wave never ending, and the live instances and the wave's own lists
// staying bounded (the sanitizer build runs it too, for memory faults and
// leaks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "attacks/attack_kinds.h"
#include "battle/records.h"
#include "waves/wave_swap.h"
#include "waves/wave_test.h"

namespace {

using namespace halvir;

constexpr int frames = 10000;
constexpr int live_bound = 800;  // every kind, the battle's own included
// The falling bones live 180 frames, three made every third: about 183 at once.
constexpr std::size_t list_bound = 190;

struct Row {
    bool present = false;
    double timer = 0;
    int live = 0;
    int new_spears = 0, new_boxes = 0;
    std::size_t b1 = 0, b2 = 0, b3 = 0;
};

class WaveTestSoak : public test::WaveSwapRun {
  protected:
    void SetUp() override {
        auto last_id = std::make_shared<engine::InstanceId>(0);
        run(frames, engine::kind_of<wave_test>(), [this, last_id](engine::Engine& e) {
            Row r;
            r.timer = global.Wave.Timer;
            r.live = e.world.count();
            // Ids only grow: those above the last frame's highest are new.
            engine::InstanceId highest = *last_id;
            auto newer = [&](engine::KindId kind, int& n) {
                e.world.each(kind, [&](engine::Instance& i) {
                    if (i.id() > *last_id) ++n;
                    highest = std::max(highest, i.id());
                });
            };
            newer(engine::kind_of<bullet_spear>(), r.new_spears);
            newer(engine::kind_of<bullet_box>(), r.new_boxes);
            *last_id = std::max(highest, e.world.next_id() - 1);
            if (const auto* w =
                    static_cast<wave_test*>(e.world.first(engine::kind_of<wave_test>()))) {
                r.present = true;
                r.b1 = w->b1.size(), r.b2 = w->b2.size(), r.b3 = w->b3.size();
            }
            rows.push_back(r);
        });
    }
    std::vector<Row> rows;
};

// One run serves every check: it is long.
TEST_F(WaveTestSoak, TenThousandFramesBoundedWithItsScheduleKept) {
    ASSERT_GT(rows.size(), std::size_t(frames - 10));
    int early_peak = 0, late_peak = 0;
    std::size_t list_peak = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& r = rows[i];
        ASSERT_TRUE(r.present) << "it never ends; row " << i;
        ASSERT_LE(r.live, live_bound) << "row " << i;
        ASSERT_LE(r.b2, list_bound) << "row " << i;
        ASSERT_LE(r.b3, list_bound) << "row " << i;
        if (r.timer > 61) {
            ASSERT_EQ(r.b1, 4u) << "the fan's four arms; row " << i;
        }
        list_peak = std::max({list_peak, r.b2, r.b3});
        int& peak = i < rows.size() / 2 ? early_peak : late_peak;
        peak = std::max(peak, r.live);
    }
    EXPECT_LE(late_peak, early_peak) << "flat: the second half needs no more than the first";
    std::printf("live instances: peak %d in the first half, %d in the second; lists %zu\n",
                early_peak, late_peak, list_peak);

    // Row i's counts are the update that saw timer i - 1 (the timer is
    // raised after the waves' update).
    EXPECT_EQ(rows[1].timer, 1);
    for (std::size_t i = 1; i < 300; ++i) {
        const double T = rows[i].timer - 1;
        EXPECT_EQ(rows[i].new_spears, 1) << "T " << T;
        EXPECT_EQ(rows[i].new_boxes, int(T) % 10 == 0 ? 1 : 0) << "T " << T;
        EXPECT_EQ(rows[i].b1, T >= 60 ? 4u : 0u) << "T " << T;
    }
}

}  // namespace
