// The timeline of wave_1: its events by frame, phase by phase. An event
// runs on one frame, on every frame of an inclusive range, or on the frames
// of a range that are multiples of a period. The dispatcher runs, for the
// wave's current timer, every event that meets it, in the order the
// sections and their tables list them, so two events on one frame run in
// their listing order, also across sections. Depends on wave_1 only.
#pragma once

#include <span>

namespace halvir {

struct wave_1;

struct TimelineEvent {
    double from = 0, to = 0;  // inclusive frames
    double every = 0;         // 0: every frame of the range; else frames that are multiples of it
    void (*run)(wave_1&) = nullptr;

    bool meets(double t) const;  // with the game's tolerance
};

constexpr TimelineEvent at(double frame, void (*run)(wave_1&)) { return {frame, frame, 0, run}; }
constexpr TimelineEvent span(double from, double to, void (*run)(wave_1&)) { return {from, to, 0, run}; }
constexpr TimelineEvent every(double from, double to, double period, void (*run)(wave_1&)) {
    return {from, to, period, run};
}

// The sections, each in a file of its own, in the order they run.
std::span<const TimelineEvent> wave_1_frames_1_2209();
std::span<const TimelineEvent> wave_1_frames_2210_4224();
std::span<const TimelineEvent> wave_1_frames_4225_6076();
std::span<const TimelineEvent> wave_1_frames_6077_7929();
std::span<const TimelineEvent> wave_1_frames_7930_9749();
std::span<const TimelineEvent> wave_1_frames_9750_12057();

// Runs the events of the wave's current timer.
void wave_1_timeline(wave_1& wave);

}  // namespace halvir
