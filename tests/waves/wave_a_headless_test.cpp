// wave_a end to end through the headless runner: the wave replaces the
// fight's in the battle's first frame; the watcher leaves the opening
// speech open for a long while, then reads it through with X and Z, lets
// the pattern run, presses Z once too early in the closing speech and once
// when it is read, and then watches the player's turn begin.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "attacks/bone.h"
#include "attacks/bone_wall.h"
#include "battle/System_State.h"
#include "battle/arena.h"
#include "battle/enemy.h"
#include "framework/overlays.h"
#include "framework/text_box.h"
#include "framework/text_markup.h"
#include "waves/wave_a.h"
#include "waves/wave_swap.h"

namespace {

using namespace halvir;

constexpr int snd_wave_loop = 27;
constexpr double left_open_until = 400;  // wave timer: the speech has long been typed by then

// One frame as the watcher saw it at its end.
struct Row {
    bool present = false;  // the wave is alive
    double frame = 0, timer = 0;
    bool start = false;
    int new_anchors = 0;  // edge-bone anchors made this frame
    int walls = 0;
    double fader_alpha = -1;
    double target_right = 0;  // the right edge of the box's target
    engine::InstanceId speech = engine::noone;
    bool speech_open = false, speech_read = false;
    double state = 0;
    bool slam = false, loop_sound = false;
    double head = -1, body = -1;
    std::string encounter, narration;
    std::size_t waves = 0;
};

class WaveA : public test::WaveSwapRun {
  protected:
    void SetUp() override {
        auto seen = std::make_shared<std::set<engine::InstanceId>>();
        auto alive =
            std::make_shared<std::map<engine::InstanceId, double>>();  // anchor: its birth row
        auto opening = std::make_shared<engine::InstanceId>(engine::noone);
        auto early_pressed = std::make_shared<bool>(false);
        auto tapper = std::make_shared<Tapper>();
        run(1700, engine::kind_of<wave_a>(),
            [this, seen, alive, opening, early_pressed, tapper](engine::Engine& e) {
                Row r;
                auto* w = static_cast<wave_a*>(e.world.first(engine::kind_of<wave_a>()));
                e.world.each(engine::kind_of<bullet_bone_point>(), [&](engine::Instance& a) {
                    if (seen->insert(a.id()).second) {
                        ++r.new_anchors;
                        (*alive)[a.id()] = double(rows.size());
                    }
                });
                std::erase_if(*alive, [&](const auto& entry) {
                    if (e.world.exists(entry.first)) return false;
                    lifetimes.push_back({entry.second, double(rows.size()) - entry.second});
                    return true;
                });
                if (const auto* arena = e.world.find_as<battle_Arena>(global.MainArena))
                    r.target_right = arena->Target.Position->x + arena->Target.Size->x / 2;
                r.walls = e.world.count(engine::kind_of<bullet_bone_wall>());
                if (auto* f = static_cast<fader*>(e.world.first(engine::kind_of<fader>())))
                    r.fader_alpha = f->_alpha1;
                r.state = global.State.Now;
                r.encounter = global.Battle.Encounter.text;
                r.waves = global.Waves.size();
                r.loop_sound = e.audio.is_playing(snd_wave_loop);
                if (auto* enemy = static_cast<enemy_0*>(e.world.first(engine::kind_of<enemy_0>())))
                    r.slam = enemy->slam, r.head = enemy->head_index, r.body = enemy->body_index;
                if (auto* s = e.world.find_as<System_State>(global.System_State))
                    if (auto* box = e.world.find_as<Text>(s->ins_encounter_text))
                        r.narration = encode_utf8(box->text);
                if (w) {
                    r.present = true;
                    r.frame = w->frame, r.timer = w->timer, r.start = w->start;
                    r.speech = w->dialog.text;
                    const auto* box = e.world.find_as<Text>(w->dialog.text);
                    r.speech_open = box != nullptr;
                    r.speech_read = box && box->final;
                    if (*opening == engine::noone) *opening = w->dialog.text;
                }
                rows.push_back(r);

                if (tapper->release(e) || !w) return;
                if (!w->start) {
                    // Left open, then read through: X finishes a page's typing,
                    // Z turns it, and at the end starts the pattern.
                    if (w->timer >= left_open_until && int(w->timer) % 6 == 0)
                        tapper->tap(e, int(w->timer) % 12 == 0 ? 'X' : 'Z');
                    return;
                }
                if (w->dialog.text == *opening || !e.world.find(w->dialog.text)) return;
                if (!*early_pressed) {
                    *early_pressed = true;
                    tapper->tap(e, 'Z');  // the closing speech is still typing
                } else if (r.speech_read) {
                    tapper->tap(e, 'Z');
                }
            });
    }

    // The first row where the wave has started, and the last with it alive.
    std::size_t confirm_row() const {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].start) return i;
        return rows.size();
    }
    std::size_t last_row() const {
        std::size_t last = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].present) last = i;
        return last;
    }

    std::vector<Row> rows;
    struct Lifetime {
        double born, frames;  // the row it was made in, and how many it lived
    };
    std::vector<Lifetime> lifetimes;  // of the edge bones that died in the run
};

