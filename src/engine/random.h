// The engine's one random number generator. Seedable; "seed afresh" takes the
// clock, unless a fixed seed was given (the headless runner's --seed), in
// which case every fresh seed follows from it and whole runs repeat exactly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine {

class Random {
public:
    Random();
    void seed(std::uint64_t s);
    std::uint64_t current_seed() const { return seed_; }
    // Reseeds from the clock, or from the fixed seed's sequence.
    void seed_afresh();
    // A seed from the clock, as an unfixed seed_afresh takes: for a run that
    // must fix its seed to be replayed, yet should differ from the last.
    static std::uint64_t clock_seed();
    // Makes every later seed_afresh follow from s; also seeds with s.
    void fix(std::uint64_t s);
    bool fixed() const { return fixed_; }

    std::uint64_t next();                  // 64 raw bits
    double unit();                         // [0, 1)
    double real(double n);                 // [0, n)
    double range(double lo, double hi);    // [lo, hi) (either order)
    std::int64_t whole(std::int64_t lo, std::int64_t hi);  // inclusive, either order

    // One of the options at random; there must be at least one.
    template <class T>
    const T& choose(std::span<const T> options) {
        return options[static_cast<size_t>(whole(0, static_cast<std::int64_t>(options.size()) - 1))];
    }
    template <class T>
    T choose(std::initializer_list<T> options) {
        return choose(std::span<const T>(options.begin(), options.size()));
    }

private:
    std::uint64_t state_[4]{};
    std::uint64_t seed_ = 0;
    bool fixed_ = false;
    std::uint64_t fixed_sequence_ = 0;
};

}  // namespace engine
