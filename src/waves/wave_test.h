// wave_test: the endless stress wave. Every frame a spear, every tenth a
// falling box; wall riders and older cannons early on; from timer 60 the
// box turns toward 45 degrees while a fan of four spinning arms sheds
// growing bones; from 180 bones fall swaying from the top. Its clock is the
// battle's wave timer. It never ends its turn. Wave control creates it for
// a wave phase above 1, which the fight never reaches. Depends on the
// makers, the arena, the soul and the screen effects.
#pragma once

#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace halvir {

struct wave_test : engine::Instance {
    static constexpr std::string_view kind_name = "wave_test";

    // A falling bone and the x it sways about.
    struct Swaying {
        engine::InstanceId bone = engine::noone;
        double bone_x = 0;
    };
    // The bones the wave keeps working on. A bone that has died leaves its
    // list at the next update, so the lists hold only live bones.
    std::vector<engine::InstanceId> b1;  // the fan's arms
    std::vector<engine::InstanceId> b2;  // the bones the arms shed
    std::vector<Swaying> b3;             // the falling bones

    void on_user(int n) override;  // 1: the update
};

}  // namespace halvir
