// The dispatcher of wave_1's timeline: the sections in their order, each
// event tested against the wave's timer with the game's tolerance.
#include "waves/wave_1_timeline.h"

#include <array>

#include "framework/helpers.h"
#include "waves/wave_1.h"

namespace halvir {

bool TimelineEvent::meets(double t) const {
    if (!InTimer(t, from, to)) return false;
    return every <= 0 || TimerSpace(t, every);
}

void wave_1_timeline(wave_1& wave) {
    using Section = std::span<const TimelineEvent> (*)();
    static constexpr std::array<Section, 6> sections{
        wave_1_frames_1_2209,    wave_1_frames_2210_4224, wave_1_frames_4225_6076,
        wave_1_frames_6077_7929, wave_1_frames_7930_9749, wave_1_frames_9750_12057,
    };
    const double t = wave.timer;
    for (Section section : sections) {
        for (const TimelineEvent& event : section()) {
            if (event.run && event.meets(t)) event.run(wave);
        }
    }
}

}  // namespace halvir
