// The menu lists, drawn after the arena in the states that show them: the
// enemies of the current page (with their health bars under FIGHT), the
// chosen enemy's ACTs, the items of the current page, and MERCY's two
// rows. Each entry is "* " and its name, in font_ch2.
#include <algorithm>
#include <cstddef>
#include <string>

#include "battle/System_State.h"
#include "battle/enemy_hurt.h"
#include "battle/menu_layout.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/draw.h"
#include "framework/global.h"

namespace halvir {

namespace {

// Menu_Draw picks one list by the battle's state number and paints it from the cursors and pages
// that the list frames keep; in other states it only sets the font and alignment. It moves no
// cursor itself. Both sides take positions and page sizes from menu_layout.h, so the soul and the
// text stay on the same rows.
constexpr engine::Color red = 255, green = 65280, yellow = 65535, grey = 8421504;

std::string entry(const std::string& name) {
    return "* " + name;
}

// One spareable enemy is enough, and an empty list gives false.
bool any_spareable() {
    return std::any_of(global.Enemy.begin(), global.Enemy.end(),
                       [](const auto& e) { return e->canspare; });
}

void fill(double x1, double y1, double x2, double y2, engine::Color c) {
    engine::current().renderer.draw_rectangle(x1, y1, x2, y2, engine::Corners::all(c), 1);
}

// The first index of a page of `per` entries.
std::size_t page_start(double page, int per) {
    // Pages count from 1, so page 3 of 3 entries starts at index 6. Page 1 or anything lower
    // starts at 0, which keeps a negative number out of the unsigned cast.
    return page > 1 ? static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(per) : 0;
}

}  // namespace

void System_State::Menu_Draw() {
    engine::Engine& eng = engine::current();
    const double state = global.State.Now;
    const int font = eng.fonts.find("font_ch2");
    eng.text.current_font = font;
    eng.text.halign = engine::HAlign::left;
    eng.text.valign = engine::VAlign::top;

    if (engine::feq(state, 1)) {
        const auto& enemies = global.Enemy;
        // One colour serves the whole list: a single spareable enemy turns every name yellow, not
        // just its own.
        const engine::Color color = any_spareable() ? yellow : engine::c_white;
        const std::size_t first = page_start(enemy_page, menu::enemies_per_page);
        // The second bound ends the page and the first ends a short last page: with 7 enemies,
        // page 3 draws index 6 alone.
        for (std::size_t i = first; i < enemies.size() && i < first + menu::enemies_per_page; ++i) {
            const double row = static_cast<double>(i - first);
            draw_text_normal(menu::list_text(0, row), entry(enemies[i]->name), color);
            // FIGHT (0) and ACT (1) share this state; the bars belong to FIGHT only.
            if (Button_Select != 0) continue;
            const double top = 275 + menu::row_height * row;
            fill(360, top, 460, top + 20, red);
            // The green part is laid over the full red bar, so the red left showing is the health
            // lost.
            const double w = Health_Bar_Width(enemies[i]->hp, enemies[i]->maxhp, 100);
            if (w > 0) fill(360, top, 360 + w, top + 20, green);
        }
        if (enemies.size() > menu::enemies_per_page) {
            // The cast drops the decimals that to_string would print for a double.
            const std::string page = std::to_string(static_cast<long long>(enemy_page));
            draw_text_normal({500, 280}, "Page");
            // Half the label's width finds its middle, and half the number's width is taken off to
            // centre the number under it.
            draw_text_normal(
                {500 + eng.text.width(font, "Page") / 2 - eng.text.width(font, page) / 2, 320},
                page);
        }
    } else if (engine::feq(state, 2)) {
        const auto& enemy = global.enemy_select;
        if (!enemy || !enemy->act) return;
        const auto& acts = *enemy->act;
        for (std::size_t i = 0; i < acts.size(); ++i) {
            // Entries fill left to right, then down: index 3 lands in column 1, row 1.
            draw_text_normal(
                menu::list_text(static_cast<double>(i % 2), static_cast<double>(i / 2)),
                entry(acts[i]));
        }
    } else if (engine::feq(state, 5)) {
        const auto& names = global.Player.Item.Name;
        const std::size_t first = page_start(item_page, menu::items_per_page);
        for (std::size_t i = first; i < names.size() && i < first + menu::items_per_page; ++i) {
            // Counted from the page's start, so index 6 on page 2 is entry 2: column 0, row 1.
            const std::size_t on_page = i - first;
            draw_text_normal(
                menu::list_text(static_cast<double>(on_page % 2), static_cast<double>(on_page / 2)),
                entry(names[i]));
        }
        if (names.size() > menu::items_per_page)
            draw_text_normal({460, 350},
                             "第 " + std::to_string(static_cast<long long>(item_page)) + " 页");
    } else if (engine::feq(state, 8)) {
        // This canspare is the battle's own permission, apart from each enemy's flag. Without it
        // the row is grey even if an enemy could be spared.
        const engine::Color spare = !canspare ? grey : any_spareable() ? yellow : engine::c_white;
        draw_text_normal(menu::mercy_text(0), "* 饶恕", spare);
        draw_text_normal(menu::mercy_text(1), "* 逃跑", canflee ? engine::c_white : grey);
    }
}

}  // namespace halvir
