#include "assets/sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace halvir::music {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

double hz(double pitch) { return 440 * std::exp2((pitch - 69) / 12); }

// White noise in -1..1 from a sample position: the same position, the same value.
double noise_at(std::int64_t n) {
    std::uint64_t x = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    return double(x >> 11) / double(1ull << 52) - 1;
}
// Differences of white noise: the bright part only.
double bright_noise_at(std::int64_t n) { return 0.5 * (noise_at(n) - noise_at(n - 1)); }

double frac(double v) { return v - std::floor(v); }

double pulse(double phase, double duty) {
    // Centred, so a narrow pulse adds no offset.
    return (frac(phase) < duty ? 1.0 : -1.0) - (2 * duty - 1);
}
double triangle(double phase) { return 4 * std::fabs(frac(phase) - 0.5) - 1; }
double saw(double phase) { return 2 * frac(phase) - 1; }

struct Shape {
    double attack;   // seconds
    double decay;    // seconds to the sustain level
    double sustain;  // 0..1
    double release;  // seconds
    double level;
};

// By Instrument.
constexpr Shape shapes[] = {
    {0.004, 0.12, 0.55, 0.06, 0.16},   // lead
    {0.006, 0.15, 0.5, 0.08, 0.10},    // echo
    {0.003, 0.10, 0.7, 0.03, 0.30},    // bass
    {0.002, 0.04, 0.3, 0.02, 0.05},    // arp
    {0.12, 0.4, 0.7, 0.25, 0.05},      // pad
    {0.001, 0, 1, 0.01, 0.55},         // kick
    {0.001, 0, 1, 0.01, 0.28},         // snare
    {0.001, 0, 1, 0.005, 0.07},        // hat
    {0.001, 0, 1, 0.02, 0.06},         // open_hat
    {0.002, 0, 1, 0.05, 0.12},         // crash
    {0.002, 0, 1, 0.2, 0.6},           // boom
};

const Shape& shape_of(Instrument i) { return shapes[static_cast<int>(i)]; }

// The envelope at t seconds of an event held for `hold` and released over `release`.
double envelope(const Shape& s, double t, double hold, double release) {
    auto held = [&](double u) {
        if (u < s.attack) return u / s.attack;
        if (s.decay > 0 && u < s.attack + s.decay) return 1 - (1 - s.sustain) * (u - s.attack) / s.decay;
        return s.decay > 0 ? s.sustain : 1.0;
    };
    if (t < hold) return held(t);
    if (release <= 0) return 0;
    const double r = 1 - (t - hold) / release;
    return r > 0 ? held(hold) * r : 0;
}

// The instrument's own sound at frequency f, before the envelope, at t
// seconds and absolute sample n.
double tone(Instrument instrument, double f, double t, std::int64_t n) {
    switch (instrument) {
        case Instrument::lead: {
            // A vibrato of a sixth of a semitone at 5.5 Hz, in closed form.
            constexpr double depth = 0.0096, vib = 5.5;
            const double phase = f * t + f * depth * (1 - std::cos(two_pi * vib * t)) / (two_pi * vib);
            return 0.7 * pulse(phase, 0.5) + 0.3 * pulse(phase * 1.004, 0.25);
        }
        case Instrument::echo: return 0.6 * triangle(f * t) + 0.4 * pulse(f * t, 0.5);
        case Instrument::bass: return 0.75 * triangle(f * t) + 0.25 * pulse(f * t, 0.3);
        case Instrument::arp: return pulse(f * t, 0.125);
        case Instrument::pad: return 0.5 * saw(f * t) + 0.5 * saw(f * 1.006 * t) * 0.8 + 0.3 * triangle(f * 0.5 * t);
        case Instrument::kick: {
            // The pitch falls from 165 Hz to 45 Hz; the phase is its integral.
            constexpr double low = 45, drop = 120, tau = 0.03;
            const double phase = low * t + drop * tau * (1 - std::exp(-t / tau));
            return std::sin(two_pi * phase) * std::exp(-t / 0.16) + 0.25 * noise_at(n) * std::exp(-t / 0.004);
        }
        case Instrument::snare:
            return 0.65 * noise_at(n) * std::exp(-t / 0.06) + 0.45 * std::sin(two_pi * 185 * t) * std::exp(-t / 0.04);
        case Instrument::hat: return bright_noise_at(n) * std::exp(-t / 0.018);
        case Instrument::open_hat: return bright_noise_at(n) * std::exp(-t / 0.12);
        case Instrument::crash:
            return (0.7 * bright_noise_at(n) + 0.3 * noise_at(n)) * std::exp(-t / 0.9);
        case Instrument::boom: {
            const double phase = f * t + 80 * 0.05 * (1 - std::exp(-t / 0.05));
            return std::sin(two_pi * phase) * std::exp(-t / 1.2);
        }
    }
    return 0;
}

