// The sprite catalogue against what the game's code asks of it: every sprite
// it names (by name or by number) is there with pictures, has the frames the
// code shows, and the sprites that collide or that the code places by
// measure have the shapes it relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assets/catalogue.h"
#include "engine/engine.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// A sprite named by the game, by name or (name empty) by number.
struct Ref {
    std::string_view name;
    int number = -1;
};
std::string describe(const Ref& r) {
    return r.name.empty() ? "sprite " + std::to_string(r.number) : std::string(r.name);
}

// One engine with the catalogue for the whole suite: drawing it is the
// slow part.
class Sprites : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine_ = new engine::Engine;
        halvir::add_sprites(*engine_);
    }
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
    }
    static const engine::Sprite* get(const Ref& r) {
        const int index = r.name.empty() ? r.number : engine_->sprites.find(r.name);
        return engine_->sprites.get(index);
    }
    static const engine::Sprite& must(const Ref& r) {
        const engine::Sprite* s = get(r);
        if (!s) throw std::runtime_error(describe(r) + " is missing");
        return *s;
    }
    static inline engine::Engine* engine_ = nullptr;
};

// Every sprite the game's code names.
const Ref named[] = {
    {"spr_SpeechBubbles_right"},
    {"spr_analog_scale"},
    {"spr_analog_type"},
    {"spr_arena_collision"},
    {"spr_arrow_leftright_mobile"},
    {"spr_background_0"},
    {"spr_background_1"},
    {"spr_battle_soul_flee"},
    {"spr_battle_soul_hurt_box"},
    {"spr_battle_soul"},
    {"spr_black_mobile"},
    {"spr_blade_blaster"},
    {"spr_blade_warn"},
    {"spr_body"},
    {"spr_bone_round_body"},
    {"spr_bone_round_head"},
    {"spr_bone_thron"},
    {"spr_bone_wall"},
    {"spr_bullet_spear"},
    {"spr_button_act"},
    {"spr_button_down"},
    {"spr_button_fight"},
    {"spr_button_h"},
    {"spr_button_item"},
    {"spr_button_left"},
    {"spr_button_mercy"},
    {"spr_button_restart"},
    {"spr_button_right"},
    {"spr_button_scale"},
    {"spr_button_up"},
    {"spr_c_button"},
    {"spr_controls_config"},
    {"spr_controls_opacity"},
    {"spr_death_title"},
    {"spr_gb_2"},
    {"spr_gb_beam"},
    {"spr_gb"},
    {"spr_hat"},
    {"spr_head"},
    {"spr_heartbullet"},
    {"spr_hpname"},
    {"spr_joybase"},
    {"spr_joystick"},
    {"spr_kr"},
    {"spr_logo"},
    {"spr_miss"},
    {"spr_mobile_pad"},
    {"spr_mobilekey"},
    {"spr_nil"},
    {"spr_reset_config"},
    {"spr_settings_mobile"},
    {"spr_slice"},
    {"spr_soul_hard"},
    {"spr_soul_platform"},
    {"spr_soul_shield"},
    {"spr_target_choice"},
    {"spr_target"},
    {"spr_warn"},
    {"spr_x_button"},
    {"spr_z_button"},
    {"pixel_2"},
    {"test"},
    {"", 4},
    {"", 19},
    {"", 20},
    {"", 27},
    {"", 38},
    {"", 41},
    {"", 46},
    {"", 55},
};

TEST_F(Sprites, EveryNameAndNumberTheGameUsesHasPictures) {
    for (const Ref& r : named) {
        SCOPED_TRACE(describe(r));
        const engine::Sprite* s = get(r);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->frames.empty());  // no placeholder
        EXPECT_EQ(s->frame_count, int(s->frames.size()));
        for (const engine::Image& f : s->frames) {
            EXPECT_EQ(f.width, s->width);
            EXPECT_EQ(f.height, s->height);
        }
    }
}

