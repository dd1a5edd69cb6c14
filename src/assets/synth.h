// Our small synthesiser: a sound is a list of notes, each one oscillator
// (square, triangle, saw, sine or noise) with an ADSR envelope, an optional
// pitch sweep, arpeggio, vibrato and low-pass, mixed into one mono buffer.
// Then the whole buffer is scaled to a loudness. Depends on nothing but the
// standard library. Does not know sound names or the engine's tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace halvir::synth {

inline constexpr int rate = 48000;  // the mixer's rate

enum class Wave { square, triangle, saw, sine, noise };

// Seconds, and a sustain level of 0..1. The note rises over `attack`, falls
// to `sustain` over `decay`, holds until its release and then fades to
// silence over `release`.
struct Envelope {
    double attack = 0.002;
    double decay = 0;
    double sustain = 1;
    double release = 0.02;
};

struct Note {
    Wave wave = Wave::square;
    double start = 0;     // seconds into the sound
    double hold = 0.1;    // seconds from the start to the release
    double freq = 440;    // Hz; for noise, how often a new random value is drawn
    double freq_end = 0;  // Hz the pitch slides to (exponentially); 0: no slide
    double slide = 0;     // seconds the slide takes; 0: the whole hold
    double volume = 1;
    Envelope env{};
    double duty = 0.5;  // the square's high part of each cycle
    // Semitone steps cycled every `arp_step` seconds (the first `arp_count`).
    std::array<int, 6> arp{};
    int arp_count = 0;
    double arp_step = 0.05;
    double vibrato = 0;       // depth in semitones
    double vibrato_rate = 6;  // Hz
    double lowpass = 0;       // one-pole cut-off in Hz; 0: off
};

// The notes mixed into `length` seconds (0: until the last note has faded).
// A looping sound wraps what runs past its end onto its start, so the loop
// joins without a seam. Noise is drawn from `seed`: the same notes and seed
// give the same samples.
std::vector<float> render(std::span<const Note> notes, double length, bool loop,
                          std::uint32_t seed);

// Loudness of a buffer: the largest RMS of any 10 ms window.
double loudness(std::span<const float> samples);
double peak(std::span<const float> samples);

// Scales the buffer so that its loudness is `target`, but never lets its
// peak pass `ceiling`. Silence stays silence.
void normalise(std::vector<float>& samples, double target, double ceiling);

}  // namespace halvir::synth
