// wave_1's timeline, frames 2210-4224: its events in the order they run.
// The phases of these frames are still to be scripted.
#include "waves/wave_1_timeline.h"

namespace halvir {

std::span<const TimelineEvent> wave_1_frames_2210_4224() { return {}; }

}  // namespace halvir
