// The menus' own words and the item heal table. The texts are in the text
// box's markup; each narration is two lines where it has two, the second a
// new starred line.
#include <array>
#include <string_view>

#include "battle/System_State.h"

namespace halvir {

namespace {

struct ItemHeal {
    std::string_view name;
    double heal;
};

// The eight dishes the battle starts with.
constexpr std::array<ItemHeal, 8> item_heals{{
    {"面包", 20},
    {"蒸汽烤饼", 99},
    {"烤土豆", 35},
    {"菜肉饼", 50},
    {"粉墨豆", 15},
    {"鲱鱼罐头", 23},
    {"烤肉式薯片", 40},
    {"香花肉", 55},
}};

}  // namespace

double Item_Heal(std::string_view name) {
    for (const ItemHeal& item : item_heals) {
        if (item.name == name) return item.heal;
    }
    return 0;
}

// Called by the creation handler, which puts every field back.
void Set_Menu_Texts(System_State& s) {
    s.spare_dialog_true =
        "{font:font_eng}Spare...{wait:30}@r{font:font_eng}Keep your mercy. You will need it.";
    s.spare_dialog_false = "{font:font_ch2}你可别想这样 . . !";
    s.flee_dialog_true = "{font:font_ch}回来啊你111";
    s.flee_dialog_false = "{font:font_ch2}懦夫!你不能走 !";
    s.kill_dialog =
        "{font:font_ch}风停了，他再也没有站起来。@r{font:font_ch}你得到了 0 {font:font_eng}EXP"
        "{font:font_ch} 和 0 {font:font_eng}Gold{font:font_ch}。";
}

}  // namespace halvir
