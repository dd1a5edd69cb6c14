// wave_1's timeline, frames 6077-7929: its events in the order they run.
// The phases of these frames are still to be scripted.
#include "waves/wave_1_timeline.h"

namespace halvir {

std::span<const TimelineEvent> wave_1_frames_6077_7929() { return {}; }

}  // namespace halvir
