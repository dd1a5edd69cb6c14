// Inside the sprite catalogue: the shape of one catalogue entry and the
// makers that draw each sprite, grouped by the file that holds their art.
// sprites.cpp lists the entries; the sprites_*.cpp files draw them. Only the
// asset code includes this header.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/sprites.h"

namespace halvir::sprites {

// Draws one sprite under the given name (origin, speed and mask are the
// maker's own business: they belong with the art).
using Maker = engine::Sprite (*)(const std::string& name);

struct Entry {
    int index;              // the sprite's number in the engine's table
    std::string_view name;  // what the game calls it
    Maker make;
};

// The whole catalogue, in index order (sprites.cpp).
std::span<const Entry> catalogue();

// sprites_soul.cpp: the heart and what the soul's modes bring.
engine::Sprite soul(const std::string&);
engine::Sprite soul_hurt_box(const std::string&);
engine::Sprite soul_flee(const std::string&);
engine::Sprite soul_hard(const std::string&);
engine::Sprite soul_shield(const std::string&);
engine::Sprite heart_bullet(const std::string&);
engine::Sprite soul_platform(const std::string&);

// sprites_bullets.cpp: shapes, bones and the bullets of the waves.
engine::Sprite nil(const std::string&);
engine::Sprite pixel_2(const std::string&);
engine::Sprite arena_collision(const std::string&);
engine::Sprite bone_body(const std::string&);
engine::Sprite bone_head(const std::string&);
engine::Sprite bone_wall(const std::string&);
engine::Sprite box(const std::string&);
engine::Sprite pellet(const std::string&);
engine::Sprite spear(const std::string&);
engine::Sprite thorn_down(const std::string&);
engine::Sprite thorn_up(const std::string&);
engine::Sprite blade(const std::string&);
engine::Sprite blade_warn(const std::string&);
engine::Sprite warn(const std::string&);
engine::Sprite slice(const std::string&);

// sprites_cannon.cpp: the beam cannons' heads and beams.
engine::Sprite cannon_opening(const std::string&);
engine::Sprite cannon_open(const std::string&);
engine::Sprite cannon_old(const std::string&);
engine::Sprite beam(const std::string&);
engine::Sprite beam_mask(const std::string&);

// sprites_enemy.cpp: the enemy's figure and its speech bubble.
engine::Sprite enemy_legs(const std::string&);
engine::Sprite enemy_body(const std::string&);
engine::Sprite enemy_head(const std::string&);
engine::Sprite enemy_hat(const std::string&);
engine::Sprite speech_bubble(const std::string&);

// sprites_ui.cpp: the battle's menu, status bar, attack, title and death.
engine::Sprite button_fight(const std::string&);
engine::Sprite button_act(const std::string&);
engine::Sprite button_item(const std::string&);
engine::Sprite button_mercy(const std::string&);
engine::Sprite hp_label(const std::string&);
engine::Sprite kr_label(const std::string&);
engine::Sprite target(const std::string&);
engine::Sprite target_choice(const std::string&);
engine::Sprite miss(const std::string&);
engine::Sprite logo(const std::string&);
engine::Sprite death_title(const std::string&);

// sprites_scenery.cpp: the battle backdrop.
engine::Sprite background_hall(const std::string&);
engine::Sprite background_pillar(const std::string&);

// sprites_overworld.cpp: the map room.
engine::Sprite ow_player(const std::string&);
engine::Sprite ow_player_mask(const std::string&);
engine::Sprite ow_wall(const std::string&);
engine::Sprite ow_area(const std::string&);
engine::Sprite ow_chest(const std::string&);
engine::Sprite ow_text_frame(const std::string&);
engine::Sprite cover(const std::string&);

// sprites_touch.cpp: the touch controls and their editor.
engine::Sprite touch_pad(const std::string&);
engine::Sprite touch_z(const std::string&);
engine::Sprite touch_x(const std::string&);
engine::Sprite touch_c(const std::string&);
engine::Sprite touch_h(const std::string&);
engine::Sprite touch_restart(const std::string&);
engine::Sprite touch_left(const std::string&);
engine::Sprite touch_up(const std::string&);
engine::Sprite touch_right(const std::string&);
engine::Sprite touch_down(const std::string&);
engine::Sprite touch_stick_base(const std::string&);
engine::Sprite touch_stick_knob(const std::string&);
engine::Sprite touch_settings(const std::string&);
engine::Sprite touch_keyboard(const std::string&);
engine::Sprite touch_dimmer(const std::string&);
engine::Sprite touch_row_arrows(const std::string&);
engine::Sprite label_button_scale(const std::string&);
engine::Sprite label_analog_scale(const std::string&);
engine::Sprite label_analog_type(const std::string&);
engine::Sprite label_opacity(const std::string&);
engine::Sprite label_config(const std::string&);
engine::Sprite label_reset(const std::string&);

}  // namespace halvir::sprites
