// The enemy: its record as the battle registers it, the face loop, the slam
// in each direction with its throw and body frames, and its words, which
// parse as markup with the page counts, faces and poses the fight expects
// and have a glyph for every character in their fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "battle/enemy.h"
#include "battle/soul.h"
#include "battle/soul_extras.h"
#include "battle/soul_modes.h"
#include "engine/utf8.h"
#include "fixture.h"
#include "framework/text_markup.h"

namespace {

using namespace halvir;
using test::BattleTest;

// Builds an enemy in the bare battle room and checks its record, face and slam frame by frame,
// then reads its words without a battle. The fixture makes a soul, the registry kept as
// global.ins_Enemy and the figure e, which registers itself in global.Enemy as it is created. Slam
// starts a counter on the figure that picks the body's poses and, on reaching 0, throws the soul
// through the global records. The word tests use parse to split a text into pages and tags, then
// compare those with the expected counts, values and glyphs.
class EnemyTest : public BattleTest {
  protected:
    EnemyTest() {
        add_sounds(eng);
        // The soul's id must be in the global before a slam can throw it, and the registry comes
        // before the figure, whose creation adds its act to the registry's list.
        global.battle_soul = NewBattle(engine::kind_of<battle_Soul>(), {320, 320}, global.Layer.Player)->id();
        global.ins_Enemy = id_of(NewEnemy({0, 0}, global.Layer.Player, engine::kind_of<Enemy>()));
        e = static_cast<enemy_0*>(NewEnemy({320, 150}, global.Layer.Player, engine::kind_of<enemy_0>()));
    }
    enemy_0* e = nullptr;
};

TEST_F(EnemyTest, MadeAtItsPlaceAndRegisteredWithItsOneAct) {
    EXPECT_EQ(e->x, 320);
    EXPECT_EQ(e->y, 240);  // wherever it was made
    ASSERT_EQ(global.Enemy.size(), 1u);
    const EnemyRecord& r = *global.Enemy[0];
    EXPECT_EQ(r.name, "Halvir");
    EXPECT_EQ(r.maxhp, 100);
    EXPECT_EQ(r.atk, 10);
    EXPECT_EQ(r.def, 5);
    EXPECT_FALSE(r.canspare);
    EXPECT_FALSE(r.canhurt);
    EXPECT_EQ(*r.act, std::vector<std::string>{"查看"});
    EXPECT_EQ(r.act_menu_dialog->front(), Enemy_Check_Text("Halvir"));
    EXPECT_EQ(r.act_enemy_dialog->size(), 1u);
    auto* registry = eng.world.find_as<Enemy>(global.ins_Enemy);
    EXPECT_EQ(registry->act->size(), 1u);
    EXPECT_EQ(global.Enemy_Dialog[0], "");

    // The second creation pass: the figure back at its place with new
    // lists; the record keeps the ones it was registered with.
    e->x = 10;
    e->head_index = 5;
    const auto kept = r.act;
    eng.world.rerun_create(*e);
    eng.world.rerun_create(*registry);
    EXPECT_EQ(e->x, 320);
    EXPECT_EQ(e->head_index, 0);
    // These compare pointers, not contents: the figure has a new list, while the record still
    // holds the old one.
    EXPECT_NE(e->act, kept);
    EXPECT_EQ(r.act, kept);
    EXPECT_TRUE(registry->act->empty());
    EXPECT_FALSE(global.Enemy_Dialog[9].empty());
}

TEST_F(EnemyTest, TheFaceLoopAlternatesElevenAndTwelveEveryThreeFrames) {
    e->head_index = 11;
    std::vector<double> faces;
    for (int f = 0; f < 12; ++f) {
        frame();
        faces.push_back(e->head_index);
    }
    // Faces are read after each frame and the third frame already switches, so the first 11 shows
    // twice and the full runs after it three times.
    EXPECT_EQ(faces, (std::vector<double>{11, 11, 12, 12, 12, 11, 11, 11, 12, 12, 12, 11}));
    // Set to 11 with time1 already past 3, it stays on 11.
    e->head_index = 11;
    // The switch needs one exact count. Were it to fire at 3 or more, a start at 4 would show 12
    // within these ten frames.
    e->time1 = 4;
    frame(10);
    EXPECT_EQ(e->head_index, 11);
    e->head_index = 3;  // another face stops the loop
    frame(5);
    EXPECT_EQ(e->head_index, 3);
}

struct SlamStep {
    double body, x_offest, y_offest;
    bool slam;
};

// Slam's counter starts at -10 and gains 5 a frame, so steps 1 to 10 count -5, 0, 5 and so on to
// 40. At 0 the soul is thrown, at 10 and 20 the body changes pose, and the slam ends at 30 for 90
// and 270, at 40 otherwise. A direction of 45 has no poses but throws and ends all the same.
TEST_F(EnemyTest, SlamInEachDirectionThrowsOnItsSecondStepAndPosesTheBody) {
    struct Case {
        double dir;
        std::vector<SlamStep> steps;  // after steps 1 to 10
    };
    const Case cases[] = {
        {0, {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 5, 1}, {2, 0, 5, 1},
             {3, 0, 0, 1}, {3, 0, 0, 1}, {3, 0, 0, 1}, {3, 0, 0, 1}, {3, 0, 0, 0}}},
        {90, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {7, -5, 0, 1}, {7, -5, 0, 1},
              {6, 0, 0, 1}, {6, 0, 0, 1}, {6, 0, 0, 0}, {6, 0, 0, 0}, {6, 0, 0, 0}}},
        {180, {{0, 0, 0, 1}, {3, 0, 0, 1}, {3, 0, 0, 1}, {2, 0, -5, 1}, {2, 0, -5, 1},
               {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 0}}},
        {270, {{0, 0, 0, 1}, {7, 0, 0, 1}, {7, 0, 0, 1}, {6, 5, 0, 1}, {6, 5, 0, 1},
               {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {45, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
              {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir);
        // Each case needs a fresh figure in soul mode 2, since the one before left the soul in
        // mode 4 and the body in its last pose. The sounds are dropped after the mode is set, so
        // that step 2 sees just the slam's.
        eng.world.rerun_create(*e);
        SetSoulMode(2, 0);
        eng.audio.take_started();
        Slam(c.dir, 15);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            frame();
            const SlamStep& want = c.steps[i];
            EXPECT_EQ(e->body_index, want.body);
            EXPECT_EQ(e->body_x_offest, want.x_offest);
            EXPECT_EQ(e->body_y_offest, want.y_offest);
            EXPECT_EQ(e->slam, want.slam);
            if (i == 0) {
                EXPECT_EQ(global.Soul.Mode, 2);
            }
            if (i == 1) {
                // The throw: slam mode toward dir at the slam's speed, and an
                // after-image with its sound.
                EXPECT_EQ(global.Soul.Mode, 4);
                EXPECT_EQ(global.Soul.SlamSpeed, 15);
                EXPECT_EQ(eng.world.find(global.battle_soul)->image_angle, c.dir);
                EXPECT_EQ(eng.world.count(engine::kind_of<soul_shadow>()), 1);
                EXPECT_EQ(eng.audio.take_started(), std::vector<std::string>{"snd_afterimage"});
            }
        }
        EXPECT_EQ(e->slam_timer, -1);
        // A shadow left alive would be counted in the next case, which expects exactly one.
        eng.world.destroy_kind(engine::kind_of<soul_shadow>());
    }
}

TEST_F(EnemyTest, ASlamDelayedByThreeNeverThrowsAndASecondSlamRestartsTheClock) {
    // From -10 - 3 = -13 the counter goes in fives through -8, -3, 2 and later 37, 42. It passes
    // over 0 and 40 without meeting them, so the soul isn't thrown and the slam doesn't end; after
    // 40 frames it stands at 187.
    Slam(0, 10, 5, 3);
    frame(40);
    EXPECT_TRUE(e->slam);
    EXPECT_EQ(global.Soul.Mode, 2);
    EXPECT_EQ(e->slam_timer, -13 + 40 * 5);

    Slam(0);
    frame();
    Slam(0);  // the clock starts again from -10
    frame();
    // Had the second call not restarted the count, this frame would have brought it to 0 and
    // thrown the soul.
    EXPECT_EQ(e->slam_timer, -5);
    EXPECT_EQ(global.Soul.Mode, 2);
    frame();
    EXPECT_EQ(global.Soul.Mode, 4);
}

// ---- the words -----------------------------------------------------------

struct Parsed {
    std::vector<std::u32string> pages;  // printed characters, escapes kept
    std::vector<std::vector<Tag>> tags;  // the tags of each page
    int refused = 0;
};

// Reads a text as the box does: tags where a "{" opens one, "{page:new}"
// between pages.
Parsed parse(const std::string& text) {
    // Decoded first, so that sizes count characters; in UTF-8 a common Chinese character takes
    // three bytes.
    const std::u32string t = engine::decode_utf8(text);
    Parsed p;
    // pages and tags grow in step, so tags[k] belongs to pages[k]; an empty text still gives one
    // empty page.
    p.pages.emplace_back();
    p.tags.emplace_back();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != U'{') {
            p.pages.back() += t[i];
            continue;
        }
        const auto tag = read_tag(t, i);
        if (!tag) {
            // Just the brace is dropped; what follows it is then read as printed text.
            ++p.refused;
            continue;
        }
        // Lands on the closing brace, which the loop's own step then passes.
        i = tag->close;
        if (tag->name == TagName::page_new) {
            p.pages.emplace_back();
            p.tags.emplace_back();
        } else {
            p.tags.back().push_back(*tag);
        }
    }
    return p;
}

