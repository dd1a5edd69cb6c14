// The sound catalogue: every sound the game plays by number or by name is
// there, can be heard, is short (the one loop aside), never clips and sits
// at a level near the others. Builds the sounds once for the whole suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "assets/catalogue.h"
#include "assets/synth.h"
#include "engine/engine.h"

namespace {

const engine::Sounds& catalogue() {
    static const engine::Sounds sounds = [] {
        engine::Engine eng;
        halvir::add_sounds(eng);
        return eng.sounds;
    }();
    return sounds;
}

// The numbers the game plays sounds by, with their roles.
struct Numbered {
    int index;
    std::string_view role;
};
constexpr Numbered numbered[] = {
    {0, "bone thorn launch"},
    {4, "heart bursts"},
    {7, "slam landing"},
    {9, "hurt"},
    {10, "default text voice"},
    {11, "flee"},
    {12, "heart cracks"},
    {13, "attack slash"},
    {15, "menu select"},
    {17, "blackout"},
    {18, "heal"},
    {19, "beam cannon arrives"},
    {20, "beam cannon fires"},
    {23, "title logo"},
    {24, "menu move"},
    {25, "blade warning beep"},
    {26, "after-image"},
    {27, "older wave's loop"},
    {28, "enemy down"},
    {30, "enemy hit"},
    {32, "thorn arrives"},
    {33, "blade bar blow"},
};

// Every sound name in the game's code and texts.
constexpr std::string_view named[] = {
    "snd_chick",
    "snd_coin_mobile",
    "snd_dialog",
    "snd_ding",
    "snd_egg_mobile",
    "snd_equip_mobile",
    "snd_heartshot",
    "snd_hurt_mobile",
    "snd_item_equip_mobile",
    "snd_menu_confirm_mobile",
    "snd_mercyadd_mobile",
    "snd_noise_mobile",
    "snd_pierce",
    "snd_save_sup",
    "snd_shakerbreaker",
    "snd_slam",
    "snd_slice",
    "snd_soulgun",
    "snd_spearappear_mobile",
    "snd_vorn",
    "snd_warn",
    "v_vorn",
};

// The voices that the text box plays once per print tick.
constexpr std::string_view voices[] = {"snd_dialog", "v_vorn", "snd_vorn"};
constexpr int default_voice = 10;
constexpr double tick_seconds = 4.0 / 60;  // a box prints every 4 frames

constexpr int loop_sound = 27;
constexpr int loud_beep = 25;  // played at gain 5
constexpr double loud_beep_gain = 5;

double play_gain(int index) {
    return index == loud_beep ? loud_beep_gain : 1;
}

TEST(Sounds, EveryNumberHoldsItsSound) {
    for (const auto& [index, role] : numbered)
        EXPECT_NE(catalogue().get(index), nullptr) << "sound " << index << " (" << role << ")";
}

TEST(Sounds, EveryNameResolves) {
    for (std::string_view name : named) EXPECT_GE(catalogue().find(name), 0) << name;
}

TEST(Sounds, EverySoundIsAudibleShortAndUnclipped) {
    int count = 0;
    for (int i = 0; i < catalogue().size(); ++i) {
        const engine::Sound* s = catalogue().get(i);
        if (!s) continue;
        ++count;
        SCOPED_TRACE(s->name);
        EXPECT_EQ(s->channels, 1);
        EXPECT_GT(halvir::synth::loudness(s->samples), 0.02);
        EXPECT_LE(halvir::synth::peak(s->samples) * play_gain(i), 1.0);
        if (i != loop_sound) {
            EXPECT_LT(s->seconds(), 3.0);
        }
    }
    EXPECT_GE(count, int(std::size(numbered) + std::size(named)) - 1);  // snd_slam is sound 7
}

TEST(Sounds, LevelsStayWithinTenDecibelsOfEachOther) {
    double loudest = 0, quietest = 1e9;
    for (int i = 0; i < catalogue().size(); ++i) {
        const engine::Sound* s = catalogue().get(i);
        if (!s) continue;
        const double level = halvir::synth::loudness(s->samples) * play_gain(i);
        loudest = std::max(loudest, level), quietest = std::min(quietest, level);
    }
    EXPECT_LT(loudest / quietest, 3.2);
}

TEST(Sounds, NoTwoSoundsAreTheSame) {
    const engine::Sounds& all = catalogue();
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j)
            if (all.get(i) && all.get(j)) {
                EXPECT_NE(all.get(i)->samples, all.get(j)->samples)
                    << all.get(i)->name << " " << all.get(j)->name;
            }
}

TEST(Sounds, VoiceBlipsEndBeforeTheNextTick) {
    EXPECT_LT(catalogue().get(default_voice)->seconds(), tick_seconds);
    for (std::string_view name : voices)
        EXPECT_LT(catalogue().get(catalogue().find(name))->seconds(), tick_seconds) << name;
}

// Played over and over, the loop must not click where its end meets its start.
TEST(Sounds, TheLoopJoinsWithoutASeam) {
    const auto& samples = catalogue().get(loop_sound)->samples;
    ASSERT_GT(samples.size(), std::size_t(engine::Mixer::rate));
    double largest_step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest_step = std::max(largest_step, double(std::fabs(samples[i] - samples[i - 1])));
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largest_step);
    EXPECT_LT(std::fabs(samples.front() - samples.back()), 0.05);
}

TEST(Sounds, AreTheSameEveryStart) {
    engine::Engine other;
    halvir::add_sounds(other);
    ASSERT_EQ(other.sounds.size(), catalogue().size());
    for (int i = 0; i < other.sounds.size(); ++i)
        if (other.sounds.get(i)) {
            EXPECT_EQ(other.sounds.get(i)->samples, catalogue().get(i)->samples) << i;
        }
}

// Named sounds fill the gaps between the numbers, and leave a taken place alone.
TEST(Sounds, NamedSoundsTakeOnlyFreePlaces) {
    engine::Engine eng;
    eng.sounds.set(1, engine::Sound{"mine", 1, {0.5f}});
    halvir::add_sounds(eng);
    EXPECT_EQ(eng.sounds.get(1)->name, "mine");
    for (const auto& [index, role] : numbered)
        EXPECT_NE(eng.sounds.get(index)->name, "mine") << role;
}

// The synthesiser shrugs off notes that would divide by zero or never end.
TEST(Synth, NonsenseNotesGiveSilenceNotFaults) {
    using halvir::synth::Note;
    const Note notes[] = {
        {.hold = 0.1, .freq = 0},
        {.hold = 0.1, .freq = -5},
        {.hold = 0.1, .freq = std::nan("")},
        {.hold = -1, .freq = 440, .env = {.release = 0}},
    };
    const auto samples = halvir::synth::render(notes, 0, false, 1);
    EXPECT_EQ(halvir::synth::peak(samples), 0);
    auto copy = samples;
    halvir::synth::normalise(copy, 0.3, 0.9);
    EXPECT_EQ(copy, samples);

    // An arpeggio with no step time is the plain note.
    const Note plain[] = {{.hold = 0.1, .freq = 440}};
    const Note stalled[] = {
        {.hold = 0.1, .freq = 440, .arp = {0, 7}, .arp_count = 2, .arp_step = 0}};
    EXPECT_EQ(halvir::synth::render(stalled, 0, false, 1),
              halvir::synth::render(plain, 0, false, 1));

    // A note that would last for ages is cut to a minute.
    const Note endless[] = {{.hold = 1e12, .freq = 440}};
    EXPECT_LE(halvir::synth::render(endless, 0, false, 1).size(),
              std::size_t(60 * engine::Mixer::rate));
}

}  // namespace
