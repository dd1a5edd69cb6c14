// The font table: every font the game names by name or number is there and
// usable, has a glyph for every character of the texts it shows, and fits
// the rows it is drawn in. Needs the Debian font packages the game uses.
#include <gtest/gtest.h>

#include <string_view>

#include "assets/catalogue.h"
#include "engine/engine.h"

namespace {

class Fonts : public testing::Test {
  protected:
    Fonts() { halvir::add_fonts(eng); }
    int font(std::string_view name) const { return eng.fonts.find(name); }
    engine::Engine eng;
};

constexpr int default_font = 3;   // the texts' default and the "* " font
constexpr int fallback_font = 0;  // the touch editor's font when font_qelvo is missing

constexpr std::string_view named[] = {
    "font_ch2",       "font_ch",   "font_eng",   "font_vorn", "font_cn_vorn",
    "font_enemyhurt", "font_info", "font_qelvo", "normal",
};

// The fonts that set Chinese: the box's, the bubble's and the default one.
constexpr std::string_view chinese_fonts[] = {"font_ch2", "font_ch", "font_vorn", "font_cn_vorn"};

// The texts the game shows, as it writes them.
constexpr std::string_view shown[] = {
    "面包",
    "蒸汽烤饼",
    "烤土豆",
    "菜肉饼",
    "粉墨豆",
    "鲱鱼罐头",
    "烤肉式薯片",
    "香花肉",
    "你食用了",
    " . . . ",
    "你可别想这样 . . !",
    "回来啊你111",
    "懦夫!你不能走 !",
    "言语是无效的。",
    " - ? 攻击  ? 防御",
    "* 饶恕",
    "* 逃跑",
    "第 ",
    " 页",
    "查看",
    "中文测试",
    "* ",
    "MISS",
    "Page",
    "LV 1",
    "VORN",
    "Halvir",
    "Check",
    "Spare...",
    "All...",
    "EXP",
    "Gold",
    "Hello World!",
    "* What are you expecting?",
    "114514",
    " / ",
    " : ",
    "DEBUG MODE",
    "Soul_x :",
    "Soul_y :",
    "FPS :",
    "InstanceCount :",
    "Waves :",
    "0123456789.-+%",
};

// Every CJK character that appears in the game's quoted texts and messages.
constexpr std::u32string_view cjk =
    U"。不与个中为了体你使击函别加包单参可员啊回土墨声夫头字式御恕想懦成或改攻效数文无明是"
    U"更有来构查样汽没测添烤片用的看第粉结罐肉能花菜蒸薯言试语请豆走跑这逃防面页食饶饼香鱼鲱，";

TEST_F(Fonts, EveryNameAndNumberIsUsable) {
    for (std::string_view name : named) {
        const int i = font(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(eng.text.check(i), "") << name;
    }
    for (int i : {default_font, fallback_font}) {
        ASSERT_NE(eng.fonts.get(i), nullptr) << i;
        EXPECT_EQ(eng.text.check(i), "") << i;
    }
}

TEST_F(Fonts, EveryFontHasTheLatinTexts) {
    for (int f = 0; f < eng.fonts.size(); ++f) {
        if (!eng.fonts.get(f)) continue;
        for (char c = ' '; c <= '~'; ++c)
            EXPECT_TRUE(eng.text.has_glyph(f, char32_t(c)))
                << eng.fonts.get(f)->name << " '" << c << "'";
    }
}

TEST_F(Fonts, ChineseFontsHaveEveryShownCharacter) {
    std::vector<int> fonts{default_font};
    for (std::string_view name : chinese_fonts) fonts.push_back(font(name));
    for (int f : fonts) {
        ASSERT_NE(eng.fonts.get(f), nullptr);
        SCOPED_TRACE(eng.fonts.get(f)->name);
        for (std::string_view text : shown)
            for (char32_t c : engine::decode_utf8(text))
                EXPECT_TRUE(eng.text.has_glyph(f, c))
                    << text << " U+" << std::hex << std::uint32_t(c);
        for (char32_t c : cjk)
            EXPECT_TRUE(eng.text.has_glyph(f, c)) << "U+" << std::hex << std::uint32_t(c);
    }
}

TEST_F(Fonts, GlyphQueryRefusesWhatIsNotThere) {
    EXPECT_FALSE(
        eng.text.has_glyph(font("font_info"), char32_t(0x10FFFD)));  // private use, no glyph
    EXPECT_FALSE(eng.text.has_glyph(eng.fonts.size() + 5, U'A'));    // no such font
}

// Sizes the layouts rely on: menu rows 35 px apart, the status bar 20 px
// tall, Chinese at least 16 px so that its strokes stay apart.
TEST_F(Fonts, FitTheirRows) {
    EXPECT_LE(eng.text.line_height(font("font_ch2")), 35);
    EXPECT_LE(eng.text.height(font("font_info"), "LV 1"), 20);
    for (std::string_view name : chinese_fonts)
        EXPECT_GE(eng.text.width(font(name), "懦"), 16) << name;
    EXPECT_GE(eng.text.width(default_font, "懦"), 16);
}

}  // namespace
