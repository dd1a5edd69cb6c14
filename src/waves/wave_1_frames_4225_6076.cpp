// wave_1's timeline, frames 4225-6076: its events in the order they run.
// The phases of these frames are still to be scripted.
#include "waves/wave_1_timeline.h"

namespace halvir {

std::span<const TimelineEvent> wave_1_frames_4225_6076() { return {}; }

}  // namespace halvir
