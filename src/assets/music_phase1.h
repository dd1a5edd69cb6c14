// The fight's music, phase1: a score kept as data (sections, chord
// progressions, motifs, bass and drum patterns) that the sequencer turns
// into events and plays as a stream. Its grid is the fight's: bars of
// exactly 65 frames (52,000 samples, four beats), downbeats on the wave's
// frames that are multiples of 65, sections changing where the fight's
// phases begin, rests under the six blackouts, and a final hit on frame
// 12,025. Depends on the sequencer and the engine's sound table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "assets/sequencer.h"

namespace engine {
class Engine;
}

namespace halvir {

namespace phase1 {
inline constexpr int frame_samples = music::rate / 60;  // one game frame: 800 samples
inline constexpr int bar_frames = 65;
inline constexpr std::int64_t bar_samples = std::int64_t(bar_frames) * frame_samples;
inline constexpr std::int64_t final_hit_frame = 12025;
inline constexpr std::int64_t length_frames = 12300;  // the final hit rings out
// The frames where a blackout starts; each is black for 31 frames. The
// music is paused under the blackout and sought back to the wave's clock as
// it ends; it rests two frames longer, so that it comes back in silence and
// without a click on the next note.
inline constexpr std::array<std::int64_t, 6> blackout_frames{7930, 8417, 8840, 9295, 9425, 9555};
inline constexpr std::int64_t blackout_length = 31;
inline constexpr std::int64_t blackout_rest = blackout_length + 2;
}  // namespace phase1

// The whole track, made from the score (cheap: events only, nothing rendered).
std::shared_ptr<const music::Track> make_phase1();

// Puts phase1 into the engine's sound table under its name.
void add_music(engine::Engine& engine);

}  // namespace halvir
