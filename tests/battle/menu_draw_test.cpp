// The menu lists' colours on the real battle screen: MERCY's rows by
// whether Spare may be chosen, whether an enemy can be spared and whether
// flight succeeds; the enemy list's names, and its health bars under FIGHT,
// also for an enemy with no health or no maximum.
#include <gtest/gtest.h>

#include "battle/turn_fixture.h"
#include "engine/image.h"

namespace {

using namespace test;
using halvir::global;

constexpr engine::Color white = 0xFFFFFF, grey = 8421504, yellow = 65535, red = 255, green = 65280;
constexpr int L = vk::left, Z = vk::z;

class MenuDraw : public TurnTest {
  protected:
    // Whether any pixel of the rectangle is exactly that colour.
    bool shows(int x1, int y1, int x2, int y2, engine::Color c) {
        const engine::Image picture = eng.renderer.composite();
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (engine::pixel_color(picture.at(x, y)) == c) return true;
            }
        }
        return false;
    }
    // The text in the rectangle is in colour c: it shows c, and neither
    // white nor yellow unless c is that (the letters' soft edges are
    // greys of every shade).
    void expect_text_color(int x1, int y1, int x2, int y2, engine::Color c, const char* what) {
        EXPECT_TRUE(shows(x1, y1, x2, y2, c)) << what;
        for (engine::Color other : {white, yellow}) {
            if (other == c) continue;
            EXPECT_FALSE(shows(x1, y1, x2, y2, other)) << what;
        }
    }
};

struct MercyLook {
    bool canspare, spareable, canflee;
    engine::Color spare, flee;
};

class MercyColours : public MenuDraw, public ::testing::WithParamInterface<MercyLook> {};

TEST_P(MercyColours, SayWhatCanBeChosen) {
    to_menu();
    state().canspare = GetParam().canspare;
    state().canflee = GetParam().canflee;
    global.Enemy.front()->canspare = GetParam().spareable;
    press(L), press(Z);
    ASSERT_EQ(now(), 8);
    expect_text_color(85, 270, 200, 300, GetParam().spare, "Spare");
    expect_text_color(85, 305, 200, 335, GetParam().flee, "Flee");
}

INSTANTIATE_TEST_SUITE_P(Rows, MercyColours,
                         ::testing::Values(MercyLook{true, false, false, white, grey},
                                           MercyLook{true, true, false, yellow, grey},
                                           MercyLook{false, true, false, grey, grey},
                                           MercyLook{true, false, true, white, white}));

struct EnemyLook {
    double hp, maxhp;
    bool spareable;
    engine::Color name, bar_start, bar_end;
};

class EnemyColours : public MenuDraw, public ::testing::WithParamInterface<EnemyLook> {};

TEST_P(EnemyColours, NameAndHealthBar) {
    to_menu();
    auto& enemy = *global.Enemy.front();
    enemy.hp = GetParam().hp;
    enemy.maxhp = GetParam().maxhp;
    enemy.canspare = GetParam().spareable;
    press(Z);
    ASSERT_EQ(now(), 1);
    expect_text_color(100, 270, 240, 300, GetParam().name, "name");
    const engine::Image picture = eng.renderer.composite();
    EXPECT_EQ(engine::pixel_color(picture.at(362, 285)), GetParam().bar_start);
    EXPECT_EQ(engine::pixel_color(picture.at(457, 285)), GetParam().bar_end);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyColours,
                         ::testing::Values(EnemyLook{100, 100, false, white, green, green},
                                           EnemyLook{50, 100, true, yellow, green, red},
                                           EnemyLook{0, 100, false, white, red, red},
                                           EnemyLook{-30, 100, false, white, red, red},
                                           EnemyLook{40, 0, false, white, red, red}));

}  // namespace
