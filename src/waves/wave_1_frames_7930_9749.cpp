// wave_1's timeline, frames 7930-9749: four scenes, each opened by a
// blackout of 32 frames that hides the change of scene (the last scene has
// three). The attacks of the scenes are still to be scripted; the
// blackouts are here because the music rests under them.
#include "waves/wave_1_timeline.h"

#include <array>

#include "waves/wave_1.h"

namespace halvir {

namespace {

void blackout(wave_1& w) { w.Create_Black(32); }

constexpr std::array events{
    at(7930, blackout),
    at(8417, blackout),
    at(8840, blackout),
    at(9295, blackout),
    at(9425, blackout),
    at(9555, blackout),
};

}  // namespace

std::span<const TimelineEvent> wave_1_frames_7930_9749() { return events; }

}  // namespace halvir
