// WC_Vorn: a calm loop, kept as a score (a progression, two melodies, a
// bass and an arpeggio pattern) that our sequencer plays as a stream. It
// loops without a seam: the notes that ring past the end are also heard,
// from their proper point, at the start, so the loop's end flows into its
// beginning as if the piece went round forever. Depends on the sequencer
// and the engine's sound table.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/sequencer.h"

namespace engine {
class Engine;
}

namespace halvir {

namespace wc_vorn {
inline constexpr std::int64_t step_samples =
    music::rate * 3 / 16;                                       // a sixteenth at 80 beats a minute
inline constexpr std::int64_t bar_samples = 16 * step_samples;  // 3 s
inline constexpr int bars = 16;
inline constexpr std::int64_t length_samples = bars * bar_samples;  // 48 s

// One time round the score, its notes as written: those near the end ring
// on past it.
std::vector<music::Event> score();
}  // namespace wc_vorn

// The loop: the score with the tails that ring past the end also sounding
// at the start.
std::shared_ptr<const music::Track> make_WC_Vorn();

// Puts WC_Vorn into the engine's sound table under its name.
void add_wc_vorn(engine::Engine& engine);

}  // namespace halvir
