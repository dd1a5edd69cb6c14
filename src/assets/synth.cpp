// The synthesiser's oscillators, envelopes and mixing. Square and saw are
// band-limited at their jumps (a polynomial step correction), so high notes
// do not alias into hiss. Notes with a pitch or length that makes no sense
// (zero, negative, not finite) are skipped rather than divided by.
#include "assets/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvir::synth {

namespace {

// Nothing the game plays is longer; a note past it is cut off.
constexpr double longest_sound = 60;

// Zero fails too, so an optional field left at 0 (slide end, low-pass) reads as switched off.
bool usable(double v) {
    return std::isfinite(v) && v > 0;
}
double non_negative(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

// The start is taken as it is, so the caller must have checked that it is finite and not negative.
double note_end(const Note& n) {
    return n.start + non_negative(n.hold) + non_negative(n.env.release);
}

// Smooths a jump of the wave at phase 0; dt is one sample's phase step.
double blep(double t, double dt) {
    // Just after the jump the correction climbs from -1 to 0; just before it, from 0 to 1. Added
    // to a jump from -1 to 1, both sides meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Envelope level t seconds into the note, before its release.
double held_level(const Envelope& e, double t) {
    const double attack = non_negative(e.attack), decay = non_negative(e.decay);
    // Finiteness is tested first because clamp would let a NaN through.
    const double sustain = std::clamp(std::isfinite(e.sustain) ? e.sustain : 0.0, 0.0, 1.0);
    // The strict comparisons also guard the divisions: a zero attack or decay never enters its
    // branch.
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
    return sustain;
}

struct Noise {
    std::uint32_t state;
    double next() {
        // Unsigned overflow wraps by definition, so the sequence is the same on every platform.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1;  // -1..1
    }
};

void add_note(const Note& n, std::vector<double>& out, bool loop, Noise& noise) {
    if (!usable(n.freq) || !std::isfinite(n.start) || n.start < 0 || !std::isfinite(n.volume))
        return;
    const double hold = non_negative(n.hold), release = non_negative(n.env.release);
    const auto first = static_cast<std::int64_t>(std::llround(n.start * rate));
    const auto total = static_cast<std::int64_t>(out.size());
    // A note longer than its sound would only wrap onto itself or fall off the end.
    const auto count = std::min(static_cast<std::int64_t>(std::ceil((hold + release) * rate)),
                                loop ? total : total - first);
    if (count <= 0 || total == 0) return;

    // The slide as one multiplication per sample.
    double slide_ratio = 1;
    // Stays 0 without a slide, so the per-sample multiplication below never runs.
    std::int64_t slide_samples = 0;
    if (usable(n.freq_end)) {
        const double slide = usable(n.slide) ? n.slide : hold;
        slide_samples = std::max<std::int64_t>(1, std::llround(slide * rate));
        // From 440 to 880 Hz over 4800 samples the ratio is 2^(1/4800), so 4800 multiplications
        // give exactly one octave.
        slide_ratio = std::pow(n.freq_end / n.freq, 1.0 / double(slide_samples));
    }
    std::array<double, 6> arp{};
    const int arp_count = usable(n.arp_step) ? std::clamp(n.arp_count, 0, int(arp.size())) : 0;
    for (int i = 0; i < arp_count; ++i)
        arp[std::size_t(i)] = std::exp2(n.arp[std::size_t(i)] / 12.0);
    const double arp_samples = arp_count > 0 ? n.arp_step * rate : 1;
    const bool vibrato = usable(n.vibrato) && usable(n.vibrato_rate);
    // A coefficient of 1 makes the filter copy its input, which is how "off" works without a
    // branch in the loop.
    const double lowpass =
        usable(n.lowpass) ? 1 - std::exp(-2 * std::numbers::pi * n.lowpass / rate) : 1;
    const double duty = std::clamp(std::isfinite(n.duty) ? n.duty : 0.5, 0.01, 0.99);
    // A note released during its attack fades from the level it had reached: attack 0.1 and hold
    // 0.05 give 0.5.
    const double release_from = held_level(n.env, hold);

    double freq = n.freq, phase = 0, filtered = 0;
    // Drawn for notes of every wave, so adding or reordering notes changes the noise of those
    // after them.
    double held = noise.next();
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double f = freq;
        if (arp_count > 0) f *= arp[std::size_t(std::int64_t(double(i) / arp_samples) % arp_count)];
        if (vibrato)
            f *= std::exp2(n.vibrato / 12 * std::sin(2 * std::numbers::pi * n.vibrato_rate * t));
        // Only the base pitch accumulates; arpeggio and vibrato act on the copy in f, so they
        // never drift into the slide.
        if (i < slide_samples) freq *= slide_ratio;
        const double dt = f / rate;

        double v = 0;
        switch (n.wave) {
            case Wave::square: {
                // Capped at half a cycle so that the zones before and after a jump cannot overlap.
                const double step = std::min(dt, 0.5);
                v = phase < duty ? 1 : -1;
                const double fall =
                    phase < duty ? phase + 1 - duty : phase - duty;  // phase since the drop
                v += blep(phase, step);
                v -= blep(fall, step);
                break;
            }
            case Wave::saw:
                v = 2 * phase - 1 - blep(phase, std::min(dt, 0.5));
                break;
            case Wave::triangle: {
                const double q = phase < 0.25 ? phase + 0.75 : phase - 0.25;  // starts at 0, rising
                v = 4 * std::fabs(q - 0.5) - 1;
                break;
            }
            case Wave::sine:
                v = std::sin(2 * std::numbers::pi * phase);
                break;
            case Wave::noise:
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1) {
            // floor rather than subtracting 1, because a pitch above the sample rate advances more
            // than one cycle per sample.
            phase -= std::floor(phase);
            if (n.wave == Wave::noise) held = noise.next();
        }
        filtered += lowpass * (v - filtered);

        const double level =
            t < hold ? held_level(n.env, t) : release_from * (1 - (t - hold) / release);
        std::int64_t at = first + i;
        if (loop) {
            at %= total;
        } else if (at >= total) {
            break;
        }
        out[std::size_t(at)] += filtered * level * n.volume;
    }
}

}  // namespace

std::vector<float> render(std::span<const Note> notes, double length, bool loop,
                          std::uint32_t seed) {
    double end = 0;
    for (const Note& n : notes)
        if (std::isfinite(n.start) && n.start >= 0) end = std::max(end, note_end(n));
    // A given length wins over the notes' own end: it cuts longer tails and pads shorter sounds
    // with silence.
    if (usable(length)) end = length;
    end = std::min(end, longest_sound);
    std::vector<double> mix(std::size_t(std::ceil(end * rate)), 0.0);
    // The lowest bit is forced on, so seeds 4 and 5 give the same noise.
    Noise noise{seed | 1};
    for (const Note& n : notes) add_note(n, mix, loop, noise);
    return {mix.begin(), mix.end()};
}

double loudness(std::span<const float> samples) {
    constexpr std::size_t window = rate / 100;
    double loudest = 0;
    for (std::size_t from = 0; from < samples.size(); from += window) {
        const std::size_t to = std::min(samples.size(), from + window);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
        // Divides by the full window even when the last one is short: 120 samples at level 1 count
        // as 0.5, so a brief tail does not read as loud.
        loudest = std::max(loudest, std::sqrt(sum / double(window)));
    }
    return loudest;
}

double peak(std::span<const float> samples) {
    double p = 0;
    for (float s : samples) p = std::max(p, double(std::fabs(s)));
    return p;
}

void normalise(std::vector<float>& samples, double target, double ceiling) {
    const double level = loudness(samples), top = peak(samples);
    // Also catches an empty buffer, whose loudness and peak are both 0, before the divisions.
    if (level <= 0 || top <= 0) return;
    double gain = target / level;
    // With loudness 0.1, target 0.3 and peak 0.5 the gain of 3 would peak at 1.5; a ceiling of 0.9
    // lowers it to 1.8, leaving the loudness at 0.18.
    if (gain * top > ceiling) gain = ceiling / top;
    for (float& s : samples) s = float(s * gain);
}

}  // namespace halvir::synth