TEST_F(WaveA, FadesInAndWaitsForTheConfirmHoweverLongTheSpeechStaysOpen) {
    ASSERT_FALSE(rows.empty());
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[1].timer, 0) << "its first update sees the timer at 0";
    EXPECT_EQ(rows[1].fader_alpha, 1) << "black at first";
    const std::size_t c = confirm_row();
    ASSERT_LT(c, rows.size());
    int open = 0;
    for (std::size_t i = 0; i < c; ++i) {
        const Row& r = rows[i];
        ASSERT_TRUE(r.present);
        EXPECT_EQ(r.frame, -1) << "row " << i;
        EXPECT_EQ(r.new_anchors + r.walls, 0) << "row " << i;
        if (r.timer == 61) {
            EXPECT_EQ(r.fader_alpha, 0) << "faded in";
        }
        if (r.timer > 80 && r.speech_open) ++open;
    }
    EXPECT_GT(open, 250) << "the speech stood open that long";
    EXPECT_GE(rows[c].timer, left_open_until);
}

TEST_F(WaveA, TheConfirmRunsTheFirstPatternFrameAndThenOneAFrame) {
    const std::size_t c = confirm_row();
    ASSERT_LT(c + 900, rows.size());
    const Row& r = rows[c];
    EXPECT_EQ(r.frame, 0);
    EXPECT_EQ(r.new_anchors, 6) << "six bottom-edge bones";
    EXPECT_EQ(r.walls, 1) << "the top wall";
    EXPECT_TRUE(r.slam);
    for (std::size_t i = c + 1; i <= last_row(); ++i) {
        ASSERT_EQ(rows[i].frame, rows[i - 1].frame + 1) << "row " << i;
        ASSERT_EQ(rows[i].timer, rows[i].frame - 1) << "row " << i;
    }
}

// Every edge bone of the pattern, by the pattern frame it is made in.
TEST_F(WaveA, MakesItsEdgeBonesOnSchedule) {
    std::map<double, int> expected{{0, 6}, {110, 1}, {690, 2}};
    for (int f = 161; f <= 271; f += 10) expected[f] = 2;
    for (int f = 461; f <= 516; f += 5) expected[f] = 2;
    std::map<double, int> made;
    for (std::size_t i = confirm_row(); i <= last_row(); ++i)
        if (rows[i].new_anchors) made[rows[i].frame] += rows[i].new_anchors;
    EXPECT_EQ(made, expected);
}

// The box slides right as it narrows: its right edge stays put.
TEST_F(WaveA, TheBoxClosesInFromTheLeftWhileThePairsSweep) {
    const std::size_t c = confirm_row();
    for (std::size_t i = c + 161; i < c + 460; ++i) {
        ASSERT_EQ(rows[i].frame, double(i - c));
        EXPECT_NEAR(rows[i].target_right, 602.5, 1e-9) << "frame " << rows[i].frame;
    }
}

// The bones of a pair live 180 frames, back beyond the right edge but still
// on the screen by then.
TEST_F(WaveA, EveryPairsBonesLive180Frames) {
    const std::size_t c = confirm_row();
    int pairs = 0;
    for (const Lifetime& l : lifetimes) {
        const double frame = rows[std::size_t(l.born)].frame;
        const bool pair = (frame >= 161 && frame <= 271) || (frame >= 461 && frame <= 516);
        if (!pair || l.born < double(c)) continue;
        ++pairs;
        EXPECT_NEAR(l.frames, 180, 1) << "made in frame " << frame;
    }
    EXPECT_EQ(pairs, 48) << "24 pairs";
}

TEST_F(WaveA, TheClosingSpeechTakesTheConfirmOnlyOnceReadAndEndsTheTurn) {
    const std::size_t c = confirm_row(), last = last_row();
    ASSERT_LT(last + 1, rows.size());
    // The closing speech opens at timer 800, pattern frame 801.
    std::size_t opened = 0;
    for (std::size_t i = c + 1; i <= last; ++i)
        if (rows[i].speech != rows[i - 1].speech) opened = i;
    ASSERT_GT(opened, c);
    EXPECT_EQ(rows[opened].timer, 800);
    EXPECT_EQ(rows[opened].frame, 801);
    EXPECT_GT(last, opened + 2) << "the early Z did not end it";
    EXPECT_TRUE(rows[last].speech_read);

    const Row& after = rows[last + 1];
    EXPECT_FALSE(after.present);
    EXPECT_EQ(after.waves, 0u);
    EXPECT_EQ(after.state, 0) << "back to the command buttons";
    EXPECT_EQ(after.encounter, wave_a_encounter);
    EXPECT_TRUE(after.loop_sound);
    EXPECT_EQ(after.head, 0);
    EXPECT_EQ(after.body, 0);
    EXPECT_EQ(after.walls, 0) << "the end of the turn clears the walls";
}

TEST_F(WaveA, ThePlayersTurnShowsTheNewEncounterText) {
    const Row& r = rows.back();
    EXPECT_EQ(r.state, 0);
    EXPECT_NE(r.narration.find("言语是无效的。"), std::string::npos) << r.narration;
}

}  // namespace