bool has(const std::vector<Tag>& tags, TagName name) {
    return std::ranges::any_of(tags, [&](const Tag& t) { return t.name == name; });
}

TEST(EnemyWords, EverySpeechParsesWithItsPagesFacesAndPoses) {
    const auto speeches = Enemy_Speeches();
    EXPECT_EQ(speeches[0], "");
    const int page_counts[10] = {0, 2, 2, 2, 3, 2, 1, 4, 3, 3};
    std::set<double> heads, bodies;
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(testing::Message() << "speech " << n);
        const std::string& s = speeches[std::size_t(n)];
        EXPECT_EQ(s.rfind("{font:font_vorn}{voice:v_vorn}", 0), 0u);
        const Parsed p = parse(s);
        EXPECT_EQ(p.refused, 0);
        ASSERT_EQ(int(p.pages.size()), page_counts[n]);
        for (std::size_t k = 0; k < p.pages.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "page " << k + 1);
            const bool faceless = n == 7 && k == 2;
            EXPECT_EQ(has(p.tags[k], TagName::head), !faceless);
            EXPECT_EQ(has(p.tags[k], TagName::body), n == 2 || n == 5);
            for (const Tag& t : p.tags[k]) {
                if (t.name == TagName::head) heads.insert(t.values[0]);
                if (t.name == TagName::body) bodies.insert(t.values[0]);
                if (t.name == TagName::wait) {
                    EXPECT_TRUE(t.values[0] == 20 || t.values[0] == 5);
                }
            }
            // Lines of about nine characters.
            std::u32string line;
            // Runs one past the end so that the last line is measured too. For "abc@nde" the lines
            // abc and de are checked at 3 and at 7, the size.
            for (std::size_t i = 0; i <= p.pages[k].size(); ++i) {
                if (i == p.pages[k].size() || p.pages[k].compare(i, 2, U"@n") == 0) {
                    EXPECT_LE(line.size(), 10u);
                    line.clear();
                    ++i;
                } else {
                    line += p.pages[k][i];
                }
            }
        }
    }
    // Pooled over the nine speeches and compared exactly: a face or pose newly used, or no longer
    // used, must be changed here too.
    EXPECT_EQ(heads, (std::set<double>{1, 2, 3, 6, 8, 10, 11}));
    EXPECT_EQ(bodies, (std::set<double>{0, 1}));
}

