// The engine's generator: xoshiro256** seeded through splitmix64, with our own
// mappings to reals and whole numbers. No std:: distributions: their output
// differs between library versions, and recorded runs must repeat exactly.
// Depends on nothing but the clock (only for an unfixed seed_afresh).
#include "engine/random.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// One step of splitmix64: advances state and returns the next output.
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// A fixed start, so a run that never seeds still repeats.
Random::Random() { seed(0); }

void Random::seed(std::uint64_t s) {
    seed_ = s;
    // splitmix64 is a bijection of its counter, so the four words are never
    // all zero (the one state xoshiro cannot leave).
    std::uint64_t sm = s;
    for (auto& word : state_) word = splitmix64(sm);
}

void Random::seed_afresh() {
    if (fixed_) {
        seed(splitmix64(fixed_sequence_));
        return;
    }
    seed(clock_seed());
}

std::uint64_t Random::clock_seed() {
    // The counter keeps two calls within one clock tick apart.
    static std::atomic<std::uint64_t> calls{0};
    auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint64_t mix = ticks ^ (calls.fetch_add(1) * 0xD1B54A32D192ED03ull);
    return splitmix64(mix);
}

void Random::fix(std::uint64_t s) {
    fixed_ = true;
    fixed_sequence_ = s;
    seed(s);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Random::real(double n) { return unit() * n; }

double Random::range(double lo, double hi) {
    if (lo > hi) std::swap(lo, hi);
    const double u = unit();
    double span = hi - lo;
    // A span too wide for a double takes the two-product form instead.
    double r = std::isfinite(span) ? lo + u * span : lo * (1 - u) + hi * u;
    // Rounding may land exactly on hi; the range is half-open.
    if (r >= hi && hi > lo) r = std::nextafter(hi, lo);
    return r;
}

std::int64_t Random::whole(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) std::swap(lo, hi);
    // Unsigned arithmetic: the count of values wraps to 0 for the full range.
    const std::uint64_t count = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (count == 0) return static_cast<std::int64_t>(next());
    // Draws below 2^64 mod count would favour the low values: reject them.
    const std::uint64_t threshold = (0 - count) % count;
    std::uint64_t x = next();
    while (x < threshold) x = next();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + x % count);
}

}  // namespace engine
