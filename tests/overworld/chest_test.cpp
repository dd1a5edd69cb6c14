// The chest: Z or Enter beside it opens a box at the bottom of the view, G
// one at the top, each with its companion; a second press while a box is
// open opens nothing; nothing opens before the controller's guard has run
// for ten steps, neither at the room's start nor after a box has closed, so
// the press that closes a box never opens the next; away from the chest
// nothing opens at all.
#include <gtest/gtest.h>

#include "engine/numbers.h"
#include "overworld/fixture.h"

namespace {

using halvir::global;
using test::MapTest;
namespace key = halvir::ow_key;

int boxes(const engine::Engine& eng) { return eng.world.count(engine::kind_of<halvir::Text>()); }

TEST_F(MapTest, EachKeyOpensItsBoxWithItsCompanionWhereTheViewIs) {
    const struct {
        int key;
        bool top;
    } cases[] = {{key::z, false}, {key::enter, false}, {key::g, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        enter_map();
        beside_chest();
        frame(12);  // the guard has run out
        ASSERT_TRUE(chest()->collision);
        const engine::View v = view();
        tap(c.key);
        ASSERT_EQ(boxes(eng), 1);
        const halvir::Text& b = *box();
        EXPECT_EQ(global.ins_text_ow, b.id());
        EXPECT_EQ(b.x, v.x + 75);
        EXPECT_EQ(b.y, v.y + (c.top ? 45 : 365));
        EXPECT_EQ(b.text, U"{font:font_ch2}{*}中文测试");
        EXPECT_EQ(b.layer, eng.world.layer_get_id("Text"));

        const engine::Instance* companion =
            c.top ? static_cast<engine::Instance*>(first<halvir::ow_text_bullet>())
                  : static_cast<engine::Instance*>(first<halvir::ow_text_bullet_down>());
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(eng.world.count(engine::kind_of<halvir::ow_text_bullet>()) +
                      eng.world.count(engine::kind_of<halvir::ow_text_bullet_down>()),
                  1);
        EXPECT_EQ(companion->x, v.x + 320);
        EXPECT_EQ(companion->y, v.y + (c.top ? 80 : 400));
        EXPECT_EQ(companion->image_angle, c.top ? 0 : 180);
        EXPECT_EQ(static_cast<const halvir::TextCompanion*>(companion)->obj,
                  std::vector<engine::InstanceId>{b.id()});

        // A second press of any of them while it is open opens nothing.
        frame();
        for (int k : {key::z, key::enter, key::g}) {
            tap(k);
            frame();
        }
        EXPECT_EQ(boxes(eng), 1);
        EXPECT_TRUE(controller()->texting);
        EXPECT_EQ(controller()->timer, -1);
    }
}

TEST_F(MapTest, NothingOpensBeforeTheGuardHasCountedToTen) {
    // The chest reads the guard that the controller's step left the frame
    // before: it has counted from -1 to 10 on the 11th step.
    const struct {
        int press_at;  // the frame in the room
        bool opens;
    } cases[] = {{1, false}, {11, false}, {12, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press_at);
        enter_map();
        beside_chest();
        frame(c.press_at - 1);
        tap(key::z);
        EXPECT_EQ(boxes(eng), c.opens ? 1 : 0);
    }
}

TEST_F(MapTest, AwayFromTheChestNothingOpens) {
    frame(20);  // the body where it starts, far from the chest
    ASSERT_FALSE(chest()->collision);
    for (int k : {key::z, key::enter, key::g}) {
        tap(k);
        frame();
    }
    EXPECT_EQ(boxes(eng), 0);
}

TEST_F(MapTest, TheKeyThatClosesABoxDoesNotOpenTheNextTenStepsLaterOneDoes) {
    beside_chest();
    frame(12);
    tap(key::z);
    ASSERT_EQ(boxes(eng), 1);
    halvir::Text& b = *box();
    ASSERT_GT(frames_until([&] { return b.final; }), 0) << "the text is typed out";
    // Read: the box goes at once, and the same press, seen by the chest
    // beside it, opens nothing. The step that found the box gone set the
    // guard to 0 and lets the player walk again.
    tap(key::z);
    ASSERT_EQ(boxes(eng), 0);
    EXPECT_EQ(controller()->timer, 0);
    EXPECT_TRUE(global.ow_canmove);
    EXPECT_EQ(global.ins_text_ow, engine::noone);
    EXPECT_EQ(eng.world.count(engine::kind_of<halvir::ow_text_bullet_down>()), 0);

    // The chest reads the guard as the controller's step before left it.
    tap(key::z);  // 1 step later: it reads 0
    frame(7);
    tap(key::g);  // the 9th: it reads 8
    EXPECT_EQ(boxes(eng), 0);
    tap(key::enter);  // the 10th: 9, and the controller counts to 10 after it
    EXPECT_EQ(boxes(eng), 0);
    tap(key::g);  // the 11th: 10
    EXPECT_EQ(boxes(eng), 1);
    EXPECT_NE(first<halvir::ow_text_bullet>(), nullptr);
}

}  // namespace