TEST_F(Sprites, NumberedSpritesHoldTheirRoles) {
    // The bubble that the speech object starts with is the default bubble.
    EXPECT_EQ(engine_->sprites.find("spr_SpeechBubbles_right"), 4);
    // The legs are drawn stretched onto corners: they need no shape.
    EXPECT_FALSE(must({"", 46}).mask);
}

struct FrameCase {
    Ref sprite;
    int frames;  // at least: the highest frame the code shows, plus 1
};
const FrameCase frame_cases[] = {
    {{"spr_battle_soul"}, 2},  // frame 1 in bouncing mode
    {{"spr_soul_hard"}, 6},    // 0 cracked, 1-5 shards
    {{"spr_soul_shield"}, 3},  // raised, flash, after-image
    {{"spr_heartbullet"}, 2},
    {{"spr_soul_platform"}, 2},  // by platform type
    {{"spr_bullet_spear"}, 3},   // plain, nearest, type 1
    {{"spr_bone_thron"}, 2},
    {{"", 20}, 2},       // white and coloured
    {{"spr_gb"}, 4},     // the mouth opening, 0 to 3
    {{"", 19}, 6},       // the older head: 0-3 opening, 4 and 5 firing
    {{"spr_slice"}, 8},  // the blade's slash runs past frame 7
    {{"spr_target_choice"}, 2},
    {{"", 55}, 2},  // animated
    {{"spr_button_fight"}, 2},
    {{"spr_button_act"}, 2},
    {{"spr_button_item"}, 2},
    {{"spr_button_mercy"}, 2},
    {{"spr_head"}, 21},  // the wave shows face 20
    {{"spr_body"}, 11},
    {{"spr_hat"}, 11},        // the wave shows pose 10
    {{"spr_ow_player"}, 10},  // the walker's table
    {{"spr_joybase"}, 2},
    {{"spr_joystick"}, 2},
    {{"spr_settings_mobile"}, 2},
    {{"spr_mobile_pad"}, 2},
    {{"spr_button_scale"}, 2},
    {{"spr_analog_scale"}, 2},  // by mobile_cn
    {{"spr_analog_type"}, 2},
    {{"spr_controls_opacity"}, 2},
    {{"spr_controls_config"}, 2},
    {{"spr_reset_config"}, 2},
};

TEST_F(Sprites, EachHasTheFramesTheCodeShows) {
    for (const FrameCase& c : frame_cases) {
        SCOPED_TRACE(describe(c.sprite));
        EXPECT_GE(must(c.sprite).frame_count, c.frames);
    }
}

// The collision box measured from the origin (left, up, right, down; up is
// negative when the box starts below the origin), each within a range.
struct Range {
    double min, max;
};
constexpr Range exactly(double v) {
    return {v, v};
}
constexpr Range at_least(double v) {
    return {v, inf};
}
struct ShapeCase {
    Ref sprite;
    Range left, up, right, down;
    const char* why;
};
const ShapeCase shape_cases[] = {
    {{"pixel_2"}, exactly(1), exactly(1), exactly(1), exactly(1), "half a size gives that size"},
    {{"spr_bone_round_body"},
     at_least(1),
     exactly(1),
     at_least(1),
     exactly(1),
     "2 tall about its centre"},
    {{"spr_bone_round_head"},
     at_least(1),
     exactly(6),
     at_least(1),
     exactly(0),
     "reaches 6 beyond its origin, away from the body"},
    {{"spr_bone_wall"},
     at_least(320),
     exactly(0),
     at_least(320),
     at_least(505),
     "covers a side and lies p inside at push p"},
    {{"spr_gb_beam"},
     at_least(1),
     exactly(0),
     at_least(1),
     at_least(800),
     "starts at the mouth and crosses the screen"},
    {{"spr_arena_collision"},
     exactly(0.5),
     exactly(-1),
     exactly(0.5),
     at_least(2),
     "inner edge y scale below the origin, length ten times the x scale over 10"},
    {{"spr_ow_wall"}, exactly(0), exactly(0), exactly(50), exactly(50), "a 50 by 50 block"},
    {{"spr_soul_platform"}, exactly(24), at_least(1), exactly(24), at_least(1), "48 long"},
    {{"spr_battle_soul"},
     at_least(4),
     at_least(4),
     at_least(4),
     {4, 9.5},
     "lands on a wall: ends less than 9.5 below its centre"},
};