// Keeps the mix under full scale without touching anything quieter than the knee.
float limit(double x) {
    constexpr double knee = 0.7, room = 0.25;
    const double a = std::fabs(x);
    if (a <= knee) return float(x);
    return float(std::copysign(knee + room * std::tanh((a - knee) / room), x));
}

}  // namespace

std::int64_t default_release(Instrument instrument) {
    return std::llround(shape_of(instrument).release * rate);
}

Track::Track(std::vector<Event> events, std::int64_t frames, double gain)
    : events_(std::move(events)), frames_(frames), gain_(gain) {
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
    voices_.reserve(events_.size());
    for (const Event& e : events_) {
        longest_ = std::max(longest_, e.end() - e.start);
        const Shape& s = shape_of(e.instrument);
        const double level = s.level * e.volume;
        voices_.push_back({.frequency = hz(e.pitch),
                           .hold = double(e.hold) / rate,
                           .release = double(e.release) / rate,
                           .left = level * std::cos((e.pan + 1) * std::numbers::pi / 4),
                           .right = level * std::sin((e.pan + 1) * std::numbers::pi / 4)});
    }
}

void Track::render(std::int64_t from, int count, float* out) const {
    if (count <= 0) return;
    // Summed in doubles, event by event in their fixed order, so a sample
    // does not depend on where a stretch begins.
    constexpr int piece = 256;
    double mix[2 * piece];
    for (int done = 0; done < count; done += piece) {
        const int k = std::min(piece, count - done);
        const std::int64_t a = from + done, b = a + k;
        std::fill(mix, mix + 2 * k, 0.0);
        auto it = std::lower_bound(events_.begin(), events_.end(), a - longest_,
                                   [](const Event& e, std::int64_t at) { return e.start < at; });
        for (; it != events_.end() && it->start < b; ++it) {
            const Event& e = *it;
            if (e.end() <= a) continue;
            const Shape& s = shape_of(e.instrument);
            const Voice& voice = voices_[std::size_t(it - events_.begin())];
            const std::int64_t lo = std::max(a, e.start), hi = std::min(b, e.end());
            for (std::int64_t n = lo; n < hi; ++n) {
                const double t = double(n - e.start) / rate;
                const double v =
                    tone(e.instrument, voice.frequency, t, n) * envelope(s, t, voice.hold, voice.release);
                const std::size_t i = std::size_t(n - a);
                mix[2 * i] += v * voice.left;
                mix[2 * i + 1] += v * voice.right;
            }
        }
        for (int i = 0; i < 2 * k; ++i) {
            const bool past_end = a + i / 2 >= frames_;
            out[2 * done + i] = past_end ? 0.0f : limit(mix[i] * gain_);
        }
    }
}

Event note_event(std::int64_t start, double length, Instrument instrument, double pitch,
                 double volume, double pan) {
    Event e;
    e.start = start;
    e.instrument = instrument;
    e.release = default_release(instrument);
    e.hold = std::max<std::int64_t>(0, std::int64_t(length * 0.92) - e.release / 2);
    e.pitch = pitch;
    e.volume = volume;
    e.pan = pan;
    return e;
}

void add_track(engine::Engine& engine, std::string name, std::shared_ptr<const Track> track) {
    engine::Sounds& sounds = engine.sounds;
    int free = 0;
    while (sounds.get(free)) ++free;
    engine::Sound sound;
    sound.name = std::move(name);
    sound.channels = 2;
    sound.stream = std::move(track);
    sounds.set(free, std::move(sound));
}

}  // namespace halvir::music
