// The mixer on the null device: handles, naming plays by sound or by handle,
// exact positions after whole game frames, seeking, pausing, loops and
// endings (mix() and advance() must agree to the sample), the voice limit,
// the started list, plays shared within a frame, the mixed output and the
// missing-sound report.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/sinks.h"

namespace {

using engine::Mixer;
using engine::Sound;
using engine::SoundHandle;

Sound make(std::string name, int channels, std::vector<float> samples) {
    Sound s;
    s.name = std::move(name);
    s.channels = channels;
    s.samples = std::move(samples);
    return s;
}

Sound mono(std::string name, int frames, float value = 0.25f) {
    return make(std::move(name), 1, std::vector<float>(std::size_t(frames), value));
}

struct MixerTest : ::testing::Test {
    engine::Sounds sounds;
    int longer = sounds.add(mono("long", 2 * Mixer::rate));  // 2 s
    int blip = sounds.add(mono("blip", 1000));
    int empty = sounds.add(make("empty", 1, {}));
    Mixer mixer{sounds};

    std::vector<float> mix(int frames) {
        std::vector<float> out(2 * std::size_t(frames), 99.0f);  // mix() must overwrite
        mixer.mix(out.data(), frames);
        return out;
    }
};

TEST_F(MixerTest, HandlesCountUpNeverReusedAndNameOnePlayOrAll) {
    SoundHandle a = mixer.play(longer);
    SoundHandle b = mixer.play(longer);  // overlaps a
    EXPECT_EQ(a, engine::first_sound_handle);
    EXPECT_GT(b, a);
    EXPECT_TRUE(mixer.is_playing(a));
    EXPECT_TRUE(mixer.is_playing(b));
    EXPECT_EQ(mixer.playing_count(), 2);

    mixer.stop(a);  // that play only
    EXPECT_FALSE(mixer.is_playing(a));
    EXPECT_TRUE(mixer.is_playing(b));
    EXPECT_TRUE(mixer.is_playing(longer));

    SoundHandle c = mixer.play(blip);
    EXPECT_GT(c, b);
    mixer.stop(longer);  // every play of the sound, and no other
    EXPECT_FALSE(mixer.is_playing(b));
    EXPECT_FALSE(mixer.is_playing(longer));
    EXPECT_TRUE(mixer.is_playing(c));

    mixer.stop(engine::no_sound);  // names nothing
    mixer.stop_all();
    EXPECT_EQ(mixer.playing_count(), 0);
    EXPECT_GT(mixer.play(longer), c);  // stopping frees no handle for reuse
}

TEST_F(MixerTest, WholeFramesGiveExactPositions) {
    SoundHandle h = mixer.play(longer);
    for (int i = 0; i < 60; ++i) mixer.advance_frame();
    EXPECT_EQ(mixer.position(h), 1.0);
    for (int i = 0; i < 30; ++i) mixer.advance_frame();
    EXPECT_EQ(mixer.position(h), 1.5);
    EXPECT_EQ(mixer.position(engine::first_sound_handle + 99), 0);
}

// Chunk sizes around the 1000-frame sound's length catch an ending or a wrap
// one sample early or late, in either path.
TEST(MixerRun, MixAndAdvanceAgreeOnPositionsAndEndings) {
    constexpr int length = 1000;
    engine::Sounds sounds;
    int blip = sounds.add(mono("blip", length));
    for (bool loop : {false, true}) {
        for (int chunk : {1, 7, 800, 999, 1000, 1001, 2500}) {
            SCOPED_TRACE("loop " + std::to_string(loop) + ", chunk " + std::to_string(chunk));
            Mixer mixed(sounds), advanced(sounds);
            SoundHandle hm = mixed.play(blip, 0, loop), ha = advanced.play(blip, 0, loop);
            std::vector<float> out(2 * std::size_t(chunk));
            for (int total = chunk; total <= 3 * length; total += chunk) {
                mixed.mix(out.data(), chunk);
                advanced.advance(chunk);
                bool alive = loop || total < length;
                double want = !alive ? 0 : double(total % length) / Mixer::rate;
                ASSERT_EQ(mixed.is_playing(hm), alive) << "after " << total;
                ASSERT_EQ(advanced.is_playing(ha), alive) << "after " << total;
                ASSERT_EQ(mixed.position(hm), want) << "after " << total;
                ASSERT_EQ(advanced.position(ha), want) << "after " << total;
            }
        }
    }
}

TEST_F(MixerTest, SeekIsClampedToTheSound) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double to, want;
    } cases[] = {
        {0.25, 0.25}, {5, 2.0}, {-3, 0}, {std::nan(""), 0}, {inf, 2.0}, {-inf, 0},
    };
    SoundHandle h = mixer.play(longer);
    for (const Case& c : cases) {
        mixer.set_position(h, 1.0);
        mixer.set_position(h, c.to);
        EXPECT_EQ(mixer.position(h), c.want) << "seek to " << c.to;
    }

    // A time read back lands on the same sample frame when set again
    // (27 / rate * rate is just under 27 in doubles).
    mixer.set_position(h, 0);
    mixer.advance(27);
    double at = mixer.position(h);
    mixer.set_position(h, at);
    EXPECT_EQ(mixer.position(h), at);

    mixer.set_position(h, 0.5);
    for (int i = 0; i < 60; ++i) mixer.advance_frame();
    EXPECT_EQ(mixer.position(h), 1.5);  // goes on from the seek

    mixer.set_position(h, 2.0);  // at the end: the next step finishes it
    EXPECT_TRUE(mixer.is_playing(h));
    mixer.advance(1);
    EXPECT_FALSE(mixer.is_playing(h));
    mixer.set_position(h, 1.0);  // a finished play ignores seeks
    EXPECT_EQ(mixer.position(h), 0);

    SoundHandle looped = mixer.play(longer, 0, true);
    mixer.set_position(looped, 2.0);
    mixer.advance(10);
    EXPECT_EQ(mixer.position(looped), 10.0 / Mixer::rate);  // wrapped, not finished
}

