#include "assets/music_wc_vorn.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/engine.h"

namespace halvir {

namespace {

using music::Event;
using music::Instrument;
using wc_vorn::bar_samples;
using wc_vorn::step_samples;

// ---- harmony: one chord a bar, by root (semitones from A) and third ----

struct Chord {
    int root;
    int third;  // 3 minor, 4 major
};
constexpr Chord Am{0, 3}, F{-4, 4}, C{3, 4}, G{-2, 4}, E{-5, 4}, Dm{5, 3};
// The last bar rests on E, which leads back into the first.
constexpr std::array<Chord, wc_vorn::bars> chords{Am, F,  C, G, Am, F, C, E,
                                                  Dm, Am, F, G, Dm, F, C, E};

// ---- melodies: four bars of sixteenths, semitones above A4 ----

struct Note {
    int step;  // 0..63
    int length;
    int pitch;
};
constexpr Note theme[] = {
    {0, 8, 7},  {8, 4, 5},   {12, 4, 3}, {16, 8, 3},  {24, 8, 0},
    {32, 6, 7}, {38, 2, 10}, {40, 8, 7}, {48, 12, 5}, {60, 4, 2},
};
constexpr Note answer[] = {
    {0, 8, 8},  {8, 4, 7},   {12, 4, 5},  {16, 12, 3}, {28, 4, 0},
    {32, 8, 7}, {40, 8, 10}, {48, 8, 11}, {56, 8, 2},
};
constexpr std::span<const Note> silent;

// ---- the four sections of four bars ----

struct Section {
    std::span<const Note> melody;
    bool arp;
    double volume;
};
constexpr std::array<Section, 4> sections{{
    {silent, false, 0.8},  // pad and bass alone
    {theme, true, 0.9},
    {answer, true, 0.95},
    {theme, true, 0.9},
}};

constexpr int bass_root = 45;    // A2
constexpr int pad_root = 57;     // A3
constexpr int melody_root = 69;  // A4

void note(std::vector<Event>& events, std::int64_t start, double steps, Instrument inst,
          double pitch, double volume, double pan) {
    events.push_back(music::note_event(start, steps * step_samples, inst, pitch, volume, pan));
}

void play_bar(std::vector<Event>& events, int bar) {
    const Section& s = sections[std::size_t(bar / 4)];
    const Chord chord = chords[std::size_t(bar)];
    const std::int64_t at = bar * bar_samples;
    const double v = s.volume;
    // The chord held through the bar, spread across.
    const int tones[] = {0, chord.third, 7};
    const double pans[] = {-0.4, 0.0, 0.4};
    for (int i = 0; i < 3; ++i)
        note(events, at, 16, Instrument::pad, pad_root + chord.root + tones[i], v, pans[i]);
    // Root on the first beat, fifth on the third.
    note(events, at, 8, Instrument::bass, bass_root + chord.root, v * 0.6, 0);
    note(events, at + 8 * step_samples, 8, Instrument::bass, bass_root + chord.root + 7, v * 0.5,
         0);
    if (s.arp) {
        const int up[] = {0, 7, 12, chord.third + 12, 19, chord.third + 12, 12, 7};
        for (int k = 0; k < 8; ++k) {
            note(events, at + 2 * k * step_samples, 2, Instrument::arp,
                 pad_root + 12 + chord.root + up[k], v * (k % 4 == 0 ? 0.8 : 0.55),
                 k % 2 ? 0.5 : -0.5);
        }
    }
    const int in_section = bar % 4;
    for (const Note& n : s.melody) {
        if (n.step / 16 != in_section) continue;
        const std::int64_t start = at + (n.step % 16) * step_samples;
        note(events, start, n.length, Instrument::echo, melody_root + n.pitch, v * 0.8, -0.1);
        // Its echo, three sixteenths on, softer, on the other side.
        note(events, start + 3 * step_samples, n.length, Instrument::echo, melody_root + n.pitch,
             v * 0.35, 0.5);
    }
}

}  // namespace

std::vector<Event> wc_vorn::score() {
    std::vector<Event> events;
    for (int bar = 0; bar < bars; ++bar) play_bar(events, bar);
    return events;
}

std::shared_ptr<const music::Track> make_WC_Vorn() {
    std::vector<Event> events = wc_vorn::score();
    const std::size_t written = events.size();
    for (std::size_t i = 0; i < written; ++i) {
        if (events[i].end() <= wc_vorn::length_samples) continue;
        Event tail = events[i];
        tail.start -= wc_vorn::length_samples;
        events.push_back(tail);
    }
    return std::make_shared<music::Track>(std::move(events), wc_vorn::length_samples, 0.6);
}

void add_wc_vorn(engine::Engine& engine) {
    music::add_track(engine, "WC_Vorn", make_WC_Vorn());
}

}  // namespace halvir
