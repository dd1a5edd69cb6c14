// The constructors in the real game: narration and enemy speech in the
// battle room (positions, prefixes, layers, one at a time, nothing outside
// the battle), dialog pairs and the bubbles' clean-up in the end step, and
// the speech bubble's drawing.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/System_State.h"
#include "battle/enemy.h"
#include "engine/color.h"
#include "framework/dialog.h"
#include "framework/text_box.h"
#include "game/fixture.h"

namespace {

using halvir::Enemy_Dialog;
using halvir::global;
using halvir::Text;

// Narration and enemy speech are reached through the ids their owners keep: System_State for kind
// 0, Enemy for kind 1. A dialog pair is reached through the ids in its returned record.
class DialogTest : public test::GameTest {
protected:
    halvir::System_State& state() {
        auto* s = static_cast<halvir::System_State*>(eng.world.first(engine::kind_of<halvir::System_State>()));
        EXPECT_NE(s, nullptr);
        return *s;
    }
    halvir::Enemy& registry() {
        auto* r = eng.world.find_as<halvir::Enemy>(global.ins_Enemy);
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Looks the id up anew on each call, so a destroyed box gives nullptr; the tests use that to
    // see whether a box is still there.
    Text* text(engine::InstanceId id) { return eng.world.find_as<Text>(id); }
    bool listed(engine::InstanceId id) const {
        return std::find(global.Text_List.begin(), global.Text_List.end(), id) != global.Text_List.end();
    }
};

TEST_F(DialogTest, NarrationIsOneStarredBoxThePlayerCannotClose) {
    enter_battle();
    // Counted after entering, so text the battle room may make for itself does not upset the
    // comparison.
    const int before = count<Text>();
    halvir::Add_Text(0, "你好", {400, 150});  // the position is not used
    ASSERT_EQ(count<Text>(), before + 1);
    Text* box = text(state().ins_encounter_text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 65);
    EXPECT_EQ(box->y, 285);
    EXPECT_EQ(box->text_x, 65);
    EXPECT_EQ(box->text_y, 285);
    EXPECT_EQ(box->layer, global.Layer.Arena);
    // The maker puts {*} in front of the caller's words, and it stays part of the stored text.
    EXPECT_EQ(box->text, U"{*}你好");
    EXPECT_FALSE(box->candestroy);
    EXPECT_TRUE(listed(box->id()));

    // The id is kept because the box pointer must not be used once the box is destroyed. While the
    // first box lives, a second narration makes nothing and leaves the owner's id as it was.
    const engine::InstanceId first = box->id();
    halvir::Add_Text(0, "again");
    EXPECT_EQ(count<Text>(), before + 1);
    EXPECT_EQ(state().ins_encounter_text, first);

    // Finished and confirmed, it stays: its owner closes it.
    frame(10);
    tap('Z');
    ASSERT_NE(text(first), nullptr);
    halvir::Destroy_Text(first);
    EXPECT_EQ(text(first), nullptr);
    // With the old box gone the next call makes a new one under a new id, and an explicit layer
    // replaces the default Arena.
    halvir::Add_Text(0, "b", {}, global.Layer.Top);
    Text* next = text(state().ins_encounter_text);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->id(), first);
    EXPECT_EQ(next->text, U"{*}b");
    EXPECT_EQ(next->layer, global.Layer.Top);
}

TEST_F(DialogTest, EnemySpeechIsBlackInTheEnemysFontAndVoiceBesideItsBubble) {
    enter_battle();
    halvir::Add_Text(1, "嘿", {400, 150});
    Text* box = text(registry().ins_enemy_dialog);
    ASSERT_NE(box, nullptr);
    // The text is set off from the given point by (20, -35): 400 + 20 = 420 and 150 - 35 = 115.
    // The bubble stays on the point itself.
    EXPECT_EQ(box->x, 420);
    EXPECT_EQ(box->y, 115);
    EXPECT_EQ(box->layer, global.Layer.Enemy_Bottom);
    EXPECT_EQ(box->text, U"{color:all[0,0,0]}{noshadow}{font:font_vorn}{voice:snd_dialog}嘿");
    EXPECT_TRUE(listed(box->id()));
    auto* bubble = eng.world.find_as<Enemy_Dialog>(registry().ins_enemy_dialog_bubble);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->x, 400);
    EXPECT_EQ(bubble->y, 150);
    EXPECT_EQ(bubble->layer, global.Layer.Enemy_Bottom);
    EXPECT_EQ(bubble->sprite_index, eng.sprites.find("spr_SpeechBubbles_right"));
    EXPECT_EQ(bubble->sprite_index, halvir::default_speech_bubble);

