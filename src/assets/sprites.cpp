// The sprite catalogue: every sprite the game names, at the index number the
// game uses for it (sprites 4, 19, 20, 27, 38, 41, 46 and 55 are named by
// number in the game's code; the rest fill the free numbers). Each entry's
// picture is drawn by its maker in the sprites_*.cpp files at start-up.
// Depends on the engine's sprite table; does not draw anything itself.
#include <string>

#include "assets/catalogue.h"
#include "assets/sprite_table.h"
#include "engine/engine.h"

namespace halvir {
namespace sprites {
namespace {

// clang-format off
constexpr Entry entries[] = {
    {0,  "spr_nil",                    nil},                 // no picture, no collision
    {1,  "pixel_2",                    pixel_2},             // 2x2 about its centre: boxes, bars
    {2,  "spr_battle_soul",            soul},                // the heart; frame 1 in bouncing mode
    {3,  "spr_battle_soul_hurt_box",   soul_hurt_box},       // the heart's smaller hit shape
    {4,  "spr_SpeechBubbles_right",    speech_bubble},       // sprite 4: the default bubble
    {5,  "spr_battle_soul_flee",       soul_flee},           // the heart running from the battle
    {6,  "spr_soul_hard",              soul_hard},           // the cracked heart and its shards
    {7,  "spr_soul_shield",            soul_shield},         // green mode's shield
    {8,  "spr_heartbullet",            heart_bullet},        // yellow mode's shot
    {9,  "spr_soul_platform",          soul_platform},       // blue mode's platforms, 48 long
    {10, "spr_arena_collision",        arena_collision},     // the arena's wall strips
    {11, "spr_bone_round_body",        bone_body},           // a bone's body, 2 tall
    {12, "spr_bone_round_head",        bone_head},           // a bone's cap, 6 beyond its origin
    {13, "spr_bone_wall",              bone_wall},           // a side of the box full of bones
    {14, "spr_bullet_spear",           spear},               // the spear: plain, nearest, swinging
    {15, "spr_bone_thron",             thorn_up},            // the thorn's hit shape; points up
    {16, "spr_gb",                     cannon_opening},      // the beam cannon opening its jaws
    {17, "spr_gb_2",                   cannon_open},         // the beam cannon open and firing
    {18, "spr_gb_beam",                beam_mask},           // the beam's hit shape
    {19, "spr_gb_old",                 cannon_old},          // sprite 19: older cannon's head
    {20, "spr_thorn",                  thorn_down},          // sprite 20: the thorn as drawn
    {21, "spr_blade_blaster",          blade},               // the blade of light
    {22, "spr_blade_warn",             blade_warn},          // where the blade will strike
    {23, "spr_warn",                   warn},                // the blade bar's warning sign
    {24, "spr_slice",                  slice},               // the attack's slash
    {25, "spr_target",                 target},              // the attack's gauge
    {26, "spr_target_choice",          target_choice},       // the attack's cursor
    {27, "spr_gb_beam_old",            beam},                // sprite 27: older cannon's beam
    {28, "spr_miss",                   miss},                // the enemy dodged
    {29, "spr_button_fight",           button_fight},        // command buttons, plain and chosen
    {30, "spr_button_act",             button_act},
    {31, "spr_button_item",            button_item},
    {32, "spr_button_mercy",           button_mercy},
    {33, "spr_hpname",                 hp_label},            // the status bar's health label
    {34, "spr_kr",                     kr_label},            // the status bar's karma label
    {35, "spr_body",                   enemy_body},          // the enemy's body in its poses
    {36, "spr_head",                   enemy_head},          // the enemy's faces
    {37, "spr_hat",                    enemy_hat},           // the enemy's hat, by body pose
    {38, "spr_beam",                   beam},                // sprite 38: the beam as drawn
    {39, "spr_death_title",            death_title},         // the death screen's title
    {40, "spr_logo",                   logo},                // the title screen's logo
    {41, "spr_box",                    box},                 // sprite 41: the box bullet
    {42, "spr_background_0",           background_hall},     // the battle's backdrop
    {43, "spr_background_1",           background_pillar},   // the backdrop's pillars
    {44, "spr_ow_player",              ow_player},           // the map room's walker
    {45, "spr_ow_player_mask",         ow_player_mask},      // the walker's body that collides
    {46, "spr_legs",                   enemy_legs},          // sprite 46: the enemy's legs
    {47, "spr_ow_wall",                ow_wall},             // a 50x50 collision block
    {48, "spr_ow_area",                ow_area},             // the zone that starts the battle
    {49, "spr_ow_chest",               ow_chest},            // a chest
    {50, "spr_ow_text_bullet",         ow_text_frame},       // the frame of a chest's text box
    {51, "test",                       cover},               // the map room's fade cover
    {52, "spr_mobilekey",              touch_pad},           // the fixed-zone direction pad
    {53, "spr_z_button",               touch_z},             // touch buttons, released and pressed
    {54, "spr_x_button",               touch_x},
    {55, "spr_pellet",                 pellet},              // sprite 55: emitter and pellet
    {56, "spr_c_button",               touch_c},
    {57, "spr_button_h",               touch_h},
    {58, "spr_button_restart",         touch_restart},
    {59, "spr_button_left",            touch_left},          // the button layout's arrows
    {60, "spr_button_up",              touch_up},
    {61, "spr_button_right",           touch_right},
    {62, "spr_button_down",            touch_down},
    {63, "spr_joybase",                touch_stick_base},    // the stick's base, two looks
    {64, "spr_joystick",               touch_stick_knob},    // the stick's knob, two looks
    {65, "spr_settings_mobile",        touch_settings},      // opens the layout editor
    {66, "spr_mobile_pad",             touch_keyboard},      // opens the device's keyboard
    {67, "spr_black_mobile",           touch_dimmer},        // the editor's dimmer
    {68, "spr_arrow_leftright_mobile", touch_row_arrows},    // the editor's minus and plus
    {69, "spr_button_scale",           label_button_scale},  // editor labels: English, Chinese
    {70, "spr_analog_scale",           label_analog_scale},
    {71, "spr_analog_type",            label_analog_type},
    {72, "spr_controls_opacity",       label_opacity},
    {73, "spr_controls_config",        label_config},
    {74, "spr_reset_config",           label_reset},
};
// clang-format on

// Two entries on one number, or under one name, would lose a sprite.
constexpr bool numbers_and_names_unique() {
    for (const Entry& a : entries)
        for (const Entry& b : entries)
            if (&a != &b && (a.index == b.index || a.name == b.name)) return false;
    return true;
}
static_assert(numbers_and_names_unique());

}  // namespace

std::span<const Entry> catalogue() {
    return entries;
}

}  // namespace sprites

void add_sprites(engine::Engine& engine) {
    for (const sprites::Entry& entry : sprites::catalogue())
        engine.sprites.set(entry.index, entry.make(std::string(entry.name)));
}

}  // namespace halvir
