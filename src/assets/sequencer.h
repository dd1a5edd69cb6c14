// Our sequencer: a piece of music as a list of note events on a grid of
// sample frames, played by a small set of instruments and rendered on
// demand, sample by sample, as a stream the mixer plays. Every sample is a
// function of its own position only (closed-form oscillators and envelopes,
// noise hashed from the position), so a stretch rendered after a seek is
// exactly the stretch the track holds there, and nothing is rendered ahead.
// Depends on the engine's stream interface. Knows no score: the pieces
// (music_phase1.cpp) make the events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"

namespace halvir::music {

inline constexpr int rate = engine::Mixer::rate;

enum class Instrument {
    lead,      // bright pulse with a slight vibrato: the motif
    echo,      // the lead's softer, rounder copy: echoes and counter-lines
    bass,      // triangle with a pulse edge
    arp,       // thin pulse, sixteenths over the chord
    pad,       // two detuned soft saws: held chords
    kick,      // sine with a falling pitch
    snare,     // noise and a short tone
    hat,       // short bright noise
    open_hat,  // longer bright noise
    crash,     // long bright noise
    boom,      // the final hit's low body
};

struct Event {
    std::int64_t start = 0;    // sample frame
    std::int64_t hold = 0;     // samples from the start to the release
    std::int64_t release = 0;  // samples the release takes to silence
    Instrument instrument = Instrument::lead;
    double pitch = 60;   // MIDI note number (69 is 440 Hz); drums ignore it
    double volume = 1;
    double pan = 0;      // -1 left .. 1 right
    std::int64_t end() const { return start + hold + release; }
};

// The release an instrument takes when a score does not shorten it.
std::int64_t default_release(Instrument instrument);

// A note of `length` samples from `start` with the instrument's own release,
// held a hair short of its length so that repeated notes are heard as two.
Event note_event(std::int64_t start, double length, Instrument instrument, double pitch,
                 double volume, double pan);

class Track final : public engine::SoundStream {
public:
    // Events in any order; `frames` long; `gain` scales the whole mix, which
    // a soft limiter keeps under full scale.
    Track(std::vector<Event> events, std::int64_t frames, double gain);
    std::int64_t frames() const override { return frames_; }
    void render(std::int64_t from, int count, float* out) const override;
    const std::vector<Event>& events() const { return events_; }  // by start

private:
    // What an event's samples need that does not change while it sounds,
    // worked out once here rather than on the audio thread.
    struct Voice {
        double frequency;      // Hz
        double hold, release;  // seconds
        double left, right;    // the level on each side, panned
    };

    std::vector<Event> events_;
    std::vector<Voice> voices_;  // one for each event, in the same order
    std::int64_t frames_ = 0;
    std::int64_t longest_ = 0;  // the longest event, for finding those under a stretch
    double gain_ = 1;
};

// Adds `track` to the engine's sounds as stereo music named `name`, in the
// first free place (after the numbered sounds, which take theirs first).
void add_track(engine::Engine& engine, std::string name, std::shared_ptr<const Track> track);

}  // namespace halvir::music
