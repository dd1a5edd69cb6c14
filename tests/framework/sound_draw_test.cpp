// Sound and drawing helpers: overlapping plays and stopping, AudioFPS's
// 0.01 s window, draw_bullet's defaults from the calling instance, the two
// text draws and the frame copy into a lost or missing effect surface.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "fixture.h"
#include "framework/draw.h"
#include "framework/global.h"
#include "framework/sound.h"

namespace {

using namespace halvir;

// ---- sound ----

// Publishes anim_timer; its user handler 0 keeps `play` in step with it.
struct Timed : engine::Instance {
    // The kind name is what the engine registers this type under, so each helper type here carries
    // its own.
    static constexpr std::string_view kind_name = "test_Timed";
    double anim_timer = 0;
    engine::SoundHandle play = engine::no_sound;
    double fps = 60;
    // The call is made inside a handler, so this instance is the caller whose anim_timer AudioFPS
    // looks up by name. The index is ignored: whichever user handler is performed does the same.
    void on_user(int) override { AudioFPS(play, 0, fps); }
    // Hands out the address of the field, so a value set on the field later is what the next
    // lookup reads. Other names go on to the base class.
    engine::Var var(std::string_view name) override {
        if (name == "anim_timer") return engine::Var(&anim_timer);
        return Instance::var(name);
    }
};

// Has no anim_timer.
struct Untimed : engine::Instance {
    static constexpr std::string_view kind_name = "test_Untimed";
    engine::SoundHandle play = engine::no_sound;
    // Leaves the other arguments at their defaults, because without a timer to read they make no
    // difference to the result.
    void on_user(int) override { AudioFPS(play); }
};

// Gives each test one sound whose samples are constant, since the tests look at plays and
// positions and not at what is heard.
class SoundTest : public test::FrameworkTest {
protected:
    SoundTest() {
        engine::Sound tone{.name = "snd_test", .channels = 1};
        // The length matters for the seeks: the farthest target in these tests is 30 / 30 = 1.0 s,
        // which still lies inside the sound.
        tone.samples.assign(engine::Mixer::rate * 2, 0.25f);  // two seconds
        sound = eng.sounds.add(tone);
    }
    int sound = -1;
};

TEST_F(SoundTest, PlayingTwiceOverlapsAndStopTakesASoundOrAPlay) {
    const auto first = PlaySound(sound);
    // Mixing one frame between the two plays moves the first ahead, which the comparison of
    // positions below depends on.
    eng.audio.advance_frame();
    const auto second = PlaySound(sound);
    ASSERT_NE(first, second);
    EXPECT_TRUE(eng.audio.is_playing(first));
    EXPECT_TRUE(eng.audio.is_playing(second));
    EXPECT_EQ(eng.audio.playing_count(), 2);
    EXPECT_GT(eng.audio.position(first), eng.audio.position(second));

    StopSound(first);
    EXPECT_FALSE(eng.audio.is_playing(first));
    EXPECT_TRUE(eng.audio.is_playing(second));
    // The second play is still running, so this makes two again. Stopping by sound must then end
    // both for the count to reach 0.
    PlaySound(sound);
    StopSound(sound);
    EXPECT_EQ(eng.audio.playing_count(), 0);
}

TEST_F(SoundTest, AudioFpsSeeksOnlyWhenOffByAHundredthOrMore) {
    struct Case {
        double position, anim_timer, fps, expected;
    };
    // The target position is anim_timer / fps. With 30 and 60 it is 0.5, so 0.495 is off by 0.005
    // and stays, while 0.3 and 0.9 are off by 0.2 and 0.4 and are moved. With 30 and 30 the target
    // is 1.0.
    const Case cases[] = {
        {0.495, 30, 60, 0.495},  // within 0.01 either side: left alone
        {0.505, 30, 60, 0.505},
        {0.3, 30, 60, 0.5},
        {0.9, 30, 60, 0.5},
        {0.3, 30, 30, 1.0},
        {0.3, 30, 0, 0.3},  // no frame rate: nothing to divide by
        {0.3, 30, -60, 0.3},
    };
    auto& timed = make<Timed>();
    for (const Case& c : cases) {
        // The sum is just a label for a failing row; it comes out different for each of the seven.
        SCOPED_TRACE(c.position + c.fps);
        timed.play = PlaySound(sound);
        // No audio frame is advanced after this, so the position read back is either this one or
        // the one AudioFPS set.
        eng.audio.set_position(timed.play, c.position);
        timed.anim_timer = c.anim_timer;
        timed.fps = c.fps;
        eng.world.perform_user(engine::kind_of<Timed>(), 0);
        EXPECT_NEAR(eng.audio.position(timed.play), c.expected, 1e-9);
        StopSound(timed.play);
    }
}

TEST_F(SoundTest, AudioFpsNeedsAPlayingPlayAndACallerWithATimer) {
    auto& untimed = make<Untimed>();
    untimed.play = PlaySound(sound);
    eng.audio.set_position(untimed.play, 0.3);
    eng.world.perform_user(engine::kind_of<Untimed>(), 0);
    EXPECT_NEAR(eng.audio.position(untimed.play), 0.3, 1e-9);

    // Called from the test body and not from a handler, so there is no instance to take a timer
    // from.
    AudioFPS(untimed.play);  // no calling instance
    EXPECT_NEAR(eng.audio.position(untimed.play), 0.3, 1e-9);

    // Same timer, rate and position as the row above that seeks to 0.5, so the pause alone
    // accounts for the play staying at 0.3.
    auto& timed = make<Timed>();
    timed.anim_timer = 30;
    timed.play = PlaySound(sound);
    eng.audio.set_position(timed.play, 0.3);
    eng.audio.pause(timed.play);
    eng.world.perform_user(engine::kind_of<Timed>(), 0);
    EXPECT_NEAR(eng.audio.position(timed.play), 0.3, 1e-9);
}

// ---- drawing ----

// Carries a drawn colour; user handler 0 runs `draw` as itself.
struct Painted : engine::Instance, HasColor {
    static constexpr std::string_view kind_name = "test_Painted";
    std::function<void()> draw;
    // An empty std::function throws when called, so drawn_by stores one before it performs this
    // handler.
    void on_user(int) override { draw(); }
};

// Has only its image_blend.
struct Plain : engine::Instance {
    static constexpr std::string_view kind_name = "test_Plain";
    std::function<void()> draw;
    void on_user(int) override { draw(); }
};

// Compares whole frames: one drawn by the helper under test, the other by direct renderer calls
// with each value written out.
class DrawTest : public test::FrameworkTest {
protected:
    DrawTest() {
        // Two 9x7 frames of varied grey-to-white pixels, so tint, mirroring,
        // turning and frame choice all show.
        engine::Sprite s{.name = "spr_test", .width = 9, .height = 7, .xorigin = 4, .yorigin = 3, .frame_count = 2};
        // The number of frames pushed here has to agree with frame_count above.
        for (int f = 0; f < 2; ++f) {
            engine::Image img(9, 7);
            // Channels stay within a byte: red runs from 120 to 240, green from 255 down to 135,
            // and blue is 90 or 170 by frame. The half-transparent left column makes a mirrored
            // sprite differ at its edges too.
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 9; ++x)
                    img.at(x, y) = engine::make_pixel(engine::make_color(120 + 15 * x, 255 - 20 * y, 90 + 80 * f),
                                                      std::uint8_t(x == 0 ? 128 : 255));
            s.frames.push_back(img);
        }
        sprite = eng.sprites.add(s);
    }
    // Sets each drawing property to something other than a plain default, so a draw that drops one
    // gives a different picture. The blend also differs from the colour the tests give Painted,
    // which shows which of the two was used.
    template <class T>
    T& posed() {
        auto& i = make<T>(100.5, 60.25);
        i.sprite_index = sprite;
        i.image_index = 1;
        i.image_xscale = 2.5;
        i.image_yscale = -1.5;
        i.image_angle = 30;
        i.image_alpha = 0.6;
        i.image_blend = engine::make_color(10, 250, 250);
        return i;
    }
    // Draws from inside the caller's handler, so helpers can take their defaults from it. The
    // frame is returned by value, because the next begin_frame reuses the renderer's own image.
    template <class T>
    engine::Image drawn_by(T& caller, std::function<void()> draw) {
        caller.draw = std::move(draw);
        eng.renderer.begin_frame();
        eng.world.perform_user(engine::kind_of<T>(), 0);
        return eng.renderer.frame();
    }
    // Draws with no calling instance, which suits expected pictures and helpers that are given
    // everything they need.
    engine::Image drawn(const std::function<void()>& draw) {
        eng.renderer.begin_frame();
        draw();
        return eng.renderer.frame();
    }
    int sprite = -1;
};