TEST_F(MixerTest, PausedPlaysHoldStillUntilResumed) {
    SoundHandle a = mixer.play(longer), b = mixer.play(longer), c = mixer.play(blip, 0, true);
    mixer.pause(a);
    for (int i = 0; i < 30; ++i) mixer.advance_frame();
    EXPECT_EQ(mixer.position(a), 0);
    EXPECT_EQ(mixer.position(b), 0.5);
    EXPECT_FALSE(mixer.is_playing(a));
    EXPECT_TRUE(mixer.is_paused(a));
    EXPECT_TRUE(mixer.is_playing(longer));  // b still plays
    EXPECT_TRUE(mixer.is_paused(longer));   // a is a paused play of it

    mixer.pause_all();
    double c_at = mixer.position(c);
    for (int i = 0; i < 30; ++i) mixer.advance_frame();
    EXPECT_EQ(mixer.position(b), 0.5);
    EXPECT_EQ(mixer.position(c), c_at);
    EXPECT_FALSE(mixer.is_playing(longer));
    EXPECT_EQ(mixer.playing_count(), 3);  // paused plays stay alive
    EXPECT_EQ(mix(4), std::vector<float>(8, 0.0f));

    mixer.resume(longer);  // both plays of the sound, not c
    mixer.advance_frame();
    EXPECT_EQ(mixer.position(a), 1.0 / 60);
    EXPECT_EQ(mixer.position(c), c_at);
    mixer.resume_all();
    EXPECT_TRUE(mixer.is_playing(c));
    EXPECT_FALSE(mixer.is_paused(longer));
}

