// The mixer: plays sound assets (PCM buffers) on voices with handles,
// priorities and loops; stops, pauses and resumes by sound, by handle or all;
// reads and sets each play's position in seconds. An SDL audio callback pulls
// mixed samples from it in the game; in headless runs the null device only
// advances every playing sound by exactly 1/60 s per frame, so runs repeat.
// Plays started through play_once_per_frame() sound once however many
// objects start them in one game frame. Depends on nothing but the sound
// table. Thread-safe: the audio callback runs on its own thread, every
// other call on the game's.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace engine {

// A sound made while it plays (the music): stereo sample frames rendered on
// demand. Any stretch rendered on its own must give the same samples as the
// same stretch inside a longer one, so that seeking is exact and the null
// device need not render at all. Called from the audio thread: render must
// not change shared state.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    virtual std::int64_t frames() const = 0;
    // Writes `count` stereo frames (2 * count floats) from frame `from`; frames
    // past the end are silence.
    virtual void render(std::int64_t from, int count, float* out) const = 0;
};

// A sound asset: samples at Mixer::rate, interleaved when stereo, -1..1; or,
// with a stream, stereo frames that the stream renders as they play.
struct Sound {
    std::string name;
    int channels = 1;  // 1 or 2
    std::vector<float> samples;
    std::shared_ptr<const SoundStream> stream;
    std::int64_t frames() const {
        if (stream) return stream->frames();
        return channels > 0 ? std::int64_t(samples.size()) / channels : 0;
    }
    double seconds() const;
};

using Sounds = AssetTable<Sound>;

// A play of a sound. Handles count up from first_sound_handle and are never
// reused, so one argument can carry either a sound index or a handle.
using SoundHandle = std::int64_t;
inline constexpr SoundHandle first_sound_handle = 1'000'000;
inline constexpr SoundHandle no_sound = -1;
constexpr bool is_sound_handle(std::int64_t v) { return v >= first_sound_handle; }

class Mixer {
public:
    static constexpr int rate = 48000;            // samples per second per channel
    static constexpr int frame_samples = rate / 60;  // one game frame: exactly 800
    static constexpr int voice_limit = 64;
    static constexpr int started_limit = 256;
    // A seek crossfades from the old place to the new one over this many
    // sample frames (2.5 ms), so a jump in the waveform never clicks.
    static constexpr int seek_fade = 120;

    explicit Mixer(const Sounds& sounds);

    // Starts a new play (earlier plays of the sound go on) and returns its
    // handle. With every voice busy, the play with the lowest priority (the
    // oldest among equals) gives way if its priority is not above this one's;
    // otherwise nothing starts. no_sound for a missing sound (logged once) or
    // a refused play.
    SoundHandle play(int sound, int priority = 0, bool loop = false);
    // As play(), unless a play of the sound with the same loop flag was
    // started since the last end_frame() and still exists: then that
    // play's handle, and nothing new starts. Identical plays started in the
    // same frame would only add up to one louder, clipping voice.
    SoundHandle play_once_per_frame(int sound, int priority = 0, bool loop = false);
    // A game frame has ended (the engine calls it after each frame); plays
    // started before the first frame or between frames count with the next.
    void end_frame();
    // By a sound index: every play of it; by a handle: that play.
    void stop(std::int64_t sound_or_handle);
    void stop_all();
    void pause(std::int64_t sound_or_handle);
    void resume(std::int64_t sound_or_handle);
    void pause_all();
    void resume_all();
    // A play exists and is not paused (for a sound index: any play of it).
    bool is_playing(std::int64_t sound_or_handle) const;
    // A play exists and is paused (for a sound index: any play of it).
    bool is_paused(std::int64_t sound_or_handle) const;
    // 0..; applied to every play of a sound or to one play. Default 1.
    // Negative, NaN and infinite gains are taken as 0.
    void set_gain(std::int64_t sound_or_handle, double gain);
    double gain(SoundHandle handle) const;  // 0 for no such play
    void set_master_gain(double gain);
    // Seconds into the play's sound; 0 for no such play.
    double position(SoundHandle handle) const;
    // Moves a play, clamped to its sound's length; ignored for no such play.
    // The output crossfades into the new place over seek_fade frames (a
    // paused play, being silent, goes straight there); positions are exact
    // at once.
    void set_position(SoundHandle handle, double seconds);
    int playing_count() const;  // live plays, paused ones included

    // The audio device: `frames` stereo frames (2 * frames floats), mixed and
    // advanced; plays that reach their end (and do not loop) finish.
    void mix(float* out, int frames);
    // The null device: advances without output, exactly like mix().
    void advance(int frames);
    void advance_frame() { advance(frame_samples); }

    // Names of the sounds started since the last call, in order (the trace).
    // Keeps at most started_limit names between calls, the earliest ones.
    std::vector<std::string> take_started();

private:
    struct Voice {
        SoundHandle handle = no_sound;
        int sound = -1;
        int priority = 0;
        bool loop = false;
        bool paused = false;
        double gain = 1;
        std::int64_t position = 0;  // in sample frames
        std::uint64_t frame = 0;    // the game frame it started in
        std::int64_t fade_from = 0;  // the place a seek left, while fading out of it
        int fade_left = 0;           // frames of the crossfade still to play
    };
    // The voices that a sound index or handle names.
    template <class F>
    void for_each_named(std::int64_t sound_or_handle, F&& f);
    template <class F>
    bool any_named(std::int64_t sound_or_handle, F&& f) const;
    const Voice* find(SoundHandle handle) const;
    // Advances every unpaused play by `frames`, adding its samples into
    // `out` when given; finished plays leave. Called with the mutex held.
    void run(float* out, int frames);
    // One play; false when it has finished.
    bool run_voice(Voice& v, float* out, std::int64_t frames) const;
    // Adds `count` frames of the sound from `from` (silence past its end) times g.
    static void add_frames(const Sound& s, std::int64_t from, int count, float g, float* out);

    const Sounds& sounds_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // oldest first; capacity voice_limit, so mix() never allocates
    SoundHandle next_handle_ = first_sound_handle;
    std::uint64_t frame_ = 0;  // counts end_frame() calls
    double master_gain_ = 1;
    std::vector<std::string> started_;
};

}  // namespace engine