TEST_F(Sprites, CollisionShapesAreWhereTheCodeExpectsThem) {
    for (const ShapeCase& c : shape_cases) {
        SCOPED_TRACE(describe(c.sprite) + ": " + c.why);
        const engine::Sprite& s = must(c.sprite);
        ASSERT_TRUE(s.mask);
        const double got[] = {s.xorigin - s.mask->left, s.yorigin - s.mask->top,
                              s.mask->right - s.xorigin, s.mask->bottom - s.yorigin};
        const Range want[] = {c.left, c.up, c.right, c.down};
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(got[k], want[k].min) << "side " << k;
            EXPECT_LE(got[k], want[k].max) << "side " << k;
        }
    }
}

TEST_F(Sprites, BeamPicturesMatchTheBeamsShape) {
    const engine::Sprite& shape = must({"spr_gb_beam"});
    for (int number : {27, 38}) {
        SCOPED_TRACE(number);
        const engine::Sprite& picture = must({"", number});
        EXPECT_EQ(picture.width, shape.width);
        EXPECT_EQ(picture.xorigin, shape.xorigin);
        EXPECT_EQ(picture.yorigin, 0);
        EXPECT_GE(picture.height, 800);
    }
}

TEST_F(Sprites, TheSoulsHurtBoxLiesInsideItsBody) {
    const engine::Sprite& body = must({"spr_battle_soul"});
    const engine::Sprite& hurt = must({"spr_battle_soul_hurt_box"});
    ASSERT_TRUE(body.mask && hurt.mask);
    EXPECT_EQ(hurt.xorigin, body.xorigin);
    EXPECT_EQ(hurt.yorigin, body.yorigin);
    const auto& b = *body.mask;
    const auto& h = *hurt.mask;
    EXPECT_GT(h.left, b.left);
    EXPECT_GT(h.top, b.top);
    EXPECT_LT(h.right, b.right);
    EXPECT_LT(h.bottom, b.bottom);
}

TEST_F(Sprites, NilHasNeitherPictureNorShape) {
    const engine::Sprite& nil = must({"spr_nil"});
    EXPECT_FALSE(nil.mask);
    for (const engine::Image& f : nil.frames)
        for (engine::Pixel p : f.pixels) EXPECT_EQ(engine::pixel_alpha(p), 0);
}

// Width of the topmost and bottommost rows of ink in frame 0.
std::pair<int, int> end_widths(const engine::Sprite& s) {
    const engine::Image& f = s.frames.at(0);
    auto row_width = [&](int y) {
        int n = 0;
        for (int x = 0; x < f.width; ++x) n += engine::pixel_alpha(f.at(x, y)) != 0;
        return n;
    };
    int top = 0, bottom = f.height - 1;
    while (top < f.height && row_width(top) == 0) ++top;
    while (bottom > top && row_width(bottom) == 0) --bottom;
    return {row_width(top), row_width(bottom)};
}

TEST_F(Sprites, PointedPicturesPointWhereTheyFly) {
    // At angle 0: the spear points up (its drawn angle is its bearing), the
    // cannons' thorn (sprite 20) points down, the way it flies, and the
    // flying thorn's picture points up, as it is drawn half turned.
    struct Case {
        Ref sprite;
        bool up;
    };
    for (const Case& c : {Case{{"spr_bullet_spear"}, true}, Case{{"", 20}, false},
                          Case{{"spr_bone_thron"}, true}}) {
        SCOPED_TRACE(describe(c.sprite));
        const auto [top, bottom] = end_widths(must(c.sprite));
        if (c.up)
            EXPECT_LT(top, bottom);
        else
            EXPECT_GT(top, bottom);
    }
}

