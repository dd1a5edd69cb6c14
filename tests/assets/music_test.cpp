// The fight's music rendered on its own: its length and grid, a note on
// every downbeat of the fight, silence under the blackouts, peaks under
// full scale, stereo, seeking that is exact to the sample, and notes that
// start and end without a click.
#include "assets/music_phase1.h"
#include "assets/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace halvir;

constexpr std::int64_t frame_samples = phase1::frame_samples;

class Phase1 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { track = make_phase1(); }
    static void TearDownTestSuite() { track.reset(); }

    static std::vector<float> render(std::int64_t from_frame, std::int64_t frames) {
        std::vector<float> out(std::size_t(2 * frames * frame_samples));
        track->render(from_frame * frame_samples, int(frames * frame_samples), out.data());
        return out;
    }
    // Mean square over both channels.
    static double energy(std::int64_t from_frame, std::int64_t frames) {
        const std::vector<float> s = render(from_frame, frames);
        double sum = 0;
        for (float v : s) sum += double(v) * v;
        return sum / double(s.size());
    }
    static bool in_rest(std::int64_t frame) {
        return std::any_of(phase1::blackout_frames.begin(), phase1::blackout_frames.end(), [&](std::int64_t f) {
            return frame >= f && frame < f + phase1::blackout_rest;
        });
    }

    static inline std::shared_ptr<const music::Track> track;
};

TEST_F(Phase1, IsLongEnoughAndEndsInSilenceAfterItsFinalHit) {
    EXPECT_GE(track->frames(), 12060 * frame_samples);
    EXPECT_EQ(phase1::bar_samples, 52000) << "65 frames a bar";
    EXPECT_GT(energy(phase1::final_hit_frame, 10), 10 * energy(phase1::final_hit_frame - 12, 10))
        << "the final hit stands out from the bar before it";
    EXPECT_EQ(energy(track->frames() / frame_samples - 10, 10), 0) << "rung out before the end";
}

TEST_F(Phase1, EveryDownbeatOfTheFightStartsANote) {
    const auto& events = track->events();
    for (std::int64_t bar = 0; bar * phase1::bar_frames <= phase1::final_hit_frame; ++bar) {
        const std::int64_t frame = bar * phase1::bar_frames;
        if (in_rest(frame)) continue;
        const std::int64_t at = frame * frame_samples;
        const bool starts = std::any_of(events.begin(), events.end(), [&](const music::Event& e) {
            return e.start == at;
        });
        EXPECT_TRUE(starts) << "bar " << bar;
        EXPECT_GT(energy(frame, 2), 0) << "bar " << bar;
    }
}

// A new section opens with a crash on the first sixteenth at or after the
// frame where the fight's phase begins (quiet sections and those opened by
// a blackout have none).
TEST_F(Phase1, SectionsChangeWhereThePhasesBegin) {
    const auto& events = track->events();
    for (std::int64_t phase : {455, 910, 1365, 2210, 2665, 3120, 4225, 5070, 6077, 7101, 7199, 7377, 9750, 10627,
                               11440}) {
        const std::int64_t from = phase * frame_samples, to = from + phase1::bar_samples / 16;
        const bool crash = std::any_of(events.begin(), events.end(), [&](const music::Event& e) {
            return e.instrument == music::Instrument::crash && e.start >= from && e.start < to;
        });
        EXPECT_TRUE(crash) << "phase at " << phase;
    }
    const std::int64_t crashes = std::count_if(events.begin(), events.end(), [](const music::Event& e) {
        return e.instrument == music::Instrument::crash;
    });
    EXPECT_EQ(crashes, 15 + 2) << "and nowhere else but the final hit";
}

TEST_F(Phase1, RestsUnderEachBlackoutAndStaysUnderFullScale) {
    // The median over windows of 31 frames spread through the fight.
    std::vector<double> windows;
    float peak = 0;
    for (std::int64_t f = 0; f + 31 < phase1::final_hit_frame; f += 217) {
        const std::vector<float> s = render(f, 31);
        double sum = 0;
        for (float v : s) {
            sum += double(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        windows.push_back(sum / double(s.size()));
    }
    std::nth_element(windows.begin(), windows.begin() + long(windows.size() / 2), windows.end());
    const double median = windows[windows.size() / 2];
    ASSERT_GT(median, 0);
    for (std::int64_t f : phase1::blackout_frames) {
        EXPECT_LT(energy(f, phase1::blackout_length), median / 10) << "blackout at " << f;
    }
    // The loudest stretch: the last phase and the final hit.
    for (float v : render(11440, 700)) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.97f);
    EXPECT_GT(peak, 0.3f);
}

TEST_F(Phase1, IsStereoAndSeeksExactly) {
    const std::vector<float> whole = render(4200, 60);
    bool differs = false;
    for (std::size_t i = 0; i + 1 < whole.size(); i += 2) differs = differs || whole[i] != whole[i + 1];
    EXPECT_TRUE(differs) << "left and right differ";
    // Any stretch rendered from a seek is the same stretch of the whole.
    for (std::int64_t offset : {0, 1, 799, 3250, 12345, 40000}) {
        const int count = 777;
        std::vector<float> part(2 * count);
        track->render(4200 * frame_samples + offset, count, part.data());
        for (int i = 0; i < 2 * count; ++i) {
            ASSERT_EQ(part[std::size_t(i)], whole[std::size_t(2 * offset + i)]) << offset << " " << i;
        }
    }
}

// A note cut off at full level clicks: every sounding note of the fight,
// those released early before a rest too, fades out over 1 ms at least.
TEST_F(Phase1, EveryNoteFadesOutOverAMillisecondAtLeast) {
    for (const music::Event& e : track->events()) {
        if (e.hold == 0) continue;  // never sounds
        ASSERT_GE(e.release, music::rate / 1000) << "the note at sample " << e.start;
    }
}

// Each instrument alone: silence before the note, a rise from nearly 0, a
// fall to nearly 0 at its very end, and silence after.
TEST(Instruments, ANoteStartsAndEndsWithoutAClick) {
    using music::Instrument;
    for (Instrument i : {Instrument::lead, Instrument::echo, Instrument::bass, Instrument::arp,
                         Instrument::pad, Instrument::kick, Instrument::snare, Instrument::hat,
                         Instrument::open_hat, Instrument::crash, Instrument::boom}) {
        const music::Event note{.start = 100, .hold = 4800, .release = music::default_release(i),
                                .instrument = i, .pitch = 57};
        const music::Track track({note}, note.end() + 100, 1.0);
        std::vector<float> s(std::size_t(2 * track.frames()));
        track.render(0, int(track.frames()), s.data());
        auto level = [&](std::int64_t n) {
            return std::max(std::fabs(s[std::size_t(2 * n)]), std::fabs(s[std::size_t(2 * n + 1)]));
        };
        float peak = 0;
        for (std::int64_t n = 0; n < track.frames(); ++n) peak = std::max(peak, level(n));
        ASSERT_GT(peak, 0) << int(i);
        EXPECT_EQ(level(note.start - 1), 0) << int(i);
        for (std::int64_t n = note.start; n < note.start + 4; ++n) {
            EXPECT_LT(level(n), 0.05 * peak) << int(i) << " at " << n;
        }
        for (std::int64_t n = note.end() - 4; n < note.end(); ++n) {
            EXPECT_LT(level(n), 0.05 * peak) << int(i) << " at " << n;
        }
        EXPECT_EQ(level(note.end()), 0) << int(i);
    }
}

}  // namespace