    const engine::InstanceId id = box->id();
    // A different position changes nothing while the first speech lives: neither a second text nor
    // a second bubble appears.
    halvir::Add_Text(1, "again", {0, 0});
    EXPECT_EQ(registry().ins_enemy_dialog, id);
    EXPECT_EQ(count<Enemy_Dialog>(), 1);

    // Empties the list of started sounds, so the count below covers just the next four frames.
    eng.audio.take_started();
    frame(4);
    const std::vector<std::string> sounds = eng.audio.take_started();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "snd_dialog"), 1);
    // The four tags in front are commands and leave no glyphs, and the several UTF-8 bytes of the
    // character count as one letter.
    ASSERT_EQ(text(id)->letters.size(), 1u);
    const halvir::Glyph& g = text(id)->letters[0];
    EXPECT_EQ(g.letter, "嘿");
    EXPECT_EQ(g.font, eng.fonts.find("font_vorn"));
    EXPECT_EQ(g.color_0, engine::c_black);
    EXPECT_EQ(g.color_2, engine::c_black);
    EXPECT_FALSE(g.shadow);
}

TEST_F(DialogTest, OtherKindsAndTheWorldOutsideTheBattleMakeNothing) {
    // The first two calls use the valid kinds 0 and 1, so here it is the room that stops them;
    // after entering, kinds 2 and -1 are refused for their number.
    ASSERT_EQ(room(), "room_Init");
    halvir::Add_Text(0, "a");
    halvir::Add_Text(1, "b", {400, 150});
    EXPECT_EQ(count<Text>(), 0);
    EXPECT_EQ(count<Enemy_Dialog>(), 0);
    enter_battle();
    const int texts = count<Text>();
    halvir::Add_Text(2, "c");
    halvir::Add_Text(-1, "d");
    EXPECT_EQ(count<Text>(), texts);
    EXPECT_EQ(count<Enemy_Dialog>(), 0);
}

TEST_F(DialogTest, ADialogPairIsABubbleAndAnUnlistedBlackText) {
    enter_battle();
    const halvir::DialogPair pair = halvir::Create_Dialog({300, 100}, "看");
    ASSERT_EQ(global.DialogMap_List.size(), 1u);
    EXPECT_EQ(global.DialogMap_List[0].bubble, pair.bubble);
    EXPECT_EQ(global.DialogMap_List[0].text, pair.text);
    auto* bubble = eng.world.find_as<Enemy_Dialog>(pair.bubble);
    Text* box = text(pair.text);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(bubble->x, 300);
    EXPECT_EQ(bubble->y, 100);
    EXPECT_EQ(bubble->sprite_index, halvir::default_speech_bubble);
    // Without an offset argument the text goes (15, -30) from the bubble: 300 + 15 = 315 and 100 -
    // 30 = 70.
    EXPECT_EQ(box->x, 315);
    EXPECT_EQ(box->y, 70);
    // Unlike enemy speech, a pair's text gets no font or voice tag.
    EXPECT_EQ(box->text, U"{color:all[0,0,0]}{noshadow}看");
    EXPECT_EQ(bubble->layer, global.Layer.Enemy_Bottom);
    EXPECT_EQ(box->layer, global.Layer.Enemy_Bottom);
    EXPECT_FALSE(listed(box->id()));

    // A given offset replaces the default one: 10 + 1 = 11 and 20 + 2 = 22. The last argument is
    // the bubble's sprite index.
    const halvir::DialogPair other = halvir::Create_Dialog({10, 20}, "x", {1, 2}, global.Layer.Top, 7);
    EXPECT_EQ(eng.world.find(other.bubble)->sprite_index, 7);
    EXPECT_EQ(eng.world.find(other.bubble)->layer, global.Layer.Top);
    EXPECT_EQ(text(other.text)->x, 11);
    EXPECT_EQ(text(other.text)->y, 22);
}

