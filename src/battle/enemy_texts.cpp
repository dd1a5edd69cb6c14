// The enemy's words, in the text box's markup: the check text the ACT menu
// shows and the enemy's reply to it, and the nine speeches that close his
// turns. He speaks little and plainly, and less kindly as the fight goes on.
// Lines break with "@n" at about nine characters, pages with "{page:new}",
// and every page opens with his face (and in speeches 2 and 5 his pose).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "battle/enemy.h"
#include "framework/text_markup.h"

namespace halvir {

namespace {

// Every speech opens in the bubble's font and the enemy's voice.
constexpr std::string_view speech_open = "{font:font_vorn}{voice:v_vorn}";
constexpr std::string_view page = "{page:new}";
constexpr std::string_view red_shaking = "{color:all[255,0,0]}{effect:shake[3,1]}";

// One speech from its pages.
std::string speech(std::initializer_list<std::string> pages) {
    std::string s(speech_open);
    bool first = true;
    for (const std::string& p : pages) {
        if (!first) s += page;
        s += p;
        first = false;
    }
    return s;
}

// The words typed one character at a time, five frames apart.
std::string one_by_one(std::u32string_view words) {
    std::string s;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) s += "{wait:5}";
        s += encode_utf8(words[i]);
    }
    return s;
}

}  // namespace

std::string Enemy_Check_Text(std::string_view name) {
    return "{font:font_ch2}" + std::string(name) +
           " - ? 攻击  ? 防御{wait:20}@r{font:font_ch2}一个不肯回头的旅人。";
}

std::string Enemy_Check_Reply() {
    return "{font:font_cn_vorn}{voice:snd_vorn}看够了？{wait:30}@n我没什么好看的。@n动手吧。";
}

std::array<std::string, 10> Enemy_Speeches() {
    const std::string last_words = std::string(red_shaking) + one_by_one(U"到此为止。");
    return {
        "",
        speech({
            "{head:1}热身而已。{wait:20}@n别急着高兴。",
            "{head:8}下一轮，@n我不会这么客气。",
        }),
        speech({
            "{head:2}{body:1}你躲得不错。{wait:20}@n可惜，躲没有用。",
            "{head:3}{body:0}风会停，{wait:20}@n我不会。",
        }),
        speech({
            "{head:6}你本可以转身离开。{wait:20}@n为什么还留着？",
            "{head:8}算了。{wait:20}@n答案我自己去拿。",
        }),
        speech({
            "{head:10}够了。{wait:20}@n玩笑到此为止。",
            "{head:2}这条路我走了很久，@n没人挡得住。",
            "{head:8}你也一样。",
        }),
        speech({
            "{head:11}{body:1}哈。{wait:20}@n还站着？",
            "{head:3}{body:0}有意思。{wait:20}@n那就再来。",
        }),
        speech({
            "{head:6}你累了。{wait:20}@n我看得出来。",
        }),
        speech({
            "{head:2}我见过很多人，{wait:20}@n倒在这片空地上。",
            "{head:6}他们都以为，{wait:20}@n自己会是例外。",
            "没有一个是。",
            "{head:10}你呢？",
        }),
        speech({
            "{head:8}最后一次机会。{wait:20}@n放下，走开。",
            "{head:10}不肯？{wait:20}@n那就别怪我。",
            "{head:10}" + last_words,
        }),
        speech({
            "{head:2}你还在。{wait:20}@n真是固执。",
            "{head:6}我也一样，{wait:20}@n所以才走到这里。",
            "{head:10}那就来吧。@n" + std::string(red_shaking) + "一起结束。",
        }),
    };
}

}  // namespace halvir