TEST_F(DrawTest, ASpriteAloneDrawsAsTheCallerWithItsColour) {
    auto& p = posed<Painted>();
    p.color = {200, 100, 50};
    const engine::Image got = drawn_by(p, [&] { draw_bullet(sprite); });
    const engine::Image want = drawn([&] {
        eng.renderer.draw_sprite(sprite, 1, 100.5, 60.25, 2.5, -1.5, 30, engine::make_color(200, 100, 50), 0.6);
    });
    EXPECT_EQ(got, want);
    // Two blank frames would also be equal, so this makes sure that something was drawn.
    EXPECT_NE(got, drawn([] {}));
}

// Plain has no HasColor part, so the expected tint is the image_blend set in posed.
TEST_F(DrawTest, ACallerWithoutAColourDrawsWithItsBlend) {
    auto& p = posed<Plain>();
    const engine::Image got = drawn_by(p, [&] { draw_bullet(sprite); });
    const engine::Image want = drawn([&] {
        eng.renderer.draw_sprite(sprite, 1, 100.5, 60.25, 2.5, -1.5, 30, engine::make_color(10, 250, 250), 0.6);
    });
    EXPECT_EQ(got, want);
}

TEST_F(DrawTest, GivenValuesReplaceTheCallersOneByOne) {
    struct Case {
        const char* name;
        // Both functions take the sprite as an argument, which lets the draw_bullet lambdas go
        // without captures.
        std::function<void(int)> call;
        std::function<void(int)> expected;
    };
    const engine::Color own = engine::make_color(200, 100, 50);
    // Each row replaces one or more values and expects the rest from posed: frame 1, position
    // 100.5, 60.25, scale 2.5, -1.5, angle 30 and alpha 0.6. A frame of 0.0 counts as given,
    // unlike nullopt, so it selects frame 0.
    const Case cases[] = {
        {"frame", [](int s) { draw_bullet(s, 0.0); },
         [&](int s) { eng.renderer.draw_sprite(s, 0, 100.5, 60.25, 2.5, -1.5, 30, own, 0.6); }},
        {"position", [](int s) { draw_bullet(s, std::nullopt, Vector2{300, 200}); },
         [&](int s) { eng.renderer.draw_sprite(s, 1, 300, 200, 2.5, -1.5, 30, own, 0.6); }},
        {"scale", [](int s) { draw_bullet(s, std::nullopt, std::nullopt, Vector2{1, 3}); },
         [&](int s) { eng.renderer.draw_sprite(s, 1, 100.5, 60.25, 1, 3, 30, own, 0.6); }},
        {"all", [](int s) { draw_bullet(s, 0.0, Vector2{50, 50}, Vector2{4, 4}, 90.0, RGB{255, 0, 0}, 1.0); },
         [&](int s) { eng.renderer.draw_sprite(s, 0, 50, 50, 4, 4, 90, engine::c_red, 1); }},
        {"colour and alpha",
         [](int s) { draw_bullet(s, std::nullopt, std::nullopt, std::nullopt, std::nullopt, RGB{0, 0, 255}, 0.25); },
         [&](int s) { eng.renderer.draw_sprite(s, 1, 100.5, 60.25, 2.5, -1.5, 30, engine::c_blue, 0.25); }},
    };
    auto& p = posed<Painted>();
    p.color = {200, 100, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int s = sprite;
        // The first picture is drawn as the Painted instance, the second outside any handler, so
        // the expected side can't pick up the caller's values.
        EXPECT_EQ(drawn_by(p, [&] { c.call(s); }), drawn([&] { c.expected(s); }));
    }
}

