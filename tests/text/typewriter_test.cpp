// The typewriter over marked-up strings: which glyphs print on which frame
// with how many voice blips, in which font and colour; escapes, waits,
// pages, skip and confirm, tags that call out, malformed tags shown as
// text, and boxes that destroy themselves.
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/enemy.h"
#include "engine/color.h"
#include "fixture.h"
#include "framework/text_letter.h"

namespace {

using halvir::Glyph;
using halvir::Text;
using test::key_enter;
using test::key_shift;
using test::key_x;
using test::key_z;
using test::TextTest;

// Runs markup through the typewriter of a real box and compares what prints, sounds and stays open
// with what is expected, often on exact frames. Two tables drive parameterised tests: one gives
// the frames on which glyphs and blips come, the other the letters that odd or broken markup
// leaves. The single tests after them cover fonts, colours, the pen, pages, closing, and tags that
// reach the player or the world. A tick comes every 4 frames unless a tag changes that; setting
// printer_number to 1000 puts a whole short text into the first tick, on frame 4.
struct TypingCase {
    const char* name;
    const char* markup;
    // How many frames to run; an expected silence is proved only up to the last of them.
    int frames;
    // Maps a frame, counted from 1, to the keys pressed on it. Such a frame gets an entry in the
    // result even if it prints nothing, as in "5[]".
    std::map<int, std::vector<int>> keys;
    const char* typed;  // frame[printed]+blips, for every frame with something to show
};

// Ticks fall on frames 4, 8, 12 and so on, and the count starts over after a wait: in
// "a{wait:30}@nb" the tag is read on frame 8, so "b" prints on 8 + 30 + 4 = 42. Only the digits of
// a wait count, so -5 waits 5 and 2.5 waits 25. A skip key does not bring the tick forward: X on
// frame 5 shows its effect on 8. A {pn:0} still lets the tick that reads it print one glyph, and
// the box stops after that.
const TypingCase typing_cases[] = {
    {"plain text, a glyph every four frames", "Hi", 12, {}, "4[H]+ 8[i]+"},
    {"a printed space silences its tick", "a b", 16, {}, "4[a]+ 8[ ] 12[b]+"},
    {"{*} prints its star and space with the next letter", "{*}ab", 12, {}, "4[* a]+ 8[b]+"},
    {"tags cost no time", "{font:font_vorn}{voice:snd_dialog}a", 8, {}, "4[a]+"},
    {"a wait, then a line break at once", "a{wait:30}@nb", 50, {}, "4[a]+ 8[]+ 42[b]+"},
    {"a wait of -5 waits 5", "a{wait:-5}b", 24, {}, "4[a]+ 8[]+ 17[b]+"},
    {"a wait of 2.5 waits 25", "a{wait:2.5}b", 40, {}, "4[a]+ 8[]+ 37[b]+"},
    {"a wait without digits waits nothing", "a{wait:x}b", 12, {}, "4[a]+ 8[b]+"},
    {"@n breaks the line and blips", "a@nb", 12, {}, "4[a]+ 8[]+ 12[b]+"},
    {"@r breaks and inserts a star and a space", "a@rb", 24, {}, "4[a]+ 8[]+ 12[*]+ 16[ ] 20[b]+"},
    {"@@ before n shows @n", "@@n", 12, {}, "4[@]+ 8[n]+"},
    {"a first @ is an ordinary @", "@a", 12, {}, "4[@]+ 8[a]+"},
    {"a { that begins no tag", "{hi}", 20, {}, "4[{]+ 8[h]+ 12[i]+ 16[}]+"},
    {"a font naming nothing: the next { is text", "{font:zz}{}", 12, {}, "4[{]+ 8[}]+"},
    {"an empty voice is dropped alike", "{voice:}{}", 12, {}, "4[{]+ 8[}]+"},
    {"after a dropped tag @n still breaks", "{voice:zz}@nb", 12, {}, "4[]+ 8[b]+"},
    {"a tag on the last character", "a{novoice}", 16, {}, "4[a]+"},
    {"{novoice} and {canvoice}", "{novoice}a{canvoice}b", 12, {}, "4[a] 8[b]+"},
    {"{pn:3} prints three a tick", "{pn:3}abcd", 12, {}, "4[abc]+ 8[d]+"},
    {"{space_timer:2} restarts the count", "{space_timer:2}abc", 12, {}, "4[a]+ 6[b]+ 8[c]+"},
    {"{page:next} turns the page at the start of a frame", "a{page:next}b", 12, {}, "4[a]+ 8[b]+"},
    {"{page:next} inside a tick is text", "{pn:2}a{page:next}b", 28, {},
     "4[a{]+ 8[pa]+ 12[ge]+ 16[:n]+ 20[ex]+ 24[t}]+ 28[b]+"},
    {"{page:new} waits for confirm", "a{page:new}b", 28, {{20, {key_z}}}, "4[a]+ 8[]+ 20[] 24[b]+"},
    {"Enter confirms too", "a{page:new}b", 28, {{20, {key_enter}}}, "4[a]+ 8[]+ 20[] 24[b]+"},
    {"confirm before the break does nothing", "a{page:new}b", 28, {{6, {key_z}}}, "4[a]+ 6[] 8[]+"},
    {"X prints the rest of the page in one tick", "abcd{wait:50}efg", 12, {{5, {key_x}}},
     "4[a]+ 5[] 8[bcdefg]+"},
    {"Shift skips too", "abcd", 12, {{5, {key_shift}}}, "4[a]+ 5[] 8[bcd]+"},
    {"a space in the skipped rest silences its one tick", "ab cd", 12, {{5, {key_x}}}, "4[a]+ 5[] 8[b cd]"},
    {"with {noskip} the key does nothing", "{noskip}abc", 12, {{5, {key_x}}}, "4[a]+ 5[] 8[b]+ 12[c]+"},
    {"the skip ends at the page; the next page types at pace", "ab{page:new}cd", 16,
     {{5, {key_x}}, {10, {key_z}}}, "4[a]+ 5[] 8[b]+ 10[] 12[c]+ 16[d]+"},
    {"{skip} prints the rest in its tick", "a{skip}b{wait:9}cd", 12, {}, "4[a]+ 8[bcd]+"},
    {"a confirm mid-page shows nothing", "abc", 12, {{5, {key_z}}}, "4[a]+ 5[] 8[b]+ 12[c]+"},
    {"a period of 0 never comes again", "{space_timer:0}abc", 40, {}, "4[a]+"},
    {"no steps a tick: the box stands still, silent", "{pn:0}abc", 40, {}, "4[a]+"},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside TypingCase;
// without it a failure would show the struct as raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.markup; }

// TextTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class Typing : public TextTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, PrintsAndBlipsOnTheseFrames) {
    const TypingCase& c = GetParam();
    // The box must be fresh: typing counts frames from its own start and treats glyphs already
    // printed as seen.
    const engine::InstanceId id = box(c.markup);
    EXPECT_EQ(typing(id, c.frames, c.keys), c.typed) << c.markup;
}

// GoogleTest wants unique names made of letters, digits and underscores. Other characters become
// '_', so two row names that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Markup, Typing, ::testing::ValuesIn(typing_cases),
                         [](const ::testing::TestParamInfo<TypingCase>& info) {
                             std::string name;
                             // The cast below is needed because std::isalnum is undefined for a
                             // negative char.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Markup that is no tag, typed out in full: every character shows.
struct ShownCase {
    const char* markup;
    const char* shown;
};

// Most rows come out unchanged, but a few lose or gain characters. In "@@@n" the first two "@"
// give one plain "@", the third is dropped and "n" follows as text. In "{wait:{*}}x" the outer "{"
// is text while the inner {*} still works and prints its star and space, giving "{wait:* }x". The
// last row is a valid tag, so it vanishes although it changes no colour.
const ShownCase shown_cases[] = {
    {"{wait:5", "{wait:5"},                                    // unclosed
    {"{Wait:5}x", "{Wait:5}x"},                                // names are case-sensitive
    {"{effect:jiggle}x", "{effect:jiggle}x"},                  // neither effect form
    {"{effect:shake[1]}x", "{effect:shake[1]}x"},              // no comma
    {"{effect:shake[1,2]x", "{effect:shake[1,2]x"},            // no "]}"
    {"{effect:r_shake[1,2,3]}x", "{effect:r_shake[1,2,3]}x"},  // too few commas
    {"{color:all[1,2]}x", "{color:all[1,2]}x"},                // one comma
    {"{color:all[1,2,3,4]}x", "{color:all[1,2,3,4]}x"},        // three commas
    {"{color:all[1,2,3]x}", "{color:all[1,2,3]x}"},            // no "}" after "]"
    {"{color:x[1,2,3]}y", "{color:x[1,2,3]}y"},                // no corner digit
    {"{srm:q}", "{srm:q}"},
    {"{easeIn:yes}", "{easeIn:yes}"},
    {"{easeInMode:}x", "{easeInMode:}x"},                      // an empty mode
    {"{draw:spr[a]}", "{draw:spr[a]}"},                        // reserved
    {"{script:nothing}x", "{script:nothing}x"},                // no such script
    {"@{wait:5}x", "@{wait:5}x"},                              // "@" before a tag
    {"@@{novoice}", "@{novoice}"},                             // "@@" makes the "{" plain
    {"@@@n", "@n"},                                            // every further "@" is dropped
    {"{wait:{*}}x", "{wait:* }x"},                             // a "{" inside the argument
    {"{color:7[1,2,3]}x", "x"},                                // a corner past 4 changes none
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.markup; }

class Shown : public TextTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(Shown, AsText) {
    const ShownCase& c = GetParam();
    const engine::InstanceId id = box(c.markup);
    get(id).printer_number = 1000;
    // 1000 steps a tick are more than the longest row needs, so frame 4 deals with all of it.
    frames(4);
    EXPECT_EQ(letters(get(id)), c.shown) << c.markup;
    // Shows that the typewriter got to the end, and did not merely have the right letters so far.
    EXPECT_TRUE(get(id).final);
}

// With no name generator the cases are numbered from 0, so a row inserted in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(Malformed, Shown, ::testing::ValuesIn(shown_cases));

// Font and corner colours of each glyph, after the whole text is typed.
struct StyleCase {
    const char* markup;
    // Pairs of letter and font name in printing order, with the inserted stars and spaces counted
    // as glyphs.
    std::vector<std::pair<std::string, std::string>> letter_fonts;
};

TEST_F(TextTest, GlyphsTakeTheFontOfTheirMoment) {
    // A star and its space take font_main whatever the tag says. After {*} the tagged font comes
    // back, but "@r" resets it: in the third row "a" is in font_ch2, "b" in font_main, and "c"
    // follows a new tag.
    const StyleCase cases[] = {
        {"{*}ab", {{"*", "font_main"}, {" ", "font_main"}, {"a", "font_main"}, {"b", "font_main"}}},
        {"{font:font_ch2}{*}ab", {{"*", "font_main"}, {" ", "font_main"}, {"a", "font_ch2"}, {"b", "font_ch2"}}},
        {"{font:font_ch2}a@rb{font:font_vorn}c",
         {{"a", "font_ch2"}, {"*", "font_main"}, {" ", "font_main"}, {"b", "font_main"}, {"c", "font_vorn"}}},
        {"{font:zz}a", {{"a", "font_main"}}},
        {"{font:snd_dialog}a", {{"a", "font_main"}}},  // a sound is no font
    };
    for (const StyleCase& c : cases) {
        const engine::InstanceId id = box(c.markup);
        get(id).printer_number = 1000;
        frames(4);
        const Text& t = get(id);
        // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(t.letters.size(), c.letter_fonts.size()) << c.markup;
        for (std::size_t i = 0; i < t.letters.size(); ++i) {
            EXPECT_EQ(t.letters[i].letter, c.letter_fonts[i].first) << c.markup;
            EXPECT_EQ(t.letters[i].font, font(c.letter_fonts[i].second)) << c.markup << " glyph " << i;
        }
    }
}

TEST_F(TextTest, ColourTagsColourWhatFollows) {
    const engine::InstanceId id = box("a{color:all[255,0,0]}b{color:2[0,255,0]}{color:4[0,0,255]}c");
    get(id).printer_number = 1000;
    frames(4);
    const Text& t = get(id);
    ASSERT_EQ(letters(t), "abc");
    const auto corners = [](const Glyph& g) { return std::vector{g.color_0, g.color_1, g.color_2, g.color_3}; };
    using engine::c_blue, engine::c_green, engine::c_red, engine::c_white;
    EXPECT_EQ(corners(t.letters[0]), (std::vector{c_white, c_white, c_white, c_white}));
    EXPECT_EQ(corners(t.letters[1]), (std::vector{c_red, c_red, c_red, c_red}));
    // Corner digits count from 1 and the fields from 0: 2 sets color_1 and 4 sets color_3. The
    // other corners keep the red of the earlier "all" tag.
    EXPECT_EQ(corners(t.letters[2]), (std::vector{c_red, c_green, c_red, c_blue}));
}

TEST_F(TextTest, TheVoiceTagChangesTheBlip) {
    const engine::InstanceId id = box("a{voice:snd_dialog}b{voice:zz}c");
    // Empties the list of started sounds, so that only blips from the loop are collected.
    eng.audio.take_started();
    std::vector<std::string> blips;
    for (int f = 0; f < 12; ++f) {
        frame();
        for (const std::string& s : eng.audio.take_started()) blips.push_back(s);
    }
    // "{voice:zz}" names nothing: the voice stays.
    EXPECT_EQ(blips, (std::vector<std::string>{"snd_text", "snd_dialog", "snd_dialog"}));
    EXPECT_EQ(letters(get(id)), "abc");
}

TEST_F(TextTest, ThePenAdvancesByWidthAndBreaksByHeight) {
    const engine::InstanceId id = box("ab@nc", 50, 200);
    get(id).printer_number = 1000;
    frames(4);
    const Text& t = get(id);
    ASSERT_EQ(letters(t), "abc");
    const int f = t.letters[0].font;
    const double w = eng.text.width(f, "a"), h = eng.text.height(f, "a");
    // With a width of 0 the advance check below would prove no more than the 1 px gap.
    ASSERT_GT(w, 0);
    EXPECT_EQ(t.letters[0].letter_x, 50);
    EXPECT_EQ(t.letters[0].letter_y, 200 - h / 2);  // centred on the pen line
    EXPECT_EQ(t.letters[1].letter_x, 50 + w + 1);
    EXPECT_EQ(t.letters[2].letter_x, 50);
    // A line break moves the pen down by the height of "@" plus 1 and back to the left edge; the
    // glyph is then centred on the new pen line.
    EXPECT_EQ(t.letters[2].letter_y, 200 + eng.text.height(f, "@") + 1 - h / 2);
    EXPECT_EQ(t.letters[2].x, t.letters[2].letter_x);
    EXPECT_EQ(t.letters[2].image_alpha, 1);
}

TEST_F(TextTest, StarsAndReturnsGrowTheTextByTwoEach) {
    const engine::InstanceId id = box("{*}a@rb");
    get(id).printer_number = 1000;
    frames(4);
    // The insertions go into the text itself, right after the tag or break: 7 characters become
    // 11. An index into the text beyond such a point is therefore no longer valid once it has been
    // read.
    EXPECT_EQ(get(id).text, U"{*}* a@r* b");
    EXPECT_EQ(letters(get(id)), "* a* b");
}

TEST_F(TextTest, APageTurnHidesThePageAndTheNextStartsTopLeft) {
    const engine::InstanceId id = box("ab{page:new}c", 30, 40);
    // "a" prints on 4, "b" on 8, and the break is read on 12. Text remains behind it, so page_new
    // is set but final is not.
    frames(12);
    EXPECT_TRUE(get(id).page_new);
    EXPECT_FALSE(get(id).final);
    EXPECT_EQ(shown(get(id)), "ab");
    frame({key_z});
    EXPECT_EQ(shown(get(id)), "");
    // The press was on frame 13, so the next tick, on frame 16, falls within these four.
    frames(4);
    const Text& t = get(id);
    EXPECT_EQ(shown(t), "c");
    EXPECT_EQ(t.letters.back().letter_x, 30);
    EXPECT_EQ(t.letters.size(), 3u);  // hidden glyphs stay
    EXPECT_EQ(t.letters[0].image_alpha, 0);
}

TEST_F(TextTest, PageNextKeepsThePenWhereItWas) {
    const engine::InstanceId id = box("a{page:next}b", 30, 40);
    frames(8);
    const Text& t = get(id);
    EXPECT_EQ(shown(t), "b");
    EXPECT_GT(t.letters[1].letter_x, 30);
    // Only the page is hidden; the pen goes on from "a" by its width plus 1, unlike {page:new},
    // which returns it to the start.
    EXPECT_EQ(t.letters[1].letter_x, t.letters[0].letter_x + eng.text.width(t.letters[0].font, "a") + 1);
}

TEST_F(TextTest, AFinishedTextClosesOnConfirm) {
    const engine::InstanceId id = box("ab");
    frames(8);
    EXPECT_TRUE(get(id).final);
    EXPECT_TRUE(get(id).final_anim);
    // Nothing eases in or out here, so the press on frame 9 closes the box within that frame.
    frame({key_z});
    EXPECT_EQ(find(id), nullptr);
}

TEST_F(TextTest, ATextEndingInABreakIsFinishedThere) {
    const engine::InstanceId id = box("a{page:new}");
    frames(8);
    // Nothing follows the break, so the text counts as final, whereas a break with text behind it
    // leaves final unset.
    EXPECT_TRUE(get(id).final);
    frame({key_z});  // closes instead of turning to an empty page
    EXPECT_EQ(find(id), nullptr);
}

TEST_F(TextTest, WithoutCandestroyConfirmNeitherTurnsNorCloses) {
    const engine::InstanceId id = box("a{page:new}b");
    get(id).candestroy = false;
    frames(8);
    // With candestroy off the press is ignored for good: eight frames later the page still waits.
    frame({key_z});
    frames(8);
    EXPECT_TRUE(get(id).page_new);
    EXPECT_EQ(shown(get(id)), "a");
    get(id).page_new = false;  // its owner may go on
    frames(8);
    frame({key_z});
    ASSERT_NE(find(id), nullptr);
    EXPECT_TRUE(get(id).final);
    // Clearing page_new by hand resumes the typing but hides nothing, so "b" joins "a" instead of
    // replacing it.
    EXPECT_EQ(shown(get(id)), "ab");
}

TEST_F(TextTest, TwoBoxesReactToTheSamePress) {
    const engine::InstanceId a = box("abcdef");
    const engine::InstanceId b = box("uvwxyz", 100, 200);
    frames(4);
    // Both boxes were created before the first frame, so their ticks coincide. Neither uses up the
    // press: the tick on frame 8 completes both texts.
    frame({key_x});
    frames(3);
    EXPECT_EQ(letters(get(a)), "abcdef");
    EXPECT_EQ(letters(get(b)), "uvwxyz");
    frame({key_z});
    EXPECT_EQ(find(a), nullptr);
    EXPECT_EQ(find(b), nullptr);
}

TEST_F(TextTest, ABoxWithNoGlyphCountsAsFinished) {
    // One text is empty and the other holds nothing but tags. With no glyph to wait for, both
    // flags must still come true, or a confirm could never close the box.
    for (const char* markup : {"", "{novoice}{wait:3}"}) {
        const engine::InstanceId id = box(markup);
        frames(4);
        ASSERT_NE(find(id), nullptr) << markup;
        EXPECT_TRUE(get(id).final) << markup;
        EXPECT_TRUE(get(id).final_anim) << markup;
        frame({key_z});
        EXPECT_EQ(find(id), nullptr) << markup;
    }
    // Held open by its owner, it stays until the owner lets go.
    const engine::InstanceId held = box("");
    get(held).candestroy = false;
    frame({key_z});
    ASSERT_NE(find(held), nullptr);
    get(held).final_end = true;
    // final_end set by the owner closes this box without a key, even though candestroy is still
    // off.
    frame();
    EXPECT_EQ(find(held), nullptr);
}

TEST_F(TextTest, EndRemovesEveryBoxLetterAndBubble) {
    const engine::InstanceId other = box("untouched");
    eng.world.create<halvir::Enemy_Dialog>(0, 0, layer);
    eng.world.create<halvir::Text_Letter>(0, 0, layer);
    // The tag is read on frame 8 and destroys the box that is running it along with the rest, so
    // "b" is never reached and the box may be looked up only by id.
    const engine::InstanceId id = box("a{end}b");
    eng.audio.take_started();
    frames(8);
    EXPECT_EQ(find(id), nullptr);
    EXPECT_EQ(find(other), nullptr);
    EXPECT_EQ(eng.world.count(engine::kind_of<halvir::Enemy_Dialog>()), 0);
    EXPECT_EQ(eng.world.count(engine::kind_of<halvir::Text_Letter>()), 0);
    EXPECT_EQ(eng.world.count(engine::kind_of<Text>()), 0);
}

TEST_F(TextTest, HealAndHurtTagsCallThePlayersRules) {
    halvir::global.Player.MaxHP = 92;
    // 40 lies far enough below the maximum of 92 that healing by 7 meets no cap.
    halvir::global.Player.HP = 40;
    halvir::global.Player.KR = 0;
    const engine::InstanceId id = box("{heal:7}a{hurt:10}b");
    get(id).printer_number = 1000;
    frame();
    frame();
    frame();
    // Creating the box does not apply the tags; they wait for the first tick on frame 4.
    EXPECT_EQ(halvir::global.Player.HP, 40);
    frame();
    EXPECT_EQ(halvir::global.Player.HP, 37);  // 40 + 7 - 10, in the same tick
}

TEST_F(TextTest, HeadAndBodyTagsSetEveryEnemyFigure) {
    auto& first = eng.world.create<halvir::enemy_0>(0, 0, layer);
    auto& second = eng.world.create<halvir::enemy_0>(0, 0, layer);
    // The tags name no target: both enemies must change, not just the first one found.
    box("{head:3}{body:12}a");
    frames(4);
    EXPECT_EQ(first.head_index, 3);
    EXPECT_EQ(second.head_index, 3);
    EXPECT_EQ(first.body_index, 12);
    EXPECT_EQ(second.body_index, 12);
}

TEST_F(TextTest, HeadWithoutAnEnemyDoesNothing) {
    // With no enemy in the room the tag is still consumed, so only "a" shows.
    const engine::InstanceId id = box("{head:3}a");
    frames(4);
    EXPECT_EQ(letters(get(id)), "a");
}

TEST_F(TextTest, ScriptsAreOnlyThoseRegisteredForTexts) {
    int calls = 0;
    // The lambda refers to a local variable, so it must not outlive the test; the fixture's
    // destructor empties the registry.
    halvir::Text_Script_Register("poke", [&] { ++calls; });
    const engine::InstanceId id = box("{script:poke}a{script:Game_Restart}");
    get(id).printer_number = 1000;
    frames(4);
    EXPECT_EQ(calls, 1);
    // An unregistered name stays on screen as text and calls nothing, even if it sounds like a
    // function of the game.
    EXPECT_EQ(letters(get(id)), "a{script:Game_Restart}");
    EXPECT_FALSE(eng.world.restart_pending());
}

TEST_F(TextTest, AScriptMayDestroyItsBox) {
    engine::InstanceId id = engine::noone;
    // Captures id by reference because the box does not exist yet; the value is read when the
    // script runs on frame 4.
    halvir::Text_Script_Register("close", [&] { eng.world.destroy(id); });
    id = box("{script:close}abc");
    eng.audio.take_started();
    frames(4);
    EXPECT_EQ(find(id), nullptr);
    // Once the script has freed the box, the rest of the tick must not touch it: no further glyph
    // and no blip.
    EXPECT_TRUE(eng.audio.take_started().empty());
}

TEST_F(TextTest, CreatingABoxSeedsAfresh) {
    // Under a fixed seed the fresh seeds follow the fixed sequence.
    const auto before = eng.random.current_seed();
    box("a");
    const auto first = eng.random.current_seed();
    box("a");
    // Each creation moves the seed on, so two boxes made one after the other do not share one.
    EXPECT_NE(first, before);
    EXPECT_NE(eng.random.current_seed(), first);
}

TEST_F(TextTest, DestroyTextWithNoBoxClosesOnTheNextConfirm) {
    halvir::Text* kept = halvir::Create_Text({100, 100}, layer, "abcdefgh");
    const engine::InstanceId id = kept->id();
    halvir::Text* gone = halvir::Create_Text({100, 200}, layer, "x");
    // Destroys the box created last, so that Destroy_Text below has no current box to close while
    // the first one still lives.
    eng.world.destroy(*gone);
    frames(5);
    // The first box has printed only "a" by now, yet it is marked final and final_end. Unlike the
    // empty box held by its owner, it has a glyph on show, so the flags alone do not remove it on
    // the next frame.
    halvir::Destroy_Text();
    EXPECT_TRUE(halvir::global.Text_List.empty());
    EXPECT_TRUE(get(id).final);
    EXPECT_TRUE(get(id).final_end);
    frame();
    EXPECT_EQ(shown(get(id)), "a");  // still there: its glyphs show
    frames(4);
    EXPECT_EQ(shown(get(id)), "ab");  // and it keeps typing
    // Only two of the eight letters are out. An ordinary box would ignore a confirm here; this one
    // closes because final was set from outside.
    frame({key_z});
    EXPECT_EQ(find(id), nullptr);
}

}  // namespace
