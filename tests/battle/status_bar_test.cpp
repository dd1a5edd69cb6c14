// The status bar: the karma drain periods by band, the drain's running
// count from a hit and from fresh amounts, the end-step clamps, the shield
// gauge held, tapped and switched off, and its look at full health and
// after a hit with karma.
#include "battle/System_UI.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/fixture.h"
#include "battle/player.h"
#include "engine/engine.h"
#include "support/golden.h"

namespace {

using namespace halvir;
using test::BattleTest;

// Draws the status bar in the draw pass, as the main loop does first.
struct UIDriver : engine::Instance {
    static constexpr std::string_view kind_name = "test_UIDriver";
    void on_draw() override { perform_user<System_UI>(0); }
};

class StatusBar : public BattleTest {
  protected:
    StatusBar() {
        add_fonts(eng);
        ui = static_cast<System_UI*>(NewSystem(engine::kind_of<System_UI>(), global.Layer.Top));
        global.System_UI = ui->id();
    }
    void end_step() { eng.world.run(*ui, engine::Handler::user, 1); }
    void draw() { eng.world.run(*ui, engine::Handler::user, 0); }
    // Karma after each end step, keyed by kr_timer, until it is gone.
    std::map<double, double> drain(double kr) {
        global.Player.HP = 99 - kr;
        global.Player.KR = kr;
        ui->kr_timer = 0;
        std::map<double, double> seen;
        for (int f = 0; f < 2000 && global.Player.KR > 0; ++f) {
            end_step();
            seen[ui->kr_timer] = global.Player.KR;
        }
        return seen;
    }

    System_UI* ui = nullptr;
};

TEST_F(StatusBar, DrainPeriodsByBand) {
    const std::vector<std::pair<double, double>> bands = {{99, 2},  {40, 2},  {39.5, 4},  {30, 4},
                                                          {29, 10}, {20, 10}, {19.9, 30}, {10, 30},
                                                          {9, 60},  {0.5, 60}};
    for (auto [kr, period] : bands) EXPECT_EQ(Karma_Drain_Period(kr), period) << "karma " << kr;
}

TEST_F(StatusBar, KarmaDrainsOnOneRunningCount) {
    // 45 from a fresh count.
    auto seen = drain(45);
    const std::map<double, double> marks = {{10, 40},  {12, 39}, {48, 30}, {140, 20},
                                            {420, 10}, {959, 1}, {960, 0}};
    for (auto [timer, kr] : marks) EXPECT_EQ(seen[timer], kr) << "kr_timer " << timer;
    EXPECT_EQ(seen.rbegin()->first, 960);

    // 10 reaches 9 at 30 and 0 at 540; 9 also at 540.
    seen = drain(10);
    EXPECT_EQ(seen[29], 10);
    EXPECT_EQ(seen[30], 9);
    EXPECT_EQ(seen.rbegin()->first, 540);
    EXPECT_EQ(drain(9).rbegin()->first, 540);

    // A hit's point, made before this end step's drain, goes in the 60th
    // end step counted from that one; a later hit does not restart it.
    global.Player.HP = 99;
    global.Player.KR = 0;
    ui->kr_timer = 0;
    end_step();
    Player_Hurt(1, 0, 1);
    int steps = 0;
    double before = 0;
    do {
        ++steps;
        if (steps == 30) Player_Hurt(1, 0, 1);
        before = global.Player.KR;
        end_step();
    } while (global.Player.KR >= before && steps < 100);
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(ui->kr_timer, 60);
}

TEST_F(StatusBar, TheClampsTakeKarmaFirst) {
    PlayerRecord& p = global.Player;
    struct Case {
        double maxhp, hp, kr, maxhp_after, hp_after, kr_after;
    };
    const Case cases[] = {
        {99, 90, 20, 99, 90, 9},  // a heal into the karma cuts the karma back
        {99, 120, 5, 99, 99, 0}, {99, -3, 4, 99, 0, 4},
        {-5, 10, 10, 0, 0, 0},   {120, 60, 30, 120, 60, 30},
    };
    for (const Case& c : cases) {
        p.MaxHP = c.maxhp, p.HP = c.hp, p.KR = c.kr;
        ui->kr_timer = 0;
        end_step();
        EXPECT_EQ(p.MaxHP, c.maxhp_after) << c.maxhp << " " << c.hp << " " << c.kr;
        EXPECT_EQ(p.HP, c.hp_after) << c.maxhp << " " << c.hp << " " << c.kr;
        EXPECT_EQ(p.KR, c.kr_after) << c.maxhp << " " << c.hp << " " << c.kr;
    }
}

TEST_F(StatusBar, TheShieldHeldTappedAndSwitchedOff) {
    // Held from full: 49 shielded frames reading 48 down to 0, then the
    // gauge swings between -1 and -2 with the shield down.
    eng.input.physical_down('C');
    std::vector<double> gauge;
    int shielded = 0;
    for (int f = 0; f < 53; ++f) {
        draw();
        gauge.push_back(ui->shield);
        shielded += global.use_shield;
        if (f < 49) {
            EXPECT_TRUE(global.use_shield) << f;
        }
    }
    EXPECT_EQ(shielded, 49);
    EXPECT_EQ(gauge[0], 48);
    EXPECT_EQ(gauge[48], 0);
    EXPECT_EQ(std::vector<double>(gauge.begin() + 49, gauge.end()),
              (std::vector<double>{-1, -2, -1, -2}));

    // Let go, it refills by 1 a frame up to 50.
    eng.input.physical_up('C');
    for (int f = 0; f < 60; ++f) draw();
    EXPECT_EQ(ui->shield, 50);
    EXPECT_FALSE(global.use_shield);

    // A tap raises it for that frame only, when the gauge has the two
    // points it takes after its rise of one; from 0 it would read -1.
    ui->shield = 0;
    eng.input.physical_down('C');
    draw();
    EXPECT_FALSE(global.use_shield);
    eng.input.physical_up('C');
    ui->shield = 1;
    eng.input.physical_down('C');
    draw();
    EXPECT_TRUE(global.use_shield);
    eng.input.physical_up('C');
    draw();
    EXPECT_FALSE(global.use_shield);

    // Switched off while up: down at once, no drain, still refilling.
    eng.input.physical_down('C');
    ui->shield = 30;
    draw();
    EXPECT_TRUE(global.use_shield);
    ui->can_shield = false;
    draw();
    EXPECT_FALSE(global.use_shield);
    EXPECT_EQ(ui->shield, 30);
    draw();
    EXPECT_EQ(ui->shield, 31);
    ui->can_shield = true;
    draw();
    EXPECT_TRUE(global.use_shield);
}

TEST_F(StatusBar, LooksAtFullHealthAndAfterAHitWithKarma) {
    eng.world.create<UIDriver>(0, 0, global.Layer.Top);
    // The karma label slides in over the first ten frames.
    for (int f = 0; f < 12; ++f) eng.run_frame();
    EXPECT_EQ(ui->draw_kr_move, 20);
    EXPECT_EQ(ui->draw_kr_alpha, 1);
    test::expect_golden(eng.renderer.composite(), "status_bar_full");

    global.Player.HP = 61;
    global.Player.KR = 17;
    ui->shield = 20;
    eng.run_frame();
    EXPECT_EQ(ui->hp_number_color, global.UI.kr_color);
    test::expect_golden(eng.renderer.composite(), "status_bar_karma");
}

}  // namespace