TEST_F(Sprites, TheSwingingSpearIsHeadedAtBothEndsThePlainOnesAtOne) {
    // The swinging spear keeps a drawn angle half a turn off its last
    // approach: its picture reads the same from either end.
    const engine::Sprite& spear = must({"spr_bullet_spear"});
    auto ink_mirrors = [](const engine::Image& f) {
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if ((engine::pixel_alpha(f.at(x, y)) != 0) !=
                    (engine::pixel_alpha(f.at(x, f.height - 1 - y)) != 0))
                    return false;
        return true;
    };
    EXPECT_FALSE(ink_mirrors(spear.frames.at(0)));
    EXPECT_FALSE(ink_mirrors(spear.frames.at(1)));
    EXPECT_TRUE(ink_mirrors(spear.frames.at(2)));
}

TEST_F(Sprites, TheSlashReachesFrameSixExactly) {
    // The attack removes the slash in the first frame whose index is exactly
    // 6, with the animation at 12 times the sprite's speed.
    const engine::Sprite& slice = must({"spr_slice"});
    double index = 0;
    int frames = 0;
    while (index < 6 && frames < 1000) {
        index += 12 * slice.speed;
        ++frames;
    }
    EXPECT_EQ(index, 6.0);
    EXPECT_LT(frames, 60);  // a blow, not a pause
}

TEST_F(Sprites, TouchControlsHaveTheirSizes) {
    struct Case {
        Ref sprite;
        int width, height;
    };
    const Case cases[] = {
        {{"spr_z_button"}, 27, 29},       {{"spr_x_button"}, 27, 29},
        {{"spr_c_button"}, 27, 29},       {{"spr_button_h"}, 27, 29},
        {{"spr_button_restart"}, 27, 29}, {{"spr_button_left"}, 27, 29},
        {{"spr_button_up"}, 27, 29},      {{"spr_button_right"}, 27, 29},
        {{"spr_button_down"}, 27, 29},    {{"spr_joybase"}, 59, 59},
        {{"spr_joystick"}, 41, 41},       {{"spr_settings_mobile"}, 19, 25},
        {{"spr_mobile_pad"}, 19, 25},     {{"spr_reset_config"}, 79, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.sprite));
        const engine::Sprite& s = must(c.sprite);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.xorigin, 0);  // placed by their top-left corners
        EXPECT_EQ(s.yorigin, 0);
        EXPECT_GE(s.frame_count, 2);  // released and pressed, or two looks
    }
}

TEST_F(Sprites, CoversCoverWhatTheyMustWhereTheyAreDrawn) {
    // {sprite, drawn at x, y, scales x, y; the rectangle it must cover}.
    struct Case {
        Ref sprite;
        double x, y, xscale, yscale;
        double left, top, right, bottom;
    };
    const Case cases[] = {
        {{"spr_black_mobile"}, 0, 0, 1, 1, 0, 0, 640, 480},      // the editor's dimmer
        {{"test"}, 0, 480, 15, 10, 0, 0, 960, 960},              // the map room's fade
        {{"spr_background_0"}, 320, 300, 1, 1, 0, 0, 640, 480},  // the battle's backdrop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.sprite));
        const engine::Sprite& s = must(c.sprite);
        EXPECT_LE(c.x - s.xorigin * c.xscale, c.left);
        EXPECT_LE(c.y - s.yorigin * c.yscale, c.top);
        EXPECT_GE(c.x + (s.width - s.xorigin) * c.xscale, c.right);
        EXPECT_GE(c.y + (s.height - s.yorigin) * c.yscale, c.bottom);
        for (engine::Pixel p : s.frames.at(0).pixels) ASSERT_EQ(engine::pixel_alpha(p), 255);
    }
}

TEST_F(Sprites, TheLogoFitsTheTitleAtHalfSize) {
    // Drawn at scale 0.5 with its origin at x 320.
    const engine::Sprite& logo = must({"spr_logo"});
    EXPECT_DOUBLE_EQ(logo.xorigin, logo.width / 2.0);
    EXPECT_LE(logo.width * 0.5, 640);
    EXPECT_LE(logo.height * 0.5, 280);  // above the y 140 where it stops, and below it
}

}  // namespace