TEST(MixerVoices, AtTheLimitTheWeakestOldestPlayGivesWay) {
    struct Case {
        const char* name;
        std::vector<int> low;  // voices started at priority 2; the rest at 5
        int priority;          // of the new play
        int gives_way;         // the voice that stops, or -1 when the new play is refused
    } cases[] = {
        {"lower than all is refused", {}, 4, -1},
        {"equal replaces the oldest", {}, 5, 0},
        {"higher replaces the oldest", {}, 9, 0},
        {"the oldest of the lowest goes", {20, 10}, 3, 10},
        {"lower than the lowest is refused", {20, 10}, 1, -1},
    };
    engine::Sounds sounds;
    int blip = sounds.add(mono("blip", 1000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(sounds);
        std::vector<SoundHandle> plays;
        for (int i = 0; i < Mixer::voice_limit; ++i) {
            bool low = std::find(c.low.begin(), c.low.end(), i) != c.low.end();
            plays.push_back(mixer.play(blip, low ? 2 : 5));
        }
        mixer.take_started();
        SoundHandle added = mixer.play(blip, c.priority);
        EXPECT_EQ(added != engine::no_sound, c.gives_way >= 0);
        EXPECT_EQ(mixer.playing_count(), Mixer::voice_limit);
        for (int i = 0; i < Mixer::voice_limit; ++i)
            EXPECT_EQ(mixer.is_playing(plays[std::size_t(i)]), i != c.gives_way) << i;
        EXPECT_EQ(mixer.take_started().size(), c.gives_way >= 0 ? 1u : 0u);
    }
}

TEST_F(MixerTest, StartedNamesComeOutInOrderOnce) {
    engine::CapturedSinks quiet;
    mixer.play(longer);
    mixer.play(blip);
    mixer.play(99);  // missing: not started
    mixer.play(longer);
    EXPECT_EQ(mixer.take_started(), (std::vector<std::string>{"long", "blip", "long"}));
    EXPECT_TRUE(mixer.take_started().empty());
}

TEST_F(MixerTest, OncePerFramePlaysShareOneVoiceUntilTheNextFrame) {
    // Three starts in one frame: one voice, one handle, one started name.
    const SoundHandle first = mixer.play_once_per_frame(blip);
    EXPECT_EQ(mixer.play_once_per_frame(blip), first);
    EXPECT_EQ(mixer.play_once_per_frame(blip), first);
    EXPECT_EQ(mixer.playing_count(), 1);
    EXPECT_EQ(mixer.take_started(), std::vector<std::string>{"blip"});
    // A stopped play is not shared: the next start is a new one.
    mixer.stop(first);
    const SoundHandle again = mixer.play_once_per_frame(blip);
    EXPECT_NE(again, first);
    EXPECT_TRUE(mixer.is_playing(again));
    // Another sound, a looping play of the same sound and a plain play
    // each start their own.
    EXPECT_NE(mixer.play_once_per_frame(longer), again);
    EXPECT_NE(mixer.play_once_per_frame(blip, 0, true), again);
    EXPECT_NE(mixer.play(blip), again);
    EXPECT_EQ(mixer.playing_count(), 4);
    // The next frame starts afresh, beside the play still sounding.
    mixer.end_frame();
    EXPECT_NE(mixer.play_once_per_frame(blip), again);
    EXPECT_TRUE(mixer.is_playing(again));
}

TEST(MixerOutput, SumsPlaysTimesGainsAndClamps) {
    engine::Sounds sounds;
    int ramp = sounds.add(make("ramp", 1, {0.5f, -0.25f, 1.0f, 0.0f}));
    int pair = sounds.add(make("pair", 2, {0.5f, -0.5f, 0.25f, 0.75f}));
    int loud = sounds.add(make("loud", 1, {0.75f, -0.75f}));
    Mixer mixer(sounds);
    auto mix = [&](int frames) {
        std::vector<float> out(2 * std::size_t(frames), 99.0f);
        mixer.mix(out.data(), frames);
        return out;
    };

    // Mono goes to both sides; a sound that ends leaves silence after it.
    mixer.set_master_gain(0.5);
    mixer.set_gain(mixer.play(ramp), 0.5);
    mixer.play(pair);
    EXPECT_EQ(mix(5), (std::vector<float>{0.125f + 0.25f, 0.125f - 0.25f, -0.0625f + 0.125f,
                                          -0.0625f + 0.375f, 0.25f, 0.25f, 0, 0, 0, 0}));
    EXPECT_EQ(mixer.playing_count(), 0);

    // Two loud plays overflow; the sum is clamped each way.
    mixer.set_master_gain(1);
    SoundHandle a = mixer.play(loud), b = mixer.play(loud);
    EXPECT_EQ(mix(2), (std::vector<float>{1, 1, -1, -1}));

    // Bad gains are silence; a gain by sound index reaches every play of it.
    a = mixer.play(loud);
    b = mixer.play(loud);
    mixer.set_gain(a, -2);
    EXPECT_EQ(mixer.gain(a), 0);
    mixer.set_gain(b, std::nan(""));
    EXPECT_EQ(mixer.gain(b), 0);
    EXPECT_EQ(mix(1), (std::vector<float>{0, 0}));
    mixer.set_gain(loud, 0.5);
    EXPECT_EQ(mixer.gain(a), 0.5);
    EXPECT_EQ(mixer.gain(b), 0.5);
    EXPECT_EQ(mix(1), (std::vector<float>{-0.75f, -0.75f}));
    mixer.set_master_gain(std::nan(""));
    mixer.play(loud);
    EXPECT_EQ(mix(1), (std::vector<float>{0, 0}));
}

TEST_F(MixerTest, MissingSoundIsRefusedAndLoggedOnce) {
    engine::CapturedSinks sinks;
    engine::reset_missing_asset_reports();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mixer.play(99), engine::no_sound);
        EXPECT_EQ(mixer.play(empty), engine::no_sound);
        EXPECT_EQ(mixer.play(-1), engine::no_sound);
    }
    EXPECT_EQ(sinks.log, (std::vector<std::string>{"missing sound 99", "missing sound 2",
                                                   "missing sound -1"}));
    EXPECT_EQ(mixer.playing_count(), 0);
    EXPECT_EQ(mixer.play(longer), engine::first_sound_handle);  // refusals use up no handle
}

}  // namespace

