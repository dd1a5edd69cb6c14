// wave_a and wave_awa: the shared creation (wave_1's without music, camera
// or overlays, the box 155 x 130), the readout, the utility methods,
// wave_a's update around its pattern and speeches, and wave_awa's Space
// slams.
#include "waves/wave_a.h"

#include <cmath>
#include <memory>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "battle/number_text.h"
#include "battle/player.h"
#include "battle/soul_modes.h"
#include "battle/wave_control.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/sinks.h"
#include "framework/anim.h"
#include "framework/dialog.h"
#include "framework/helpers.h"
#include "framework/input.h"
#include "framework/overlays.h"
#include "framework/sound.h"
#include "framework/text_box.h"
#include "framework/tween.h"
#include "waves/wave_template.h"

namespace halvir {

namespace {

// Indices handed straight to PlaySound, unlike the sounds looked up by name elsewhere.
constexpr int snd_blackout = 17, snd_wave_loop = 27;
const Vector2 speech_at{410, 130}, speech_offset{20, -30};

// Every page opens in the bubble's font and the enemy's voice.
constexpr std::string_view opening_text =
    "{font:font_vorn}{voice:v_vorn}"
    "{head:1}又来一个。{wait:30}@n走到这里的人，@n没有一个回得去。"
    "{page:new}"
    "{head:20}回头吧。{wait:30}@n趁我还愿意@n放你离开。";
constexpr std::string_view closing_text =
    "{font:font_vorn}{voice:v_vorn}"
    "{head:19}{body:1}……还站着。{wait:30}{head:9}@n看来说什么都没用。{wait:30}@n那就别说了。";

// Whether the speech's text has been read to its end. A box that is gone
// (closed, or destroyed by anything else) counts as read, so the wave can
// never be left waiting on it.
bool speech_read(const DialogPair& dialog) {
    // The id is looked up on each call and the pointer is not kept, since the box may be destroyed
    // between updates.
    const Text* box = engine::current().world.find_as<Text>(dialog.text);
    return !box || box->final;
}

}  // namespace

std::string_view Wave_A_Opening() {
    return opening_text;
}
std::string_view Wave_A_Closing() {
    return closing_text;
}

void wave_a_template::on_create() {
    // Assigns only the WaveSpawners base part; the wave's own fields are set below.
    static_cast<WaveSpawners&>(*this) = Add_Wave_Spawners();

    SetWave(2, 0);
    SetSoulMode(2, 0);
    SetArena(global.MainArena, 1, std::make_shared<Vector3>(155, 130, 100), 5);

    timer = 0;
    // on_user adds 1 before it runs the pattern, so the first pattern frame is 0.
    frame = -1;
    start = false;
    fader_alpha = 0;
    timer2 = 0;
    value_1 = 3;
    array_1.clear();
    array_2.clear();
    array_3.clear();
    // Comes after SetArena, so the wave's copy is taken once the new box has been requested.
    Copy_Main_Arena(Arena_X, Arena_Y, Arena_Width, Arena_Height, Arena_Angle);
    self_control = false;
    endtime = 1000;
    // This is global state and would otherwise carry over from an earlier wave.
    global.rgb_offset = {};
    // Below zero means no blackout is running, and on_draw leaves the fader and the sound alone.
    black_timer = -1;
}

// Syncs the box in one direction per update. Without self_control the fields follow the arena, so
// when a pattern turns it on, the wave takes over from the current values instead of making the
// box jump. With it on, the fields are written to the arena.
void wave_a_template::Drive_Arena() {
    Vector3* size = Arena_Record(GetArena(global.MainArena, 1, 5));
    Vector3* at = Arena_Record(GetArena(global.MainArena, 0, 5));
    if (self_control) {
        // The comma joins both assignments into one statement, so the null check covers the pair.
        // The records are written in place, with no SetArena call for size or position.
        if (size) size->x = Arena_Width, size->y = Arena_Height;
        if (at) at->x = Arena_X, at->y = Arena_Y;
        SetArena(global.MainArena, 2, Arena_Angle, 6);
        return;
    }
    // "From the arena" is its target, as the wave writes it.
    if (size) Arena_Width = size->x, Arena_Height = size->y;
    if (at) Arena_X = at->x, Arena_Y = at->y;
    Arena_Angle = Arena_Number(GetArena(global.MainArena, 2, 6), Arena_Angle);
}

void wave_a_template::on_draw() {
    engine::Engine& eng = engine::current();
    // The blackout is counted in draws. Create_Black(10) ends on the tenth draw, when the count
    // reaches 0; the next draw takes it to -1, where it rests.
    if (black_timer >= 0) {
        black_timer -= 1;
        if (black_timer == 0) {
            fader_alpha = 0;
            // Resumes whatever is paused, not just the track that Create_Black stopped.
            eng.audio.resume_all();
            PlaySound(snd_blackout);
        }
    }
    engine::TextStyle style;
    // Takes over the alignment currently set for text, so the readout shifts with it.
    style.halign = eng.text.halign;
    style.valign = eng.text.valign;
    eng.text.draw(eng.renderer, eng.fonts.find("normal"), 440, 80, Number_Text(timer), style);
}

// Only starts the blackout; on_draw ends it. The end is an exact comparison with 0, so frames must
// be a whole number of at least 1. The colour is global, while the strength is the wave's own
// fader_alpha.
void wave_a_template::Create_Black(double frames) {
    global.fader = Vector4(0, 0, 0, 1);
    fader_alpha = 1;
    black_timer = frames;
    engine::current().audio.pause(engine::current().sounds.find("WC_Vorn"));
    PlaySound(snd_blackout);
}

// Needs no countdown: the tween itself brings fader_alpha from alpha to 0. It finds the field by
// name, through var().
void wave_a_template::Create_White(double alpha, double frames) {
    global.fader = Vector4(1, 1, 1, alpha);
    fader_alpha = alpha;
    Anim(*this, "fader_alpha", 0, 1, Vector2{frames, 0});
}

// Tests frame, the count of pattern updates, and not timer, which also runs during the opening
// speech.
bool wave_a_template::In_T(double at) const {
    return InTimer(frame, at, at);
}
bool wave_a_template::In_T(double at, double to) const {
    return InTimer(frame, at, to);
}
// Tests timer, unlike In_T. On the update of the opening's confirm, frame is 0 while timer still
// holds its value from before the restart.
bool wave_a_template::T_S(double period) const {
    return TimerSpace(timer, period);
}

void wave_a_template::AA_GB(const Vector3& start, const Vector4& aim, double shoot, double stay,
                            const Vector2& scale, double colour, double update_speed) {
    Wave_AA_GB(start, aim, shoot, stay, scale, colour, update_speed);
}

// aim packs the thorn's position in x, y and the point it faces in z, w. As with cannons, 90 is
// added, so a direction of 0 becomes 90.
void wave_a_template::AA_Thorn(const Vector4& aim, double speed, double colour, double update_speed,
                               double type, double back_value) {
    const double angle = Direction(aim.x, aim.y, aim.z, aim.w) + 90;
    MakeBoneThorn(Vector4(aim.x, aim.y, angle, speed), colour, update_speed, type, back_value);
}

engine::InstanceId wave_a_template::Bone_Dir(const Vector4& pos, double speed, double colour,
                                             bool mask, double lifetime, const Vector4& deltas) {
    return Wave_Bone_Dir(pos, speed, colour, mask, lifetime, deltas, false);
}

// Differs from Bone_Dir only in the last flag passed to Wave_Bone_Dir.
engine::InstanceId wave_a_template::Bone_Dir_2(const Vector4& pos, double speed, double colour,
                                               bool mask, double lifetime, const Vector4& deltas) {
    return Wave_Bone_Dir(pos, speed, colour, mask, lifetime, deltas, true);
}

// Maps names to fields for code that reaches them by string, such as the fader_alpha tween in
// Create_White. A renamed field needs its string kept in step with those callers.
engine::Var wave_a_template::var(std::string_view name) {
    static const engine::FieldTable<wave_a_template> fields{
        {"timer", &wave_a_template::timer},
        {"frame", &wave_a_template::frame},
        {"start", &wave_a_template::start},
        {"self_control", &wave_a_template::self_control},
        {"endtime", &wave_a_template::endtime},
        {"Arena_X", &wave_a_template::Arena_X},
        {"Arena_Y", &wave_a_template::Arena_Y},
        {"Arena_Width", &wave_a_template::Arena_Width},
        {"Arena_Height", &wave_a_template::Arena_Height},
        {"Arena_Angle", &wave_a_template::Arena_Angle},
        {"index", &wave_a_template::index},
        {"timer2", &wave_a_template::timer2},
        {"fader_alpha", &wave_a_template::fader_alpha},
        {"black_timer", &wave_a_template::black_timer},
    };
    // The wave's own names win; anything else falls through to the base instance.
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

// ---- wave_a ----

void wave_a::opening() {
    // Runs on each update until start is set, so its steps are picked by exact timer values and
    // each happens once.
    engine::World& world = engine::current().world;
    if (timer == 0) {
        auto& cover = world.create<fader>(320, 240, global.Layer.Top);
        cover._alpha1 = 1;
        // The target is the kind, so the fade applies to any live fader, not just this cover. It
        // lasts 60 frames and is over before the speech opens at 80.
        Anim_Create(engine::Ref::kind(engine::kind_of<fader>()), "_alpha1", 0, 0, 1, -1, 60);
        SetArena(global.MainArena, 1, std::make_shared<Vector3>(155, 130, 100), 5);
    }
    if (timer == 80) dialog = Create_Dialog(speech_at, opening_text, speech_offset);
    // speech_read also returns true when there is no box. The test on timer therefore keeps a
    // confirm pressed before the speech from starting the fight.
    if (timer > 80 && speech_read(dialog) && Input_Confirm_Pressed()) {
        // Restarts the wave's clock, but the timer field keeps the old value until the next
        // on_user reads it.
        SetWave(2, -1);
        start = true;
        engine::debug_log("114514");
    }
}

void wave_a::closing() {
    if (timer == 800) dialog = Create_Dialog(speech_at, closing_text, speech_offset);
    // Up to and including frame 800 nothing can end the turn. After that it takes a finished text
    // and a fresh confirm press on the same update.
    if (timer <= 800 || !speech_read(dialog) || !Input_Confirm_Pressed()) return;
    PlaySound(snd_wave_loop, 1000, true);
    // The next encounter is set before EndWave, while this wave is still the current one.
    SetEncounter(0, std::string(wave_a_encounter));
    EndWave();
    // There may be no enemy left, so the reset is conditional. The closing text carries head and
    // body tags, and both indices go back to 0 here.
    if (auto* enemy =
            static_cast<enemy_0*>(engine::current().world.first(engine::kind_of<enemy_0>()))) {
        enemy->head_index = 0;
        enemy->body_index = 0;
    }
}

void wave_a::on_user(int which) {
    if (which != 1) return;
    // Read first, because the speeches, T_S and the readout all use this copy.
    timer = GetWave().Timer;
    // Runs before the pattern, so under self_control a box change made by the pattern reaches the
    // arena on the next update.
    Drive_Arena();
    if (!start) {
        opening();
        // The confirm's own update runs the first pattern frame, but not
        // the closing speech: its timer is the one from before the restart,
        // and would open it, or end the turn, at once.
        if (!start) return;
        frame += 1;
        Wave_A_Pattern(*this);
        return;
    }
    frame += 1;
    Wave_A_Pattern(*this);
    closing();
}

// ---- wave_awa ----

void wave_awa::on_user(int which) {
    if (which != 1) return;
    // Comes before the key test, so the readout keeps counting on updates without a press.
    timer = GetWave().Timer;
    // Reacts to the press only, so holding Space gives one slam.
    if (!Input_GetKey_Pressed_VK(engine::vk::space)) return;
    // One of the four sides, drawn anew for each press; the same side can come up twice in a row.
    const double dir = engine::current().random.choose({0.0, 90.0, 180.0, 270.0});
    Slam(dir, 20);
}

}  // namespace halvir