TEST(EnemyWords, TheLastWordsTurnRedAndShakeAndSpeechEightTypesThemOneByOne) {
    const auto speeches = Enemy_Speeches();
    const Parsed eight = parse(speeches[8]);
    const auto& last = eight.tags.back();
    EXPECT_TRUE(has(last, TagName::color_all));
    EXPECT_TRUE(has(last, TagName::shake));
    const std::size_t waits = std::ranges::count_if(last, [](const Tag& t) {
        return t.name == TagName::wait && t.values[0] == 5;
    });
    // n characters have n - 1 waits between them: four take three. An @ escape on that page would
    // count as two characters.
    EXPECT_EQ(waits + 1, eight.pages.back().size());  // one between every two characters
    for (std::size_t k = 0; k + 1 < eight.pages.size(); ++k) EXPECT_FALSE(has(eight.tags[k], TagName::shake));

    // Speech 9: the second line of its last page.
    const std::string& nine = speeches[9];
    const std::size_t last_page = nine.rfind("{page:new}"), line_two = nine.rfind("@n");
    const std::size_t red = nine.find("{color:all[255,0,0]}{effect:shake[3,1]}");
    EXPECT_GT(line_two, last_page);
    EXPECT_GT(red, line_two);
    // The first colour tag of the whole speech is this red one, so nothing before it is coloured.
    EXPECT_EQ(nine.find("{color:"), red);
}

TEST(EnemyWords, EveryCharacterHasAGlyphInItsFont) {
    engine::Engine eng;
    add_fonts(eng);
    struct Text {
        std::string text;
        std::string_view font;
    };
    std::vector<Text> texts{{Enemy_Check_Text("Halvir"), "font_ch2"}, {Enemy_Check_Reply(), "font_cn_vorn"}};
    for (const std::string& s : Enemy_Speeches()) texts.push_back({s, "font_vorn"});
    for (const Text& t : texts) {
        const int font = eng.fonts.find(t.font);
        ASSERT_GE(font, 0) << t.font;
        const Parsed p = parse(t.text);
        EXPECT_EQ(p.refused, 0) << t.text;
        for (const std::u32string& page : p.pages)
            for (std::size_t i = 0; i < page.size(); ++i) {
                if (page[i] == U'@') {
                    ++i;  // an escape: @n or @r
                    continue;
                }
                EXPECT_TRUE(eng.text.has_glyph(font, page[i]))
                    << t.font << " U+" << std::hex << std::uint32_t(page[i]);
            }
    }
    // The reply opens with a 30-frame wait after its first words.
    const Parsed reply = parse(Enemy_Check_Reply());
    // The wait must stay the third tag of the first page; a tag put in front would shift it.
    EXPECT_EQ(reply.tags[0][2].name, TagName::wait);
    EXPECT_EQ(reply.tags[0][2].values[0], 30);
}

}  // namespace
