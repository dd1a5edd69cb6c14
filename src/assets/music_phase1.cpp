#include "assets/music_phase1.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/engine.h"

namespace halvir {

namespace {

using music::Event;
using music::Instrument;

constexpr std::int64_t step_samples = phase1::bar_samples / 16;  // a sixteenth: 3,250 samples

// ---- harmony: chords by root (semitones from D) and third ----

struct Chord {
    int root;   // semitones above D (negative below)
    int third;  // 3 minor, 4 major
};
constexpr Chord Dm{0, 3}, Gm{5, 3}, Bb{-4, 4}, C{-2, 4}, A{7, 4}, Eb{1, 4};

using Progression = std::array<Chord, 4>;  // one chord a bar
constexpr Progression P_main{Dm, Bb, C, A};
constexpr Progression P_climb{Dm, Gm, Bb, A};
constexpr Progression P_dark{Gm, Eb, Bb, A};
constexpr Progression P_still{Dm, Dm, Bb, C};
constexpr Progression P_last{Bb, C, A, Dm};

// ---- melodies: notes on a four-bar grid of sixteenths ----

struct Note {
    int step;    // 0..63
    int length;  // sixteenths
    int pitch;   // semitones above D5
};

// The main motif: it opens the fight and keeps coming back.
constexpr Note motif_a[] = {
    {0, 4, 0},   {4, 2, 3},   {6, 2, 7},   {8, 4, 5},   {12, 2, 3},  {14, 2, 2},
    {16, 2, 3},  {18, 2, 2},  {20, 2, 0},  {22, 2, -2}, {24, 8, 0},
    {32, 4, -2}, {36, 2, 2},  {38, 2, 7},  {40, 4, 10}, {44, 2, 7},  {46, 2, 5},
    {48, 2, 7},  {50, 2, 11}, {52, 12, 7},
};
// The second theme: higher, syncopated.
constexpr Note motif_b[] = {
    {0, 3, 12},  {3, 3, 10},  {6, 2, 7},  {8, 4, 8},   {12, 4, 7},
    {16, 3, 5},  {19, 3, 8},  {22, 2, 12}, {24, 4, 8}, {28, 4, 5},
    {32, 3, 0},  {35, 3, 3},  {38, 2, 8},  {40, 6, 7}, {46, 2, 5},
    {48, 4, 7},  {52, 2, 11}, {54, 2, 7},  {56, 8, 2},
};
// The quiet theme of the yellow and shield phases: long notes.
constexpr Note motif_c[] = {
    {0, 8, 7}, {8, 8, 5}, {16, 12, 5}, {28, 4, 1}, {32, 8, 3}, {40, 8, 0}, {48, 16, -1},
};

// A section without a lead: only the accompaniment sounds.
constexpr std::span<const Note> no_lead;

// ---- bass: one bar of sixteenths, offsets from the chord's root ----

struct BassNote {
    int step, length, offset;
};
constexpr BassNote bass_long[] = {{0, 16, 0}};
constexpr BassNote bass_eighths[] = {{0, 2, 0}, {2, 2, 12}, {4, 2, 0},  {6, 2, 12},
                                     {8, 2, 0}, {10, 2, 12}, {12, 2, 7}, {14, 2, 12}};
constexpr BassNote bass_drive[] = {{0, 1, 0},  {1, 1, 0},  {2, 1, 12}, {3, 1, 0},  {4, 1, 0},  {5, 1, 0},
                                   {6, 1, 12}, {7, 1, 0},  {8, 1, 0},  {9, 1, 0},  {10, 1, 12}, {11, 1, 0},
                                   {12, 1, 7}, {13, 1, 7}, {14, 1, 12}, {15, 1, 10}};
constexpr BassNote bass_half[] = {{0, 6, 0}, {6, 2, 0}, {8, 6, 7}, {14, 2, 12}};

// ---- drums: one bar a row, by intensity ----

struct Beat {
    const char* kick;
    const char* snare;
    const char* hat;  // x closed, o open
};
constexpr Beat beats[] = {
    {"x...............", "................", "................"},  // 0: a heartbeat
    {"x.......x.......", "................", "..x...x...x...x."},  // 1
    {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.o."},  // 2
    {"x..x....x.x..x..", "....x.......x..x", "xxxxxxxxxxxxxxo."},  // 3
    {"x..x..x.x.x..x..", "....x..x....x.x.", "xxxxxxxxxxxxxxox"},  // 4
};

// ---- the sections, at the frames where the fight's phases begin ----

struct Section {
    std::int64_t frame;
    Progression chords;
    std::span<const BassNote> bass;
    int drums;  // a row of beats
    std::span<const Note> lead;
    bool arp, pad;
    int key;  // semitones the section is lifted by
    double volume;
};
constexpr Section sections[] = {
    {0, P_still, bass_long, 0, no_lead, false, true, 0, 0.7},  // the dim opening
    {455, P_main, bass_eighths, 2, motif_a, false, false, 0, 0.85},
    {910, P_climb, bass_eighths, 2, motif_b, true, false, 0, 0.85},
    {1235, P_still, bass_long, 1, no_lead, false, true, 0, 0.7},  // the pan to the enemy
    {1365, P_main, bass_drive, 3, motif_a, true, false, 0, 0.9},
    {2210, P_climb, bass_drive, 3, motif_b, false, true, 0, 0.9},
    {2665, P_main, bass_eighths, 3, motif_a, true, false, 0, 0.9},
    {3120, P_dark, bass_half, 2, motif_c, true, true, 0, 0.85},  // yellow, the turning box
    {4225, P_main, bass_drive, 3, motif_a, true, false, 0, 0.92},
    {5070, P_climb, bass_eighths, 3, motif_b, true, false, 0, 0.92},
    {5980, P_still, bass_long, 0, no_lead, false, true, 0, 0.7},  // the slow zoom
    {6077, P_dark, bass_half, 2, motif_c, false, true, 0, 0.85},  // the shield
    {7020, P_still, bass_eighths, 1, no_lead, true, false, 0, 0.8},
    {7101, P_climb, bass_eighths, 2, no_lead, true, false, 0, 0.85},
    {7199, P_climb, bass_drive, 3, motif_b, false, false, 0, 0.9},
    {7377, P_main, bass_drive, 3, motif_a, true, false, 0, 0.92},
    {7930, P_climb, bass_drive, 3, motif_b, true, false, 0, 0.92},
    {8417, P_dark, bass_half, 3, motif_c, true, true, 0, 0.92},
    {8840, P_main, bass_drive, 4, motif_a, true, false, 0, 0.95},
    {9295, P_climb, bass_eighths, 3, motif_b, false, true, 0, 0.95},
    {9750, P_main, bass_drive, 4, motif_a, true, false, 2, 1.0},  // lifted a tone to the end
    {10627, P_climb, bass_drive, 4, motif_b, true, false, 2, 1.0},
    {11440, P_last, bass_drive, 4, motif_a, true, true, 2, 1.05},
};

constexpr int bass_root = 38;  // D2
constexpr int pad_root = 62;   // D4
constexpr int lead_root = 74;  // D5

const Section& section_at(double frame) {
    const Section* found = &sections[0];
    for (const Section& s : sections)
        if (s.frame <= frame) found = &s;
    return *found;
}

const Section* next_section(const Section& s) {
    const Section* end = std::end(sections);
    const Section* next = &s + 1;
    return next < end ? next : nullptr;
}

std::int64_t bar_of(std::int64_t frame) { return frame / phase1::bar_frames; }

class Score {
public:
    std::vector<Event> events;

    void note(std::int64_t start, double steps, Instrument inst, double pitch, double volume, double pan) {
        events.push_back(music::note_event(start, steps * step_samples, inst, pitch, volume, pan));
    }
    void drum(std::int64_t start, Instrument inst, double seconds, double volume, double pan = 0) {
        Event e;
        e.start = start;
        e.instrument = inst;
        e.release = music::default_release(inst);
        e.hold = std::int64_t(seconds * music::rate);
        e.volume = volume;
        e.pan = pan;
        events.push_back(e);
    }
};

void play_step(Score& score, std::int64_t bar, int step, const Section& s, bool section_starts_here) {
    const std::int64_t at = bar * phase1::bar_samples + step * step_samples;
    const std::int64_t bar0 = bar_of(s.frame);
    const int in_cycle = int((bar - bar0) % 4);
    const Chord chord = s.chords[std::size_t(in_cycle)];
    const double v = s.volume;
    const int key = s.key;

    for (const BassNote& b : s.bass) {
        if (b.step != step) continue;
        const double accent = step == 0 ? 1.0 : 0.85;
        score.note(at, b.length, Instrument::bass, bass_root + key + chord.root + b.offset, v * accent, 0);
    }
    if (s.pad && step == 0) {
        const int tones[] = {0, chord.third, 7};
        const double pans[] = {-0.45, 0.0, 0.45};
        for (int i = 0; i < 3; ++i) {
            score.note(at, 16, Instrument::pad, pad_root + key + chord.root + tones[i], v, pans[i]);
        }
    }
    if (s.arp) {
        const int tones[] = {0, chord.third, 7, 12, 7, chord.third, 0, chord.third};
        const int tone = tones[step % 8];
        score.note(at, 1, Instrument::arp, pad_root + 12 + key + chord.root + tone, v * (step % 4 == 0 ? 1 : 0.7),
                   step % 2 ? 0.55 : -0.55);
    }
    for (const Note& n : s.lead) {
        if (n.step != in_cycle * 16 + step) continue;
        const double pitch = lead_root + key + n.pitch;
        const double accent = step % 4 == 0 ? 1.0 : 0.85;
        score.note(at, n.length, Instrument::lead, pitch, v * accent, -0.15);
        // The echo, three sixteenths on, on the other side.
        score.note(at + 3 * step_samples, n.length, Instrument::echo, pitch, v * 0.45, 0.55);
        // At full drive the motif is doubled an octave down.
        if (s.drums >= 4) score.note(at, n.length, Instrument::echo, pitch - 12, v * 0.5, 0.35);
    }

    // Drums; the bar before a new section rolls into it.
    const Beat& beat = beats[s.drums];
    const Section* next = next_section(s);
    const std::int64_t next_bar = next ? bar_of(next->frame) : bar_of(phase1::final_hit_frame);
    const bool fill_bar = s.drums >= 2 && next_bar == bar + 1;
    if (beat.kick[step] == 'x') score.drum(at, Instrument::kick, 0.35, v);
    if (fill_bar && step >= 8) {
        score.drum(at, Instrument::snare, 0.12, v * (0.5 + 0.06 * (step - 8)), (step % 2 ? 0.2 : -0.2));
    } else if (beat.snare[step] == 'x') {
        score.drum(at, Instrument::snare, 0.16, v);
    }
    if (beat.hat[step] == 'x') score.drum(at, Instrument::hat, 0.06, v * (step % 2 ? 0.6 : 1), 0.3);
    if (beat.hat[step] == 'o') score.drum(at, Instrument::open_hat, 0.2, v, 0.3);
    if (section_starts_here && s.drums >= 2) score.drum(at, Instrument::crash, 1.6, v, -0.3);
}

// The last downbeat: everything at once, rung out.
void final_hit(Score& score) {
    const std::int64_t at = phase1::final_hit_frame * phase1::frame_samples;
    const Section& last = sections[std::size(sections) - 1];
    const int key = last.key;
    score.drum(at, Instrument::boom, 3.0, 1.0);
    score.drum(at, Instrument::kick, 0.35, 1.0);
    score.drum(at, Instrument::crash, 3.0, 1.2, -0.3);
    score.drum(at, Instrument::crash, 3.0, 0.8, 0.4);
    score.note(at, 40, Instrument::bass, bass_root + key, 1.0, 0);
    for (int tone : {0, 3, 7, 12}) score.note(at, 40, Instrument::pad, pad_root + key + tone, 1.3, (tone - 6) / 10.0);
    score.note(at, 40, Instrument::lead, lead_root + key, 1.0, -0.15);
    score.note(at, 40, Instrument::echo, lead_root + key + 7, 0.6, 0.5);
}

// Silence from `frame` for `frames` frames: notes that would start there
// are left out, and notes that would ring into it are released before it.
void rest(std::vector<Event>& events, std::int64_t frame, std::int64_t frames) {
    const std::int64_t from = frame * phase1::frame_samples;
    const std::int64_t to = (frame + frames) * phase1::frame_samples;
    std::erase_if(events, [&](const Event& e) { return e.start >= from && e.start < to; });
    for (Event& e : events) {
        if (e.start >= from || e.end() <= from) continue;
        const std::int64_t room = from - e.start;
        e.release = std::min(e.release, room);
        e.hold = std::min(e.hold, room - e.release);
    }
}

}  // namespace

std::shared_ptr<const music::Track> make_phase1() {
    Score score;
    const std::int64_t last_bar = bar_of(phase1::final_hit_frame);  // the final hit's own bar
    const Section* previous = nullptr;
    for (std::int64_t bar = 0; bar < last_bar; ++bar) {
        for (int step = 0; step < 16; ++step) {
            const double frame = double(bar * phase1::bar_frames) + step * phase1::bar_frames / 16.0;
            const Section& s = section_at(frame);
            play_step(score, bar, step, s, previous && previous != &s);
            previous = &s;
        }
    }
    // Nothing sounds under a blackout, and a beat of silence falls before
    // the final hit.
    for (std::int64_t frame : phase1::blackout_frames) rest(score.events, frame, phase1::blackout_rest);
    rest(score.events, phase1::final_hit_frame - 16, 16);
    final_hit(score);
    return std::make_shared<music::Track>(std::move(score.events),
                                          phase1::length_frames * phase1::frame_samples, 0.6);
}

void add_music(engine::Engine& engine) {
    music::add_track(engine, "phase1", make_phase1());
}

}  // namespace halvir
