// Synthesises every sound of the catalogue at start-up and puts it into the
// engine's sound table: numbered sounds at their numbers, the others in the
// lowest free places. Each is brought to the loudness of its role, so a menu
// blip and a cannon blast sit where they should against each other and no
// sound clips. Depends on the synthesiser, the catalogue data and the
// engine's sound table. Music is not made here.
#include <cstdint>
#include <string_view>

#include "assets/catalogue.h"
#include "assets/sound_table.h"
#include "assets/synth.h"
#include "engine/engine.h"

namespace halvir {

namespace {

static_assert(synth::rate == engine::Mixer::rate);

// Loudness (the loudest 10 ms, RMS) for each role, in the order of SoundRole.
constexpr double role_loudness[] = {
    0.22,  // interface
    0.18,  // voice: heard fifteen times a second while text types
    0.25,  // effect
    0.32,  // impact
    0.25,  // jingle
    0.15,  // loop: under everything else for as long as it plays
};
// Headroom left under full scale by every sound.
constexpr double peak_ceiling = 0.9;

// The noise of each sound is seeded by its name, so it never changes.
std::uint32_t seed_of(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

engine::Sound make_sound(const SoundEntry& entry) {
    std::vector<float> samples =
        synth::render(entry.notes, entry.length, entry.loop, seed_of(entry.name));
    const double gain = entry.play_gain > 0 ? entry.play_gain : 1;
    const double level = role_loudness[static_cast<int>(entry.role)] * entry.level;
    synth::normalise(samples, level / gain, peak_ceiling / gain);
    return engine::Sound{std::string(entry.name), 1, std::move(samples)};
}

}  // namespace

void add_sounds(engine::Engine& engine) {
    engine::Sounds& sounds = engine.sounds;
    for (const SoundEntry& entry : sound_table())
        if (entry.index >= 0) sounds.set(entry.index, make_sound(entry));
    int free = 0;
    for (const SoundEntry& entry : sound_table()) {
        if (entry.index >= 0) continue;
        while (sounds.get(free)) ++free;
        sounds.set(free, make_sound(entry));
    }
}

}  // namespace halvir
