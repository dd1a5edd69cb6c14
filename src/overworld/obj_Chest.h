// obj_Chest: a chest in the map room. It makes a Wall over itself so the body
// cannot walk through it, knows when the body stands next to it, and opens a
// text box there: Z or Enter at the bottom of the view, G at the top, only
// while no box is open and the controller's text guard has run out. Each box
// comes with a companion, the frame drawn behind it (ow_text_bullet above,
// ow_text_bullet_down below), which goes when its box does. Depends on the
// text constructors (Create_OW_Text), the controller's guard and view
// corner, the rooms' "Text" and "Text_Bullet" layers and the overworld
// globals. Does not close boxes: a box closes itself when read.
#pragma once

#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "engine/types.h"
#include "engine/variables.h"

namespace halvir {

// Where a box goes: 180 the top of the view, 0 the bottom.
namespace text_side {
inline constexpr double top = 180, bottom = 0;
}  // namespace text_side

struct obj_Chest : engine::Instance {
    static constexpr std::string_view kind_name = "obj_Chest";

    engine::InstanceId chest_wall = engine::noone;  // the Wall it made over itself
    bool collision = false;                         // the body is next to it

    // Opens an overworld box with the text (markup) on that side of the view
    // and makes its companion; any other side does nothing.
    void Add_Text_ow(std::string_view text, double side);

    void on_create() override;
    void on_step() override;
    engine::Var var(std::string_view name) override;

  private:
    bool can_open() const;
};

// What the companions share: the box that was open when one was made. Each
// draws itself.
struct TextCompanion : engine::Instance {
    std::vector<engine::InstanceId> obj;  // one element

    void on_create() override;
    void on_step() override;  // goes when its box has gone or another is open
};

struct ow_text_bullet : TextCompanion {
    static constexpr std::string_view kind_name = "ow_text_bullet";
};

// The bottom box's frame: the same picture, kept turned half round.
struct ow_text_bullet_down : TextCompanion {
    static constexpr std::string_view kind_name = "ow_text_bullet_down";
    void on_create() override;
    void on_step() override;
};

}  // namespace halvir
