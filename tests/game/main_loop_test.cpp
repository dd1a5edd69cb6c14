// The main object's fixed per-frame order: one battle frame, recorded from
// the kinds it drives, matches the game's tables row by row; the waves'
// row re-reads its list and skips dead members.
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/kinds.h"
#include "engine/render.h"
#include "fixture.h"
#include "framework/System_Main.h"
#include "framework/main_loop.h"

namespace {

using test::GameTest;

// Every user handler the main object runs in one frame, in order, as
// "kind uN". Passes that other handlers start (a state entry run by a
// handler, say) are not the main object's and are left out.
std::vector<std::string> record_frame(engine::Engine& eng) {
    std::vector<std::string> calls;
    const engine::KindId main = engine::kind_of<halvir::System_Main>();
    eng.world.perform_observer = [&](engine::KindId kind, engine::Handler handler, int n) {
        const engine::Instance* self = eng.world.self();
        if (handler != engine::Handler::user || !self || self->kind() != main) return;
        calls.push_back(engine::kinds().info(kind)->name + " u" + std::to_string(n));
    };
    eng.run_frame();
    eng.world.perform_observer = nullptr;
    return calls;
}

TEST_F(GameTest, OneBattleFrameRunsTheTablesInOrder) {
    enter_battle();
    const std::vector<std::string> expected = {
        // begin step (the calls between them: timer, animations, spawn
        // manager, the waves, the soul in the enemy's turn)
        "System_Camera u1", "battle_Arena u1", "System_State u4", "System_State u1",
        "battle_Slice u1", "soul_platform u1", "battle_Soul u1",
        // step
        "System_State u5", "Text u1", "Text u2", "battle_soul_flee u1", "soul_shadow u1",
        "soul_shield u1", "soul_shield_shadow u1", "soul_bullet u1", "Enemy_Hurt u1",
        "System_Effect u1", "soul_line u1", "bullet_gb u1", "battle_gb_main u1",
        "battle_gb_beam u1", "bullet_gb u2", "bullet_bone_wall u1", "bullet_bone_arena u1",
        "bullet_bone u1", "battle_bone_thron u1", "bullet_spear u1", "bullet_box u1",
        "bullet_bullet u1", "bullet_blade u1",
        // end step
        "bullet_bone u2", "battle_Soul u2", "System_State u6", "System_UI u1", "object_nil u1",
        // draw, bottom to top
        "System_UI u0", "Enemy_Dialog u0", "enemy_0 u0", "battle_Arena u0", "System_State u0",
        "battle_target u0", "battle_target_choice u0", "battle_soul_flee u0", "Enemy_Hurt u0",
        "Text u0", "soul_line u0", "bullet_bone_wall u0", "bullet_bone u0", "soul_platform u0",
        "soul_shadow u0", "soul_shield u0", "soul_bullet u0", "battle_Soul u0", "bullet_spear u0",
        "bullet_box u0", "bullet_bullet u0", "soul_shield_shadow u0", "bullet_blade u0",
        "bullet_gb u2", "bullet_gb u0", "battle_bone_thron u0",
        // draw end
        "battle_Slice u0", "System_Effect u3", "battle_Arena u3", "battle_gb_beam u0",
        "battle_gb_main u0", "bullet_blade_1 u0", "System_Effect u0", "System_Effect u2",
        "object_nil u0", "System_Death u0",
    };
    EXPECT_EQ(record_frame(eng), expected);
}

TEST_F(GameTest, TheSoulMovesOnlyInTheEnemysTurn) {
    enter_battle();
    auto soul_rows = [&] {
        int n = 0;
        for (const std::string& call : record_frame(eng)) n += call == "battle_Soul u1";
        return n;
    };
    EXPECT_EQ(soul_rows(), 1);
    halvir::global.State.Now = 0;
    EXPECT_EQ(soul_rows(), 0);
}

// Stand-ins for waves: one counts its runs, one ends the turn by emptying
// the list, as EndWave does.
struct CountingWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_CountingWave";
    int runs = 0;
    void on_user(int n) override { runs += n == 1; }
};
struct EndingWave : engine::Instance {
    static constexpr std::string_view kind_name = "test_EndingWave";
    void on_user(int n) override {
        if (n == 1) halvir::global.Waves.clear();
    }
};

TEST_F(GameTest, TheWavesRowRereadsItsListAndSkipsDeadMembers) {
    auto& w = eng.world;
    const auto layer = w.layer_get_id("Instances");
    auto& first = w.create<CountingWave>(0, 0, layer);
    auto& dead = w.create<CountingWave>(0, 0, layer);
    auto& ender = w.create<EndingWave>(0, 0, layer);
    auto& after = w.create<CountingWave>(0, 0, layer);
    w.destroy(dead);
    halvir::global.Waves = {first.id(), dead.id(), ender.id(), after.id()};

    halvir::Waves_Step();
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(dead.runs, 0);
    EXPECT_EQ(after.runs, 0) << "the loop stops once a wave has emptied the list";
    EXPECT_TRUE(halvir::global.Waves.empty());
}

// The draw end's RGB split, on a striped frame copied into the effect
// surface as the screen effects leave it.
class RgbSplit : public GameTest {
protected:
    RgbSplit() {
        r.begin_frame();
        for (int x = 0; x < 640; x += 8) r.draw_rectangle(x, 0, x + 3, 479, engine::Corners::all(0xC08040), 1);
        before = r.frame();
        halvir::global.surface_effect = r.surface_create(640, 480);
        r.copy_frame(halvir::global.surface_effect);
    }
    // The frame's colours, as the player sees them.
    static std::vector<engine::Color> colours(const engine::Image& image) {
        std::vector<engine::Color> out;
        for (engine::Pixel p : image.pixels) out.push_back(engine::pixel_color(p));
        return out;
    }
    engine::Renderer& r = eng.renderer;
    engine::Image before;
};

TEST_F(RgbSplit, WithNoOffsetsRedrawsTheFrameUnchanged) {
    halvir::global.awawa = true;
    halvir::RGB_Split_Pass();
    EXPECT_EQ(colours(r.frame()), colours(before));
}

TEST_F(RgbSplit, MovesEachChannelByItsOffset) {
    halvir::global.awawa = true;
    halvir::global.rgb_offset = {{{2, 0}, {0, 0}, {0, 0}}};
    halvir::RGB_Split_Pass();
    // Stripe at x 0..3: red now covers 2..5, green and blue stay on 0..3.
    const auto& f = r.frame();
    EXPECT_EQ(engine::color_red(engine::pixel_color(f.at(1, 10))), 0);
    EXPECT_EQ(engine::color_green(engine::pixel_color(f.at(1, 10))), 0x80);
    EXPECT_EQ(engine::color_red(engine::pixel_color(f.at(5, 10))), 0x40);
    EXPECT_EQ(engine::color_green(engine::pixel_color(f.at(5, 10))), 0);
}

TEST_F(RgbSplit, IsSkippedWhenOffOrWithoutTheFrameCopy) {
    halvir::RGB_Split_Pass();  // off
    EXPECT_EQ(colours(r.frame()), colours(before));
    halvir::global.awawa = true;
    halvir::global.rgb_offset = {{{2, 0}, {0, 0}, {0, 0}}};
    r.lose_surface(halvir::global.surface_effect);
    halvir::RGB_Split_Pass();
    EXPECT_EQ(colours(r.frame()), colours(before)) << "no copy: the frame stays, not black";
}

}  // namespace
