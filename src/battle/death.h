// The death screen, in the death room: on black, the red heart stands where
// the soul died, cracks, bursts into falling shards, and a title fades in
// with one red, trembling line typed out below it; once the line is
// complete, the confirm key fades everything to black and the game
// restarts. System_Death (global.System_Death, made by the main object at
// the room's start) drives the other three kinds, which are hidden from
// the engine's own drawing: its step runs the shards' and titles' frames,
// its user handler 0, last in the main object's draw end, draws them all.
// Depends on the text box, input, sound and the restart. Does not decide
// when the soul dies: the soul's hurt check does.
#pragma once

#include <string_view>

#include "engine/instance.h"
#include "engine/types.h"

namespace halvir {

// Where the heart stands when the room is entered with no death before it
// (the map room's debug key): the centre of the view.
inline constexpr double death_default_x = 320, death_default_y = 240;

struct System_Death : engine::Instance {
    static constexpr std::string_view kind_name = "System_Death";
    void on_create() override;
    void on_step() override;
    void on_draw() override;  // black under everything of the room
    void on_user(int n) override;
};

// The heart: whole for 60 frames, cracked for 90, then it bursts.
struct soul_broken : engine::Instance {
    static constexpr std::string_view kind_name = "soul_broken";
    void on_create() override;
    void on_draw() override {}
    void on_alarm(int n) override;
    void on_user(int n) override;
};

// A shard: flies apart sideways, falls, and after 60 frames brings a title.
struct soul_hard : engine::Instance {
    static constexpr std::string_view kind_name = "soul_hard";
    double xspeed = 0, yspeed = 0;
    double timer = 0;
    void on_create() override;
    void on_draw() override {}
    void on_alarm(int n) override;
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;
};

// The title and its line; every shard makes one, and they run in step.
struct death_title : engine::Instance {
    static constexpr std::string_view kind_name = "death_title";
    engine::InstanceId text = engine::noone;  // the line's box, once made
    bool confirm = false;                     // the player has confirmed: fade out
    bool printed = false;                     // the box has been made
    double bg_alpha = 0;                      // the black cover over the whole screen
    void on_create() override;
    void on_draw() override {}
    void on_user(int n) override;
    engine::Var var(std::string_view name) override;
};

}  // namespace halvir
