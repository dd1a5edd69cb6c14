/*
 * Distorts the finished frame by drawing shifted copies of it back onto itself. Effect_Set fills
 * an effect's numbers and Effect_On or Effect_Off sets its switch in global.Effect; user handler 0
 * then runs the switched-on effects in a fixed order. Every effect reads global.surface_effect and
 * refreshes it when done, so each one works on the result of those before it. User handler 1
 * advances the clocks that the wave and the tiles depend on, and handler 2 steps the blur
 * amplitudes.
 */
#include "framework/System_Effect.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "framework/draw.h"
#include "framework/ease.h"
#include "framework/global.h"

namespace halvir {

namespace {

constexpr int frame_width = engine::view_width, frame_height = engine::view_height;

// A copy of the finished frame laid onto the frame, in room coordinates.
void draw_copy_part(double left, double top, double width, double height, double x, double y,
                    double alpha = 1) {
    // Reads the shared copy as it stands. A caller that wants its own earlier drawing included
    // must call surface_reset() first.
    engine::current().renderer.draw_surface_part(global.surface_effect, left, top, width, height, x,
                                                 y, engine::c_white, alpha);
}

// The switch of each effect kind 1 to 5.
constexpr std::array<bool EffectRecord::*, 5> effect_switches{
    &EffectRecord::Wave, &EffectRecord::Singe,   &EffectRecord::Dispersion,
    &EffectRecord::Blur, &EffectRecord::Mangled,
};

// Returns a null member pointer for a kind outside 1 to 5, so callers must test it before use.
// Kinds 0 and 6 have no switch of their own and are handled by Effect_On and Effect_Off.
bool EffectRecord::*effect_switch(int kind) {
    return kind >= 1 && kind <= 5 ? effect_switches[static_cast<std::size_t>(kind - 1)] : nullptr;
}

// What Effect_Set fills for a kind, in order.
std::vector<double*> effect_fields(System_Effect& e, int kind) {
    // The kind numbers must match the order of effect_switches, or Effect_Set would fill one
    // effect while Effect_On starts another. The pointers lead into the instance itself and hold
    // only as long as it does.
    switch (kind) {
        case 1:
            return {&e.wave_timer, &e.wave_amplitude, &e.wave_speed, &e.wave_space};
        case 2:
            return {&e.singe_amplitude, &e.singe_space};
        case 3:
            return {&e.rgb_offset[0][0], &e.rgb_offset[0][1], &e.rgb_offset[1][0],
                    &e.rgb_offset[1][1], &e.rgb_offset[2][0], &e.rgb_offset[2][1]};
        case 4:
            return {&e.blur_amplitude_x, &e.blur_amplitude_y, &e.blur_speed};
        case 5:
            return {&e.mangled_number[0],     &e.mangled_number[1],     &e.mangled_tiles_get[0],
                    &e.mangled_tiles_get[1],  &e.mangled_tiles_size[0], &e.mangled_tiles_size[1],
                    &e.mangled_tiles_draw[0], &e.mangled_tiles_draw[1]};
        default:
            return {};
    }
}

}  // namespace

void System_Effect::on_create() {
    global.Effect = EffectRecord{};
    global.awawa = false;
    // The battle set-up runs this twice; the first run's surfaces go.
    surface_release(surface_effect);
    surface_release(global.surface_effect);
    surface_ensure(surface_effect);
    surface_ensure(global.surface_effect);

    static_cast<EffectFields&>(*this) = EffectFields{};
}

// The shared copy outlives the room (the RGB split may still read it); the
// object's own copy goes with it.
void System_Effect::on_destroy() {
    surface_release(surface_effect);
}

void System_Effect::on_user(int n) {
    switch (n) {
        case 3:
            Effect_Copy();
            break;
        case 0:
            Effect_Draw();
            break;
        case 2:
            blur_amplitude_x = Anim_Step_old(blur_amplitude_x, blur_speed, 0, 0);
            blur_amplitude_y = Anim_Step_old(blur_amplitude_y, blur_speed, 0, 0);
            break;
        case 1:
            // Effect_Mangled rebuilds its tiles by this count, and wave_timer is the phase of the
            // wave. Both stand still in frames that do not run this handler.
            timer += 1;
            wave_timer += wave_speed;
            break;
        default:
            break;
    }
}

void System_Effect::Effect_Copy() {
    surface_ensure(surface_effect);
    engine::current().renderer.copy_frame(surface_effect);
}

void System_Effect::Effect_Draw() {
    engine::Renderer& renderer = engine::current().renderer;
    // Drawing the early copy into the shared one first would change
    // nothing: the refresh below overwrites all of it (both are the frame's
    // size), so that full-frame pass is left out.
    surface_reset();  // from here on global.surface_effect holds the frame

    // Null holds back all the effects without touching their switches, so they resume as they were
    // once it is cleared.
    if (!global.Effect.Null) {
        if (global.Effect.Dispersion) Effect_Dispersion();
        if (global.Effect.Blur) Effect_Blur();
        if (global.Effect.Mangled) Effect_Mangled();
        if (global.Effect.Wave) Effect_Wave();
        if (global.Effect.Singe) Effect_Singe();
    }
    renderer.reset_shader();
}

void System_Effect::Effect_Dispersion() {
    engine::Renderer& renderer = engine::current().renderer;
    constexpr std::array<engine::Color, 3> tints{0x0000FF, 0x00FF00, 0xFF0000};  // red, green, blue
    renderer.set_blend(engine::BlendMode::additive);
    // The shared copy is not refreshed inside the loop, so all three tints are taken from the same
    // frame and not from one another's output.
    for (std::size_t c = 0; c < tints.size(); ++c)
        renderer.draw_surface(global.surface_effect, rgb_offset[c][0], rgb_offset[c][1], 1, 1, 0,
                              tints[c]);
    // Normal blending must be back before the next effect, since the later passes set no blend
    // mode themselves and would add their copies to the frame.
    renderer.set_blend(engine::BlendMode::normal);
    surface_reset();
}

void System_Effect::Effect_Blur() {
    // Each pair of copies works on the frame as the ones before left it.
    const auto spread = [](double amplitude, double dx, double dy) {
        // With amplitude 4 the copies lie 1, 2, 3 and 4 pixels to each side with alpha 0.75, 0.5,
        // 0.25 and 0. An amplitude of 0 or less never enters the loop, so the division cannot meet
        // a zero. Each step costs two full-frame draws and two refreshes.
        for (double i = 0; i < amplitude; ++i) {
            const double alpha = (amplitude - i - 1) / amplitude;
            draw_copy_part(0, 0, frame_width, frame_height, (-i - 1) * dx, (-i - 1) * dy, alpha);
            surface_reset();
            draw_copy_part(0, 0, frame_width, frame_height, (i + 1) * dx, (i + 1) * dy, alpha);
            surface_reset();
        }
    };
    spread(blur_amplitude_x, 1, 0);
    // Runs on the frame the horizontal pass has already smeared, so the two directions combine.
    spread(blur_amplitude_y, 0, 1);
}

void System_Effect::Effect_Mangled() {
    // True at timer 0 and at every 60th tick after it. In between the list is kept, so new tile
    // values from Effect_Set show only at the next rebuild.
    if (std::fmod(timer, 60) == 0) {
        mangled_tiles.clear();
        // The count may be fractional and is in effect rounded up: 2.3 gives tiles for i = 0, 1
        // and 2.
        const double count = engine::current().random.range(mangled_number[0], mangled_number[1]);
        for (double i = 0; i < count; ++i)
            mangled_tiles.push_back({mangled_tiles_get[0], mangled_tiles_get[1],
                                     mangled_tiles_size[0], mangled_tiles_size[1],
                                     mangled_tiles_draw[0], mangled_tiles_draw[1]});
    }
    // A tile holds the source corner, the size and the target corner, in that order. The refresh
    // after each one lets the next tile pick up what this one drew.
    for (const auto& t : mangled_tiles) {
        draw_copy_part(t[0], t[1], t[2], t[3], t[4], t[5]);
        surface_reset();
    }
    surface_reset();
}

void System_Effect::Effect_Wave() {
    // Every pixel row moves sideways by its own sine value, in radians. With amplitude 5,
    // wave_timer 0 and wave_space 0.1, row 0 stays put and row 10 moves by 5 * sin(1), about 4.2
    // pixels. Where a row moves away from the edge, the frame beneath it stays visible.
    for (int row = 0; row < frame_height; ++row)
        draw_copy_part(0, row, frame_width, 1,
                       wave_amplitude * std::sin(wave_timer + row * wave_space), row);
    surface_reset();
}

void System_Effect::Effect_Singe() {
    // A band height of 0 would never cover the screen.
    if (!(singe_space > 0)) return;
    engine::Random& random = engine::current().random;
    // A height that does not divide the frame still covers it: at 50 the limit is 9.6, so ten
    // bands are drawn and the last starts at 450. The shifts are drawn afresh on every call, so
    // the bands jitter even while the timers stand still.
    for (double k = 0; k < frame_height / singe_space; ++k) {
        const double top = k * singe_space;
        draw_copy_part(0, top, frame_width, singe_space,
                       random.range(-singe_amplitude, singe_amplitude), top);
    }
    surface_reset();
}

engine::Var System_Effect::var(std::string_view name) {
    static const engine::FieldTable<System_Effect> fields{
        {"surface_effect", &System_Effect::surface_effect},
        {"timer", &System_Effect::timer},
        {"blur_amplitude_x", &System_Effect::blur_amplitude_x},
        {"blur_amplitude_y", &System_Effect::blur_amplitude_y},
        {"blur_speed", &System_Effect::blur_speed},
        {"wave_timer", &System_Effect::wave_timer},
        {"wave_amplitude", &System_Effect::wave_amplitude},
        {"wave_speed", &System_Effect::wave_speed},
        {"wave_space", &System_Effect::wave_space},
        {"singe_amplitude", &System_Effect::singe_amplitude},
        {"singe_space", &System_Effect::singe_space},
    };
    // The colour offsets and the tile settings are arrays and are not in the table; a lookup of
    // those names goes on to Instance::var.
    if (auto v = fields.find(*this, name)) return v;
    return Instance::var(name);
}

void Effect_Set(int kind, std::initializer_list<double> values) {
    engine::current().world.each<System_Effect>([&](System_Effect& e) {
        const std::vector<double*> fields = effect_fields(e, kind);
        auto value = values.begin();
        // Stops at the shorter of the two lists. Effect_Set(1, {0, 5}) sets wave_timer and
        // wave_amplitude and leaves the speed and spacing alone; surplus values are ignored, and
        // an unknown kind has no fields to fill. No switch is changed here.
        for (std::size_t i = 0; i < fields.size() && value != values.end(); ++i, ++value)
            *fields[i] = *value;
    });
}

void Effect_On(int kind) {
    // Lifts an earlier Effect_Off(0) whatever the kind, which also brings back effects switched on
    // before it: after Effect_On(1), Effect_Off(0) and Effect_On(2), both the wave and the bands
    // are drawn.
    global.Effect.Null = false;
    if (kind == 6) {
        global.Effect = EffectRecord{false, true, true, true, true, true};
    } else if (auto on = effect_switch(kind)) {
        global.Effect.*on = true;
    }
}

void Effect_Off(int kind) {
    global.Effect.Null = false;
    if (kind == 6) {
        global.Effect = EffectRecord{};
    } else if (kind == 0) {
        // Pauses everything but keeps the switches, unlike kind 6, which replaces the whole
        // record. A later Effect_Off of a single kind ends the pause too, because Null is cleared
        // on entry.
        global.Effect.Null = true;
    } else if (auto off = effect_switch(kind)) {
        global.Effect.*off = false;
    }
}

}  // namespace halvir
