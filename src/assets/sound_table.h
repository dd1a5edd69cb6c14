// The sound catalogue as data: every sound the game plays, by the name and
// (where the game uses one) the index number it is known by, described as
// synthesiser notes. Depends on the synthesiser's note type only. Does not
// render or register anything; sounds.cpp does.
#pragma once

#include <string_view>
#include <vector>

#include "assets/synth.h"

namespace halvir {

// What a sound is for decides how loud it is made.
enum class SoundRole {
    interface,  // menu moves, selects, touch-editor clicks, warning beeps
    voice,      // the text blips, one per typewriter tick
    effect,     // bullets appearing, pellets, shots, chimes
    impact,     // hits, slams, blasts, the heart breaking
    jingle,     // the title
    loop,       // a held background loop
};

struct SoundEntry {
    std::string_view name;
    int index = -1;  // the number the game plays it by; -1: known by name only
    SoundRole role = SoundRole::effect;
    std::vector<synth::Note> notes;
    bool loop = false;
    double length = 0;     // seconds; 0: until the last note has faded (loops set it)
    double level = 1;      // loudness relative to its role (sounds played in heaps are quieter)
    double play_gain = 1;  // the gain the game plays it at, made up for here
};

const std::vector<SoundEntry>& sound_table();

}  // namespace halvir