TEST_F(DialogTest, BubblesGoInTheEndStepOfTheFrameTheirTextsVanish) {
    enter_battle();
    const halvir::DialogPair a = halvir::Create_Dialog({100, 100}, "a");
    const halvir::DialogPair b = halvir::Create_Dialog({200, 100}, "b");
    const halvir::DialogPair c = halvir::Create_Dialog({300, 100}, "c");
    // A frame with all three texts alive comes first, to show that the clean-up leaves such pairs
    // alone.
    frame();
    EXPECT_EQ(count<Enemy_Dialog>(), 3);
    // Both texts go during one frame's step; the bubbles by its end.
    bool seen_in_draw = false;
    // Destroying the texts from inside the frame puts their loss between its begin and its end
    // step. The two lost pairs are neighbours in the list, entries 0 and 1 of three, so a clean-up
    // that skipped an entry after erasing one would leave b's bubble behind.
    eng.world.perform_observer = [&](engine::KindId kind, engine::Handler handler, int n) {
        if (handler != engine::Handler::user) return;
        if (kind == engine::kind_of<Text>() && n == 1) {
            eng.world.destroy(a.text);
            eng.world.destroy(b.text);
        }
        // User event 0 is the bubble's drawing. Pair c stays whole, so a bubble is left whose draw
        // can look for the other two.
        if (kind == engine::kind_of<Enemy_Dialog>() && n == 0)
            seen_in_draw = eng.world.exists(a.bubble) || eng.world.exists(b.bubble);
    };
    frame();
    // The observer holds references to this test's locals, so it must be gone before they are.
    eng.world.perform_observer = nullptr;
    EXPECT_FALSE(seen_in_draw);
    EXPECT_FALSE(eng.world.exists(a.bubble));
    EXPECT_FALSE(eng.world.exists(b.bubble));
    EXPECT_TRUE(eng.world.exists(c.bubble));
    ASSERT_EQ(global.DialogMap_List.size(), 1u);
    EXPECT_EQ(global.DialogMap_List[0].text, c.text);
}

TEST_F(DialogTest, TheOverworldNameMakesTheSameListedBox) {
    enter_battle();
    Text* box = halvir::Create_OW_Text({30, 40}, global.Layer.Top, "{novoice}箱子");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, 30);
    EXPECT_EQ(box->y, 40);
    EXPECT_EQ(box->layer, global.Layer.Top);
    // The words are stored as given, with no prefix added, and the position is used without an
    // offset.
    EXPECT_EQ(box->text, U"{novoice}箱子");
    EXPECT_TRUE(listed(box->id()));
}

TEST_F(DialogTest, TheBubbleDrawsItsSpriteWithItsOwnValues) {
    enter_battle();
    // Made directly, without a text or a sprite argument, so the default sprite has to come from
    // the kind itself. The values set below differ from one another, so a mixed-up argument would
    // show in the picture.
    auto& bubble = eng.world.create<Enemy_Dialog>(200, 150, global.Layer.Enemy_Bottom);
    bubble.image_xscale = 1.5;
    bubble.image_yscale = 0.5;
    bubble.image_angle = 20;
    bubble.image_alpha = 0.7;
    eng.renderer.begin_frame();
    // Runs the draw event alone, so the picture holds this bubble and nothing else of the room.
    eng.world.run(bubble, engine::Handler::user, 0);
    const engine::Image got = eng.renderer.composite();
    eng.renderer.begin_frame();
    eng.renderer.draw_sprite(halvir::default_speech_bubble, 0, 200, 150, 1.5, 0.5, 20, engine::c_white, 0.7);
    EXPECT_EQ(got, eng.renderer.composite());
    // An empty frame must look different; otherwise two blank pictures would pass the comparison
    // above.
    eng.renderer.begin_frame();
    EXPECT_NE(got, eng.renderer.composite());
}

}  // namespace
