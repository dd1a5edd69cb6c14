// The beam cannons: a floating stone kite with one great eye whose lids
// part to bare a glowing pupil, and the long beam that leaves the eye. At
// angle 0 the kite points down and the beam runs down from its origin, the
// eye's centre. Drawn in greys so that the game's colour tints them.
// Depends on the paint box.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/pixel_canvas.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::Point;
using art::rgb;

constexpr int head_size = 32;
constexpr double head_origin = 16;

// One look of the emitter: the eye open by `open` (0 shut to 1 wide) and
// its pupil glowing with radius `glow` (0 for a dark pupil).
Canvas cannon_frame(double open, double glow) {
    const art::Pixel light = rgb(225, 225, 225), mid = rgb(172, 172, 172),
                     dark = rgb(112, 112, 112), deep = rgb(30, 30, 36);
    Canvas c(head_size, head_size);
    // The kite: widest above the eye, pointing down the way it fires.
    const std::vector<Point> kite = {{16, 1}, {30.5, 12}, {16, 31.5}, {1.5, 12}};
    c.polygon(kite, mid);
    c.polygon({{16, 1}, {30.5, 12}, {16, 12}}, light);  // the lit upper faces
    c.polygon({{16, 1}, {16, 12}, {1.5, 12}}, art::mix(light, art::white, 0.4));
    c.polygon({{16, 12}, {30.5, 12}, {16, 31.5}}, dark);
    // A ridge round the eye.
    c.ellipse(16, 16, 10.5, 7.5, deep);
    c.ellipse(16, 16, 9.5, 6.5, mid);
    // The eye: lids parted by `open`, a ring of iris, the pupil.
    const double lid = 0.8 + 5.2 * open;
    c.ellipse(16, 16, 9, lid, deep);
    if (open > 0) {
        c.ellipse(16, 16, 8, std::max(lid - 1, 0.6), light);
        const double iris = std::min(4.5, lid);
        c.ellipse(16, 16, iris, iris, dark);
        c.ellipse(16, 16, iris - 1.5, iris - 1.5, glow > 0 ? light : deep);
        if (glow > 0) c.disc(16, 16, glow, art::white);
    }
    c.outline(rgb(36, 36, 42));
    return c;
}

std::vector<Canvas> opening_frames() {
    return {cannon_frame(0, 0), cannon_frame(0.3, 0), cannon_frame(0.6, 1),
            cannon_frame(0.85, 1.6)};
}
std::vector<Canvas> open_frames() {
    return {cannon_frame(1, 2.2), cannon_frame(1, 3)};
}

// The beam: 24 wide at x scale 1, soft at both edges, 1400 long so that it
// crosses the screen from a head that has recoiled far beyond its edge.
constexpr int beam_width = 24, beam_length = 1400;

engine::Sprite beam_sprite(const std::string& name, engine::MaskRule mask) {
    return engine::sprite_from_paint({name, beam_width / 2.0, 0, 0, mask}, beam_width, beam_length,
                                     1, [](int x, int, int) {
                                         const int from_side = std::min(x, beam_width - 1 - x);
                                         return from_side == 0   ? art::with_alpha(art::white, 90)
                                                : from_side == 1 ? art::with_alpha(art::white, 170)
                                                                 : art::white;
                                     });
}

}  // namespace

engine::Sprite cannon_opening(const std::string& name) {
    // Frames 0 to 3: the eye opens while the cannon takes aim. The game sets
    // the frame itself, so the sprite does not animate.
    return art::make_sprite({name, head_origin, head_origin, 0, engine::InkBounds{}},
                            opening_frames());
}

engine::Sprite cannon_open(const std::string& name) {
    // The eye wide open while it fires, its pupil pulsing.
    return art::make_sprite({name, head_origin, head_origin, 0.25, engine::InkBounds{}},
                            open_frames());
}

engine::Sprite cannon_old(const std::string& name) {
    // The older cannon's head: frames 0 to 3 opening, 4 and 5 firing.
    std::vector<Canvas> frames = opening_frames();
    for (const Canvas& c : open_frames()) frames.push_back(c);
    return art::make_sprite({name, head_origin, head_origin, 0, engine::InkBounds{}}, frames);
}

engine::Sprite beam(const std::string& name) {
    // The beam as drawn; x scale is its width factor.
    return beam_sprite(name, engine::InkBounds{});
}

engine::Sprite beam_mask(const std::string& name) {
    // The beam as it hurts: its soft edges spare the soul.
    return beam_sprite(name, engine::CollisionRect{3, 0, beam_width - 3, beam_length});
}

}  // namespace halvir::sprites
