// The two older waves that nothing in the battle starts: wave_a, a short
// enemy turn (an opening speech, about 700 frames of slams, bone walls and
// edge bones, a closing speech, then the menu with a new encounter text),
// and wave_awa, a test wave in which Space slams the soul. Both share
// wave_1's creation with no music, no camera and no overlays, and draw the
// turn's timer as a readout. Their clock is the battle's wave timer. Depend
// on the arena, the soul's modes, the enemy, the makers, the dialogs and
// wave control. The pattern itself is in wave_a_pattern.cpp.
#pragma once

#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "framework/global.h"
#include "framework/vector.h"
#include "waves/wave_template.h"

namespace halvir {

// What wave_a and wave_awa have in common: the creation, the readout and
// the utility methods.
struct wave_a_template : engine::Instance, WaveSpawners {
    double timer = 0;           // the wave timer, copied at the head of every update
    double frame = -1;          // pattern frame; -1 until the player confirms
    bool start = false;         // the opening speech is over
    bool self_control = false;  // the wave drives the main arena's target
    double endtime = 1000;
    double Arena_X = 320, Arena_Y = 320, Arena_Width = 155, Arena_Height = 130, Arena_Angle = 0;
    double index = 0;   // length offset of the bone pairs
    double timer2 = 0;  // travel time of the bone pairs in frames
    DialogPair dialog;  // the speech now open
    engine::InstanceId bone1 = engine::noone, bone2 = engine::noone;  // the last edge bones

    double fader_alpha = 0;
    double black_timer = -1;  // blackout countdown in draws; negative: none
    // Fields the shared creation sets that nothing here reads.
    double i = 0, bones = 0, alpha = 1, ada = 0, index2 = 0, value_1 = 3, shake_value = 0;
    double bc_a = 0, bc_o = 0, bc_l = 0, bc_r = 0, bc_x = 320, bc_y = 320;
    double angle_speed = 0, all_length = 0, number = 2;
    std::vector<engine::InstanceId> array_1, array_2, array_3;

    void on_create() override;
    void on_draw() override;  // the blackout countdown and the timer readout
    engine::Var var(std::string_view name) override;

    // Utility methods; nothing calls them.
    void Create_Black(double frames);
    void Create_White(double alpha, double frames);
    bool In_T(double at) const;
    bool In_T(double at, double to) const;
    bool T_S(double n) const;
    void AA_GB(const Vector3& start, const Vector4& aim, double shoot, double stay,
               const Vector2& scale, double colour = 0, double update_speed = 1);
    // A bone thorn at the aim's first point, turned toward its second, flying at `speed`.
    void AA_Thorn(const Vector4& aim, double speed, double colour, double update_speed, double type,
                  double back_value);
    engine::InstanceId Bone_Dir(const Vector4& pos, double speed, double colour, bool mask,
                                double lifetime, const Vector4& deltas = {});
    engine::InstanceId Bone_Dir_2(const Vector4& pos, double speed, double colour, bool mask,
                                  double lifetime, const Vector4& deltas = {});

  protected:
    // The five Arena_ fields into the main arena's target, or out of it.
    void Drive_Arena();
};

struct wave_a : wave_a_template {
    static constexpr std::string_view kind_name = "wave_a";
    void on_user(int n) override;  // 1: the update

  private:
    void opening();
    void closing();
};

struct wave_awa : wave_a_template {
    static constexpr std::string_view kind_name = "wave_awa";
    void on_user(int n) override;  // 1: Space slams the soul
};

// The speeches and the encounter text wave_a leaves, in the text markup.
std::string_view Wave_A_Opening();
std::string_view Wave_A_Closing();
inline constexpr std::string_view wave_a_encounter = "{font:font_ch2}言语是无效的。";

// The pattern's events for wave_a's current frame (wave_a_pattern.cpp).
void Wave_A_Pattern(wave_a& w);

}  // namespace halvir