// A stream whose frame n is (n, -n) / 1e6: what the mixer plays from it
// shows which frames it asked for, and how a seek crossfades.
struct RampStream : engine::SoundStream {
    std::int64_t frames() const override { return 5000; }
    void render(std::int64_t from, int count, float* out) const override {
        for (int i = 0; i < count; ++i) {
            out[2 * i] = float(from + i) / 1e6f;
            out[2 * i + 1] = -float(from + i) / 1e6f;
        }
    }
};

static int add_ramp(engine::Sounds& sounds) {
    Sound s;
    s.name = "ramp";
    s.channels = 2;
    s.stream = std::make_shared<RampStream>();
    return sounds.add(std::move(s));
}

TEST(MixerStream, AStreamedSoundPlaysSeeksAndEndsLikeARecordedOne) {
    engine::Sounds sounds;
    const int ramp = add_ramp(sounds);
    Mixer mixer{sounds};
    const SoundHandle h = mixer.play(ramp);
    std::vector<float> out(2 * 1000);
    mixer.mix(out.data(), 300);
    EXPECT_FLOAT_EQ(out[2 * 299], 299 / 1e6f);
    EXPECT_FLOAT_EQ(out[2 * 299 + 1], -299 / 1e6f);
    mixer.advance(700);  // the null device moves it without rendering
    mixer.set_position(h, 4000.0 / Mixer::rate);
    EXPECT_EQ(mixer.position(h), 4000.0 / Mixer::rate);
    mixer.mix(out.data(), 1000);
    // The old place (1000 on) fades into the new one over seek_fade frames.
    EXPECT_FLOAT_EQ(out[0], 1000 / 1e6f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.5f * (1060 + 4060) / 1e6f);
    EXPECT_FLOAT_EQ(out[2 * Mixer::seek_fade], (4000 + Mixer::seek_fade) / 1e6f)
        << "then it plays exactly the frames the seek named";
    EXPECT_FLOAT_EQ(out[2 * 999], 4999 / 1e6f);
    mixer.mix(out.data(), 1);
    EXPECT_FALSE(mixer.is_playing(h)) << "it ended at its last frame";
    EXPECT_EQ(out[0], 0);
}

TEST(MixerStream, APausedPlayIsSoughtWithoutACrossfade) {
    engine::Sounds sounds;
    Mixer mixer{sounds};
    const SoundHandle h = mixer.play(add_ramp(sounds));
    std::vector<float> out(2 * 10);
    mixer.mix(out.data(), 10);
    mixer.pause(h);
    mixer.set_position(h, 4000.0 / Mixer::rate);
    mixer.resume(h);
    mixer.mix(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 4000 / 1e6f) << "the place it paused on was never heard again";
    EXPECT_FLOAT_EQ(out[2 * 9], 4009 / 1e6f);
}