TEST_F(DrawTest, TextsDrawInTheCurrentFontAndAlignment) {
    const std::filesystem::path file = "/usr/share/fonts/opentype/unifont/unifont.otf";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "install the Debian package fonts-unifont";
    eng.text.current_font = eng.fonts.add({.name = "fnt_test", .file = file, .package = "fonts-unifont"});
    eng.text.halign = engine::HAlign::center;
    eng.text.valign = engine::VAlign::middle;
    // The direct draw takes its alignment from the style, while the helpers read it from eng.text,
    // so both must say center and middle.
    auto style = [&](engine::Color c) {
        return engine::TextStyle{.halign = engine::HAlign::center, .valign = engine::VAlign::middle,
                                 .colors = engine::Corners::all(c), .alpha = 1};
    };
    EXPECT_EQ(drawn([] { draw_text_normal({320, 240}, "FIGHT", engine::c_red); }), drawn([&] {
                  eng.text.draw(eng.renderer, eng.text.current_font, 320, 240, "FIGHT", style(engine::c_red));
              }));
    // The blue copy goes one pixel right and down and is drawn first, so the white text covers it
    // where they overlap. The reverse order would give another picture.
    const engine::Image shadowed = drawn([] { draw_text_shadow({320, 240}, "FIGHT"); });
    EXPECT_EQ(shadowed, drawn([&] {
                  eng.text.draw(eng.renderer, eng.text.current_font, 321, 241, "FIGHT", style(engine::c_blue));
                  eng.text.draw(eng.renderer, eng.text.current_font, 320, 240, "FIGHT", style(engine::c_white));
              }));
    EXPECT_NE(shadowed, drawn([] { draw_text_normal({320, 240}, "FIGHT"); }));
}

TEST_F(DrawTest, SurfaceResetCopiesTheFrameIntoAWorkingSurface) {
    auto& r = eng.renderer;
    // The rounds cover the three states of the surface in turn: not made yet, left from the round
    // before, and lost.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) r.lose_surface(global.surface_effect);  // round 0: none yet
        r.begin_frame();
        // The right edge moves from 40 to 41 to 42, so a copy left over from an earlier round
        // would not equal the new frame.
        r.draw_rectangle(10, 10, 40 + round, 40, engine::Corners::all(engine::c_green), 1);
        surface_reset();
        ASSERT_TRUE(r.surface_exists(global.surface_effect));
        // Looked up again after each reset, since the surface may have been made anew. The
        // assertion before it guards the pointer used below.
        const engine::Image* copy = r.surface_image(global.surface_effect);
        EXPECT_EQ(copy->width, 640);
        EXPECT_EQ(copy->height, 480);
        EXPECT_EQ(*copy, r.frame());
    }
}

}  // namespace
