// WC_Vorn rendered on its own: its length, a calm score with no drums that
// sounds in every bar, and a loop whose end flows into its start exactly as
// the piece played round and round would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/music_wc_vorn.h"
#include "assets/sequencer.h"

namespace {

using namespace halvir;

constexpr std::int64_t L = wc_vorn::length_samples;

std::vector<float> render(const music::Track& track, std::int64_t from, std::int64_t count) {
    std::vector<float> out(std::size_t(2 * count));
    track.render(from, int(count), out.data());
    return out;
}

TEST(WC_Vorn, LastsBetweenHalfAMinuteAndAMinute) {
    const auto track = make_WC_Vorn();
    EXPECT_EQ(track->frames(), L);
    EXPECT_GE(L, 30 * music::rate);
    EXPECT_LE(L, 60 * music::rate);
}

TEST(WC_Vorn, HasNoDrumsAndSoundsInEveryBar) {
    for (const music::Event& e : wc_vorn::score()) {
        EXPECT_TRUE(
            e.instrument == music::Instrument::pad || e.instrument == music::Instrument::bass ||
            e.instrument == music::Instrument::arp || e.instrument == music::Instrument::echo)
            << "at sample " << e.start;
    }
    const auto track = make_WC_Vorn();
    float peak = 0;
    for (int bar = 0; bar < wc_vorn::bars; ++bar) {
        const std::vector<float> s =
            render(*track, bar * wc_vorn::bar_samples + music::rate / 2, music::rate / 10);
        double sum = 0;
        for (float v : s) sum += double(v) * v, peak = std::max(peak, std::fabs(v));
        EXPECT_GT(sum, 0) << "bar " << bar;
    }
    EXPECT_LT(peak, 0.7f) << "under the limiter's knee";
}

// The score laid three times end to end is the piece going round; its
// middle time round is what the loop must be, at both ends.
TEST(WC_Vorn, LoopsWithoutASeam) {
    std::vector<music::Event> round;
    for (int k = 0; k < 3; ++k) {
        for (music::Event e : wc_vorn::score()) {
            e.start += k * L;
            round.push_back(e);
        }
    }
    const music::Track steady(round, 3 * L, 0.6);
    const auto loop = make_WC_Vorn();
    const std::int64_t second = music::rate;
    EXPECT_EQ(render(*loop, 0, second), render(steady, L, second)) << "the start";
    EXPECT_EQ(render(*loop, L - second, second), render(steady, 2 * L - second, second))
        << "the end";

    // Something rings across the seam, and the step across it is no bigger
    // than the steps beside it.
    const std::vector<float> end = render(*loop, L - second, second),
                             start = render(*loop, 0, second);
    EXPECT_GT(std::fabs(start[0]) + std::fabs(start[1]), 0) << "a tail sounds at the very start";
    float largest = 0;
    for (std::size_t i = 2; i < end.size(); ++i)
        largest = std::max(largest, std::fabs(end[i] - end[i - 2]));
    for (int c = 0; c < 2; ++c)
        EXPECT_LE(std::fabs(start[std::size_t(c)] - end[end.size() - 2 + std::size_t(c)]), largest)
            << c;
}

}  // namespace
