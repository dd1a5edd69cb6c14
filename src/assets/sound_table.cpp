// The game's sounds as notes for our synthesiser, grouped by what they are
// for. Numbered sounds keep the numbers the game plays them by; the rest are
// found by name. Pitches are in Hz, times in seconds. Sounds that the game
// starts many times a frame (the shield ding, bone pierces) are kept short
// and decay fast so that their overlapping plays do not pile up into noise.
#include "assets/sound_table.h"

namespace halvir {

namespace {

using synth::Envelope;
using synth::Note;
using enum synth::Wave;

// A short blip: instant on, quick off.
constexpr Envelope blip{.attack = 0.001, .release = 0.015};
// Held at full level, then faded over `release`.
constexpr Envelope gate(double release, double attack = 0.001) {
    // Decay and sustain are left to Envelope's defaults. The release comes on top of the note's
    // hold: hold = 0.08 with gate(0.1) sounds for 0.18 s. Mind the order of the arguments, release
    // before attack: gate(0.05, 0.1) swells in over 0.1 s and fades in 0.05 s.
    return {.attack = attack, .release = release};
}
// Struck: falls from full to silence over `decay`.
constexpr Envelope pluck(double decay, double release = 0.01) {
    // With sustain at 0, holding a note beyond its decay adds only silence, so the notes in this
    // file that use pluck set hold to the same figure as decay, as in hold = 0.06 with
    // pluck(0.06). Change one and the other should follow.
    return {.attack = 0.001, .decay = decay, .sustain = 0, .release = release};
}

// One note per line reads as a score.
// clang-format off

// The heart bursting: five splinters, each a crack of noise and a falling shard.
std::vector<Note> burst_notes() {
    std::vector<Note> notes;
    // The gaps widen by 0.01 s each time, 0.03, 0.04, 0.05 and 0.06, so the splinters come quickly
    // at first and then spread out. The loop below counts to 5 by hand and must match the length
    // of this list.
    const double starts[] = {0, 0.03, 0.07, 0.12, 0.18};
    for (int k = 0; k < 5; ++k) {
        // The fade runs 1, 0.85, 0.7, 0.55, 0.4. It stays above zero up to k = 6; an eighth
        // splinter would get -0.05, a negative volume.
        const double t = starts[k], fade = 1 - 0.15 * k;
        notes.push_back({.wave = noise, .start = t, .hold = 0.06, .freq = 20000, .volume = fade,
            .env = pluck(0.06), .lowpass = 8000});
        // Each shard starts lower than the one before, from 2000 Hz down to 1000 Hz at k = 4, and
        // all fall to 400 Hz. A shard lasts 0.08 + 0.1 = 0.18 s, so the first has just died away
        // when the last begins. The factor is 250.0 because braces refuse to narrow a non-constant
        // int to a double.
        notes.push_back({.wave = square, .start = t, .hold = 0.08, .freq = 2000 - 250.0 * k,
            .freq_end = 400, .volume = 0.4 * fade, .env = gate(0.1), .duty = 0.125});
    }
    // Pushed once, outside the loop: a single low fall under all five splinters. Its 0.3 s hold
    // and 0.5 s fade make 0.8 s, while the last shard is over at 0.36 s, so this note decides how
    // long the sound rings.
    notes.push_back({.wave = triangle, .hold = 0.3, .freq = 100, .freq_end = 40, .env = gate(0.5)});
    return notes;
}

// A rattle of bones: noise ticks and dry clicks five times in quick order.
std::vector<Note> rattle_notes() {
    std::vector<Note> notes;
    for (int k = 0; k < 5; ++k) {
        // A noise tick holds for 0.03 s and fades in 0.01 s, which leaves 0.01 s of quiet before
        // the next one. Longer notes or a smaller step would close that gap and blur the rattle
        // into one noise. The fade goes from 1 down to 0.52.
        const double t = 0.05 * k, fade = 1 - 0.12 * k;
        notes.push_back({.wave = noise, .start = t, .hold = 0.03, .freq = 6000, .volume = fade,
            .env = pluck(0.03), .lowpass = 4000});
        // The clicks climb by 30 Hz a time, from 250 to 370 Hz, while they get quieter, so the
        // five are not one sound repeated.
        notes.push_back({.wave = square, .start = t, .hold = 0.012, .freq = 250 + 30.0 * k,
            .volume = 0.35 * fade, .env = pluck(0.012), .duty = 0.25});
    }
    return notes;
}

// The title: a rising C major arpeggio that rings on, over a low C.
std::vector<Note> title_notes() {
    std::vector<Note> notes;
    // C5, E5, G5 and C6, in the order the loop starts them.
    const double pitches[] = {523.25, 659.26, 783.99, 1046.5};
    constexpr Envelope ring{.attack = 0.005, .decay = 0.3, .sustain = 0.5, .release = 0.5};
    for (int k = 0; k < 4; ++k) {
        const double t = 0.08 * k;
        // The hold shrinks by as much as the start moves, 0.9, 0.82, 0.74 and 0.66 s, so all four
        // are let go together at 0.9 s and fade as one chord over ring's 0.5 s. A start at or past
        // 0.9 s would leave no hold.
        notes.push_back({.wave = triangle, .start = t, .hold = 0.9 - t, .freq = pitches[k],
            .env = ring});
        // The same note again as a quiet square. It has to keep the start, hold and envelope of
        // the triangle, or the two layers would part into separate notes.
        notes.push_back({.wave = square, .start = t, .hold = 0.9 - t, .freq = pitches[k],
            .volume = 0.2, .env = ring, .duty = 0.25});
    }
    // This C3 comes in with the top note at 0.24 s, and 0.24 + 0.66 = 0.9 s ends its hold with the
    // others. Its release equals ring's 0.5 s, so the whole title falls silent at 1.4 s.
    notes.push_back({.wave = triangle, .start = 0.24, .hold = 0.66, .freq = 130.81,
        .env = gate(0.5, 0.005)});
    return notes;
}

// Four seconds that repeat: a steady low drone (whole cycles in the loop, so
// it joins cleanly), a bass pulse each second, a sparse bell line and ticks.
std::vector<Note> wave_loop_notes() {
    // No attack and no release, because the drone has to carry on across the seam: a fade at
    // either end would be heard as a dip each time the loop comes round.
    constexpr Envelope steady{.attack = 0, .release = 0};
    constexpr Envelope pulse{.attack = 0.005, .decay = 0.3, .sustain = 0.4, .release = 0.3};
    // Over the full 4 s the drones make 440 cycles at 110 Hz and 660 at 165 Hz. A retuned drone
    // needs freq times 4 to be whole as well: 110.1 Hz would stop after 440.4 cycles and click at
    // the seam.
    std::vector<Note> notes{
        {.wave = triangle, .hold = 4, .freq = 110, .volume = 0.4, .env = steady},
        {.wave = sine, .hold = 4, .freq = 165, .volume = 0.2, .env = steady},
    };
    // A1, A1, F1 and G1, one for each second. These need no whole number of cycles, since they
    // fade out before the loop ends: the last starts at 3 s and is silent at 3.8 s.
    const double bass[] = {55, 55, 43.65, 49};
    const double bells[] = {880, 659.26, 698.46, 783.99};
    for (int k = 0; k < 4; ++k) {
        // double(k) is needed, as braces refuse to narrow a non-constant int. Hold and release
        // come to 0.8 s, so one pulse is gone before the next begins.
        notes.push_back({.wave = square, .start = double(k), .hold = 0.5, .freq = bass[k],
            .volume = 0.5, .env = pulse, .duty = 0.25, .lowpass = 800});
        // The bells sit halfway between the bass pulses, at 0.5, 1.5, 2.5 and 3.5 s. The last is
        // over by 3.9 s, so it too stays clear of the seam.
        notes.push_back({.wave = sine, .start = k + 0.5, .hold = 0.3, .freq = bells[k],
            .volume = 0.35, .env = pluck(0.3, 0.1)});
    }
    // The ticks fall on the bass notes (even k) and the bells (odd k) in turn. A change of loop
    // length has to reach this count, the four steps above, the drones' hold and the 4 in the
    // table's snd_wave_loop entry.
    for (int k = 0; k < 8; ++k)
        notes.push_back({.wave = noise, .start = 0.5 * k, .hold = 0.01, .freq = 20000,
            .volume = 0.12, .env = pluck(0.01)});
    return notes;
}

// The number after the name is -1 where a sound is found by name alone, while 0 is a real number.
// Rows are grouped by use and not sorted, so a row's place says nothing about its number, and no
// number other than -1 appears twice.
std::vector<SoundEntry> make_table() {
    using enum SoundRole;
    constexpr Envelope chime{.attack = 0.002, .decay = 0.1, .sustain = 0.6, .release = 0.2};
    // Designated initialisers must follow the order in which Note declares its members, so .env
    // goes after .volume and before .duty. What follows the notes is positional: snd_blade_beep
    // has to write false, 0 and 1 to reach its 5. arp_count states how many steps arp lists, so
    // both change together. In snd_coin_mobile the second note starts at 0.05 s while the first,
    // held 0.05 s with blip's 0.015 s release, is still fading, which leaves no gap between them.
    return {
        // ---- menus and the touch-layout editor ----
        {"snd_menu_move", 24, interface, {
            {.wave = square, .hold = 0.035, .freq = 1046.5, .env = blip, .duty = 0.125},
            {.wave = triangle, .hold = 0.035, .freq = 523.25, .volume = 0.5, .env = blip}}},
        {"snd_menu_select", 15, interface, {
            {.wave = square, .hold = 0.04, .freq = 783.99, .env = blip, .duty = 0.25},
            {.wave = square, .start = 0.045, .hold = 0.07, .freq = 1174.7,
                .env = {.attack = 0.001, .decay = 0.05, .sustain = 0.4, .release = 0.05},
                .duty = 0.25}}},
        // The game plays the blade bar's beep at five times the usual gain.
        {"snd_blade_beep", 25, interface, {
            {.wave = square, .hold = 0.06, .freq = 1568, .env = gate(0.01)},
            {.wave = sine, .hold = 0.06, .freq = 3136, .volume = 0.3, .env = gate(0.01)}},
         false, 0, 1, 5},
        {"snd_menu_confirm_mobile", -1, interface, {
            {.wave = triangle, .hold = 0.03, .freq = 1174.7, .env = blip},
            {.wave = triangle, .start = 0.035, .hold = 0.06, .freq = 1760,
                .env = pluck(0.06, 0.03)},
            {.wave = square, .start = 0.035, .hold = 0.06, .freq = 1760, .volume = 0.3,
                .env = pluck(0.06), .duty = 0.125}}},
        {"snd_hurt_mobile", -1, interface, {
            {.wave = square, .hold = 0.12, .freq = 110, .env = gate(0.03, 0.002)},
            {.wave = saw, .hold = 0.12, .freq = 117, .volume = 0.6, .env = gate(0.03, 0.002),
                .lowpass = 1500}}},
        {"snd_equip_mobile", -1, interface, {
            {.wave = square, .hold = 0.05, .freq = 660, .freq_end = 440, .env = blip,
                .duty = 0.25}}},
        {"snd_coin_mobile", -1, interface, {
            {.wave = square, .hold = 0.05, .freq = 987.77, .env = blip},
            {.wave = square, .start = 0.05, .hold = 0.15, .freq = 1318.5,
                .env = pluck(0.15, 0.02)}}},
        {"snd_save_sup", -1, interface, {
            {.wave = triangle, .hold = 0.3, .freq = 659.26, .env = chime, .arp = {0, 7, 12},
                .arp_count = 3, .arp_step = 0.07},
            {.wave = square, .hold = 0.3, .freq = 1318.5, .volume = 0.25, .env = chime,
                .duty = 0.125, .arp = {0, 7, 12}, .arp_count = 3, .arp_step = 0.07}}},
        {"snd_mercyadd_mobile", -1, interface, {
            {.wave = sine, .hold = 0.2, .freq = 1568, .env = {.attack = 0.002, .decay = 0.05,
                .sustain = 0.7, .release = 0.1}, .arp = {0, 4, 7, 12, 16}, .arp_count = 5,
                .arp_step = 0.035},
            {.wave = noise, .hold = 0.05, .freq = 20000, .volume = 0.15, .env = pluck(0.05)}}},
        {"snd_noise_mobile", -1, interface, {
            {.wave = noise, .hold = 0.03, .freq = 9000, .env = gate(0.02)}}},
        {"snd_item_equip_mobile", -1, interface, {
            {.wave = square, .hold = 0.04, .freq = 330, .freq_end = 220, .env = blip, .duty = 0.25},
            {.wave = noise, .hold = 0.03, .freq = 3000, .volume = 0.5, .env = pluck(0.03)},
            {.wave = triangle, .hold = 0.08, .freq = 165, .env = pluck(0.08, 0.02)}}},
        {"snd_spearappear_mobile", -1, interface, {
            {.wave = noise, .hold = 0.2, .freq = 2000, .freq_end = 16000, .volume = 0.6,
                .env = gate(0.05, 0.1), .lowpass = 6000},
            {.wave = sine, .hold = 0.2, .freq = 400, .freq_end = 1200, .env = gate(0.05, 0.1)}}},
        {"snd_egg_mobile", -1, interface, {
            {.wave = sine, .hold = 0.04, .freq = 300, .freq_end = 900, .env = gate(0.03)},
            {.wave = square, .start = 0.01, .hold = 0.03, .freq = 600, .volume = 0.3,
                .env = pluck(0.03)}}},

        // ---- text voices: one blip per typewriter tick, so each is short ----
        {"snd_text", 10, voice, {
            {.wave = square, .hold = 0.03, .freq = 700, .env = blip}}},
        {"snd_dialog", -1, voice, {
            {.wave = triangle, .hold = 0.04, .freq = 330, .env = blip},
            {.wave = square, .hold = 0.04, .freq = 330, .volume = 0.35, .env = blip,
                .duty = 0.25}}},
        {"v_vorn", -1, voice, {
            {.wave = saw, .hold = 0.05, .freq = 220, .freq_end = 180, .env = blip, .lowpass = 1800},
            {.wave = square, .hold = 0.05, .freq = 110, .volume = 0.4, .env = blip}}},
        {"snd_vorn", -1, voice, {
            {.wave = square, .hold = 0.04, .freq = 392, .env = blip, .duty = 0.125},
            {.wave = triangle, .hold = 0.04, .freq = 196, .volume = 0.6, .env = blip}}},

        // ---- bullets, shots, chimes ----
        {"snd_pierce", -1, effect, {
            {.wave = square, .hold = 0.03, .freq = 900, .freq_end = 1800, .env = gate(0.03),
                .duty = 0.25},
            {.wave = noise, .hold = 0.02, .freq = 16000, .volume = 0.5, .env = pluck(0.02)}},
         false, 0, 0.6},
        {"snd_chick", -1, effect, {
            {.wave = square, .hold = 0.03, .freq = 1400, .freq_end = 2600, .env = gate(0.02),
                .duty = 0.125}},
         false, 0, 0.8},
        {"snd_shakerbreaker", -1, effect, rattle_notes()},
        {"snd_ding", -1, effect, {
            {.wave = sine, .hold = 0.12, .freq = 1760, .env = pluck(0.12)},
            {.wave = sine, .hold = 0.08, .freq = 2637, .volume = 0.5, .env = pluck(0.08)},
            {.wave = square, .hold = 0.05, .freq = 3520, .volume = 0.15, .env = pluck(0.05),
                .duty = 0.125}},
         false, 0, 0.7},
        {"snd_heartshot", -1, effect, {
            {.wave = square, .hold = 0.06, .freq = 1800, .freq_end = 300, .env = gate(0.02)}}},
        {"snd_soulgun", -1, effect, {
            {.wave = saw, .hold = 0.05, .freq = 1200, .freq_end = 400, .env = blip,
                .lowpass = 5000},
            {.wave = noise, .hold = 0.02, .freq = 12000, .volume = 0.4, .env = pluck(0.02)}}},
        {"snd_slice", -1, effect, {
            {.wave = noise, .hold = 0.08, .freq = 10000, .freq_end = 20000,
                .env = gate(0.12, 0.03), .lowpass = 6000},
            {.wave = triangle, .hold = 0.1, .freq = 1500, .freq_end = 500, .volume = 0.4,
                .env = gate(0.1, 0.02)}}},
        {"snd_warn", -1, effect, {
            {.wave = square, .hold = 0.24, .freq = 880, .env = gate(0.02, 0.002), .arp = {0, -5},
                .arp_count = 2, .arp_step = 0.06}}},
        {"snd_thorn_launch", 0, effect, {
            {.wave = noise, .hold = 0.12, .freq = 6000, .freq_end = 18000,
                .env = gate(0.06, 0.01), .lowpass = 5000},
            {.wave = square, .hold = 0.08, .freq = 600, .freq_end = 1500, .volume = 0.4,
                .env = gate(0.04, 0.002), .duty = 0.25}}},
        {"snd_cannon_charge", 19, effect, {
            {.wave = saw, .hold = 0.5, .freq = 180, .freq_end = 900, .env = gate(0.08, 0.05),
                .vibrato = 0.3, .vibrato_rate = 30, .lowpass = 3000},
            {.wave = square, .hold = 0.5, .freq = 360, .freq_end = 1800, .volume = 0.3,
                .env = gate(0.08, 0.05), .duty = 0.125}}},
        {"snd_afterimage", 26, effect, {
            {.wave = triangle, .hold = 0.15, .freq = 1200, .freq_end = 2400,
                .env = gate(0.15, 0.01), .vibrato = 0.2, .vibrato_rate = 12},
            {.wave = sine, .hold = 0.15, .freq = 2400, .freq_end = 4800, .volume = 0.3,
                .env = gate(0.12, 0.01)}}},
        {"snd_thorn_arrive", 32, effect, {
            {.wave = square, .hold = 0.08, .freq = 1800, .freq_end = 3200, .env = gate(0.04),
                .duty = 0.125},
            {.wave = sine, .start = 0.02, .hold = 0.2, .freq = 2600, .volume = 0.6,
                .env = pluck(0.2, 0.02)},
            {.wave = noise, .hold = 0.03, .freq = 20000, .volume = 0.3, .env = pluck(0.03)}}},
        {"snd_heal", 18, effect, {
            {.wave = triangle, .hold = 0.32, .freq = 523.25, .env = gate(0.15, 0.002),
                .arp = {0, 4, 7, 12}, .arp_count = 4, .arp_step = 0.04},
            {.wave = square, .hold = 0.32, .freq = 1046.5, .volume = 0.25,
                .env = gate(0.15, 0.002), .duty = 0.125, .arp = {0, 4, 7, 12}, .arp_count = 4,
                .arp_step = 0.04}}},
        {"snd_flee", 11, effect, {
            {.wave = square, .hold = 0.3, .freq = 300, .freq_end = 1400, .slide = 0.25,
                .env = gate(0.15, 0.005), .duty = 0.25, .arp = {0, 7}, .arp_count = 2,
                .arp_step = 0.03},
            {.wave = noise, .hold = 0.3, .freq = 3000, .freq_end = 18000, .volume = 0.4,
                .env = gate(0.15, 0.05), .lowpass = 6000}}},
        {"snd_attack_slash", 13, effect, {
            {.wave = noise, .hold = 0.1, .freq = 16000, .env = gate(0.2, 0.05), .lowpass = 2500},
            {.wave = saw, .hold = 0.2, .freq = 900, .freq_end = 300, .volume = 0.3,
                .env = gate(0.1, 0.03), .lowpass = 3000}}},

        // ---- hits, slams, blasts, the heart breaking ----
        {"snd_slam", 7, impact, {
            {.wave = triangle, .hold = 0.15, .freq = 120, .freq_end = 40, .env = gate(0.2)},
            {.wave = noise, .hold = 0.08, .freq = 3000, .volume = 0.7, .env = pluck(0.08),
                .lowpass = 800},
            {.wave = square, .hold = 0.12, .freq = 80, .freq_end = 30, .volume = 0.35,
                .env = gate(0.1)}}},
        {"snd_hurt", 9, impact, {
            {.wave = square, .hold = 0.18, .freq = 440, .freq_end = 110, .env = gate(0.05)},
            {.wave = noise, .hold = 0.12, .freq = 8000, .freq_end = 1000, .volume = 0.5,
                .env = pluck(0.12)}}},
        {"snd_enemy_hit", 30, impact, {
            {.wave = square, .hold = 0.1, .freq = 220, .freq_end = 70, .env = gate(0.05)},
            {.wave = noise, .hold = 0.05, .freq = 12000, .volume = 0.6, .env = pluck(0.05)},
            {.wave = triangle, .hold = 0.15, .freq = 90, .freq_end = 45, .env = gate(0.08)}}},
        {"snd_blade_blow", 33, impact, {
            {.wave = noise, .hold = 0.1, .freq = 20000, .env = gate(0.3, 0.005), .lowpass = 4000},
            {.wave = saw, .hold = 0.2, .freq = 300, .freq_end = 60, .volume = 0.6,
                .env = gate(0.2)}}},
        {"snd_cannon_fire", 20, impact, {
            {.wave = noise, .hold = 0.4, .freq = 20000, .env = {.attack = 0.002, .decay = 0.4,
                .sustain = 0.3, .release = 0.6}, .lowpass = 5000},
            {.wave = saw, .hold = 0.5, .freq = 110, .freq_end = 55, .volume = 0.7,
                .env = gate(0.4, 0.002), .lowpass = 2000},
            {.wave = square, .hold = 0.5, .freq = 55, .volume = 0.5, .env = {.attack = 0.002,
                .decay = 0.3, .sustain = 0.5, .release = 0.3}}}},
        {"snd_heart_crack", 12, impact, {
            {.wave = noise, .hold = 0.05, .freq = 20000, .env = pluck(0.05)},
            {.wave = square, .hold = 0.06, .freq = 1600, .freq_end = 200, .slide = 0.08,
                .volume = 0.7, .env = gate(0.1), .duty = 0.25},
            {.wave = triangle, .hold = 0.1, .freq = 150, .freq_end = 60, .env = gate(0.1)}}},
        {"snd_heart_burst", 4, impact, burst_notes()},
        {"snd_blackout", 17, impact, {
            {.wave = noise, .hold = 0.01, .freq = 20000, .env = {.attack = 0.0005,
                .release = 0.005}},
            {.wave = square, .hold = 0.06, .freq = 110, .freq_end = 55, .volume = 0.6,
                .env = gate(0.04)},
            {.wave = triangle, .hold = 0.3, .freq = 55, .env = gate(0.4)}}},
        {"snd_enemy_down", 28, impact, {
            {.wave = noise, .hold = 0.5, .freq = 12000, .freq_end = 800, .slide = 0.6,
                .env = gate(0.3, 0.01), .lowpass = 3000},
            {.wave = square, .hold = 0.24, .freq = 783.99, .volume = 0.3, .env = gate(0.1, 0.002),
                .duty = 0.25, .arp = {12, 7, 4, 0}, .arp_count = 4, .arp_step = 0.06}}},

        // ---- the title and the older wave's loop ----
        {"snd_title", 23, jingle, title_notes()},
        {"snd_wave_loop", 27, loop, wave_loop_notes(), true, 4},
    };
}

// clang-format on

}  // namespace

const std::vector<SoundEntry>& sound_table() {
    // Built on the first call and kept until the program ends, so the notes are made once and
    // references into the table stay good. The language guarantees a single construction even if
    // several threads arrive together. If make_table throws, nothing is kept and the next call
    // tries again.
    static const std::vector<SoundEntry> table = make_table();
    return table;
}

}  // namespace halvir
