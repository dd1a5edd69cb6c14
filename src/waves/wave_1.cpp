/*
 * Runs the fight on two counters: timer selects the timeline's events, audio_timer says where the
 * music should be. Creation sets both to 0 and starts the music. From then on the step advances
 * audio_timer and corrects the music's drift, while user handler 1 advances timer in the preamble
 * and then runs the timeline. The timeline works through the wave's fields, with tweens reaching
 * them by name through var, and later preambles and draws pick up the values. A blackout pauses
 * the music but not audio_timer, so the draw that ends it seeks forward to that clock.
 */
#include "waves/wave_1.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/soul_modes.h"
#include "battle/wave_control.h"
#include "engine/engine.h"
#include "engine/numbers.h"
#include "framework/anim.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "framework/sound.h"
#include "waves/wave_1_timeline.h"
#include "waves/wave_template.h"

namespace halvir {

namespace {

constexpr int snd_blackout = 17;
constexpr double music_fps = 60;

// The stop, the play and the blackout's pause all take their sound from here, so they act on the
// same one.
int phase1() { return engine::current().sounds.find("phase1"); }

// The wave's two fields into the arena's target record, or, when the wave
// does not drive the arena, back out of it.
void drive(Vector3* target, double& x, double& y, bool wave_drives) {
    // Without a target record neither side changes, and the fields keep their last values.
    if (!target) return;
    if (wave_drives) {
        target->x = x;
        target->y = y;
    } else {
        x = target->x;
        y = target->y;
    }
}

}  // namespace

// The countdown also runs in the call that seeks, so a seek leaves 5, not 6. With a steady drift
// of 0.1 s the next five calls bring that to 0 and the sixth seeks again. A drift of 0.3 s or more
// ignores the count but still restarts it.
bool Music_Sync_Due(double position, double due, double& cooldown) {
    const double drift = std::fabs(position - due);
    const bool seek = drift >= 0.05 && (cooldown <= 0 || drift >= 0.3);
    if (seek) cooldown = 6;
    cooldown = std::max(0.0, cooldown - 1);
    return seek;
}

void wave_1::on_create() {
    // The creation runs twice in the battle's first frame: one play only.
    StopSound(phase1());
    audio = PlaySound(phase1(), 0, false);
    dim_alpha = 1;
    pan_x = 0;
    // Lasts only until the first preamble, which copies m and n over both pan values.
    pan_y = 240;
    m = n = 0;
    audio_timer = 0;
    _audio_sync_cd = 0;
    global.awawa = true;

    // Assigns only the WaveSpawners base part; the wave's own fields are untouched.
    static_cast<WaveSpawners&>(*this) = Add_Wave_Spawners();

    SetWave(2, 0);
    SetSoulMode(2, 0);
    SetArena(global.MainArena, 1, std::make_shared<Vector3>(130, 130, 100), 5);

    timer = 0;
    fader_alpha = 0;
    shake_value = 0;
    cd = cd1 = time = 0;
    bc_a = bc_o = bc_l = bc_r = 0;
    bc_x = bc_y = 320;
    angle_speed = 0;
    number = 2;
    array_1.clear();
    array_2.clear();
    array_3.clear();

    // The fields must be filled before the first preamble, which writes them into the arena's
    // targets while self_control is true.
    Copy_Main_Arena(Arena_X, Arena_Y, Arena_Width, Arena_Height, Arena_Angle);
    self_control = true;
    global.rgb_offset = {};
    black_timer = -1;
}

void wave_1::on_step() {
    engine::Mixer& mixer = engine::current().audio;
    audio_timer += 1;
    // A paused play (a blackout) is left alone; the blackout's end puts it
    // back on the clock.
    if (mixer.is_playing(audio)) {
        // Frames to seconds: audio_timer 90 is due at 1.5 s.
        const double due = audio_timer / music_fps;
        if (Music_Sync_Due(mixer.position(audio), due, _audio_sync_cd)) mixer.set_position(audio, due);
    } else {
        // The cooldown keeps running down through a pause, so a small drift can be mended soon
        // after the music returns.
        _audio_sync_cd = std::max(0.0, _audio_sync_cd - 1);
    }
}

void wave_1::preamble() {
    engine::Random& random = engine::current().random;
    for (auto& pair : global.rgb_offset) {
        for (double& v : pair) v = shake_value > 0 ? random.range(-shake_value, shake_value) : 0;
    }
    drive(Arena_Record(GetArena(global.MainArena, 1, 5)), Arena_Width, Arena_Height, self_control);
    drive(Arena_Record(GetArena(global.MainArena, 0, 5)), Arena_X, Arena_Y, self_control);
    if (self_control) {
        SetArena(global.MainArena, 2, Arena_Angle, 6);
    } else {
        Arena_Angle = Arena_Number(GetArena(global.MainArena, 2, 6), Arena_Angle);
    }
    // Must come before the timeline runs: creation leaves 0, so the first events see frame 1.
    timer += 1;
    pan_x = m;
    pan_y = n;
    // Tenths do not add up exactly in binary: a value within the game's
    // tolerance of 0 is 0, so the split stops for good.
    if (engine::fgt(shake_value, 0)) {
        // A strength of 3 fades over 30 preambles, 13 over 130. The offsets above use the value
        // from before this step, so the first split has full strength.
        shake_value -= 0.1;
        if (!engine::fgt(shake_value, 0)) shake_value = 0;
    } else {
        shake_value = 0;
    }
}

void wave_1::on_user(int which) {
    if (which != 1) return;
    preamble();
    wave_1_timeline(*this);
}

void wave_1::on_draw() {
    if (timer < 6077 || timer > 7020) return;
    const engine::Instance* soul = engine::current().world.find(global.battle_soul);
    if (!soul) return;
    engine::current().renderer.draw_circle(soul->x, soul->y, 30, engine::make_color(0, 128, 0), 1, true);
}

void wave_1::on_draw_gui() {
    engine::Engine& eng = engine::current();
    const int pixel = eng.sprites.find("pixel_2");
    const double cx = engine::view_width / 2.0, cy = engine::view_height / 2.0;
    eng.renderer.draw_sprite(pixel, 0, cx, cy, 999, 999, 0, engine::c_black, dim_alpha);
    // After Create_Black(30) the 30th pass reaches 0 and clears fader_alpha before the rectangle
    // below is drawn, so 29 passes show black. The next pass takes the count to -1, where it
    // rests.
    if (black_timer >= 0) {
        black_timer -= 1;
        if (black_timer == 0) {
            fader_alpha = 0;
            // Back to the wave's clock before it is heard again, so the frame
            // it paused on is not played first.
            eng.audio.set_position(audio, audio_timer / music_fps);
            eng.audio.resume_all();
            PlaySound(snd_blackout);
        }
    }
    eng.renderer.draw_sprite(pixel, 0, cx, cy, 999, 999, 0, engine::c_black, fader_alpha);
}

// frames must be a whole number of at least 1, because the blackout ends only when the count lands
// exactly on 0. The step goes on counting audio_timer meanwhile, so the music resumes further on,
// not where it paused.
void wave_1::Create_Black(double frames) {
    global.fader = Vector4(0, 0, 0, 1);
    fader_alpha = 1;
    black_timer = frames;
    engine::current().audio.pause(phase1());
    PlaySound(snd_blackout);
}

void wave_1::Create_White(double alpha, double frames) {
    global.fader = Vector4(1, 1, 1, alpha);
    fader_alpha = alpha;
    Anim(*this, "fader_alpha", 0, 1, Vector2{frames, 0});  // linear, to 0
}

bool wave_1::In_T(double at) const { return InTimer(timer, at, at); }
bool wave_1::In_T(double at, double to) const { return InTimer(timer, at, to); }
bool wave_1::T_S(double period) const { return TimerSpace(timer, period); }

void wave_1::AA_GB(const Vector3& start, const Vector4& aim, double shoot, double stay, const Vector2& scale,
                   double colour, double update_speed) {
    Wave_AA_GB(start, aim, shoot, stay, scale, colour, update_speed);
}

// aim packs two points: x, y go into the target, and its angle is the direction from there to z, w
// plus 90. A direction of 30 gives 120.
void wave_1::AA_Thorn(const Vector3& start, const Vector4& aim, double shoot, double shoot_speed) {
    auto target = std::make_shared<Vector3>(aim.x, aim.y, Direction(aim.x, aim.y, aim.z, aim.w) + 90);
    CreateThron(start, target, shoot, shoot_speed, 0, 1);
}

engine::InstanceId wave_1::Bone_Dir(const Vector4& pos, double speed, double colour, bool mask, double lifetime,
                                    const Vector4& deltas) {
    return Wave_Bone_Dir(pos, speed, colour, mask, lifetime, deltas, false);
}

// Differs from Bone_Dir only in the last flag it passes on.
engine::InstanceId wave_1::Bone_Dir_2(const Vector4& pos, double speed, double colour, bool mask,
                                      double lifetime, const Vector4& deltas) {
    return Wave_Bone_Dir(pos, speed, colour, mask, lifetime, deltas, true);
}

engine::Var wave_1::var(std::string_view name) {
    // Built once and shared, since it holds member pointers rather than values. A field that the
    // timeline tweens by name needs an entry here; names not listed go on to Instance::var.
    static const engine::FieldTable<wave_1> fields{
        {"timer", &wave_1::timer},
        {"audio_timer", &wave_1::audio_timer},
        {"_audio_sync_cd", &wave_1::_audio_sync_cd},
        {"__alpha", &wave_1::dim_alpha},
        {"fader_alpha", &wave_1::fader_alpha},
        {"black_timer", &wave_1::black_timer},
        {"m", &wave_1::m},
        {"n", &wave_1::n},
        {"__x", &wave_1::pan_x},
        {"__y", &wave_1::pan_y},
        {"shake_value", &wave_1::shake_value},
        {"self_control", &wave_1::self_control},
        {"Arena_X", &wave_1::Arena_X},
        {"Arena_Y", &wave_1::Arena_Y},
        {"Arena_Width", &wave_1::Arena_Width},
        {"Arena_Height", &wave_1::Arena_Height},
        {"Arena_Angle", &wave_1::Arena_Angle},
        {"cd", &wave_1::cd},
        {"cd1", &wave_1::cd1},
        {"time", &wave_1::time},
        {"time1", &wave_1::time1},
        {"x0", &wave_1::x0},
        {"y0", &wave_1::y0},
        {"x1", &wave_1::x1},
        {"y1", &wave_1::y1},
        {"x2", &wave_1::x2},
        {"y2", &wave_1::y2},
        {"bc_a", &wave_1::bc_a},
        {"bc_o", &wave_1::bc_o},
        {"bc_l", &wave_1::bc_l},
        {"bc_r", &wave_1::bc_r},
        {"bc_x", &wave_1::bc_x},
        {"bc_y", &wave_1::bc_y},
        {"angle_speed", &wave_1::angle_speed},
        {"number", &wave_1::number},
    };
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

}  // namespace halvir
