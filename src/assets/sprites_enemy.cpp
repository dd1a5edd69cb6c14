// The enemy, a tall wanderer in a long slate coat and a wide-brimmed hat,
// drawn from four parts that the game places and doubles: legs (stretched
// onto four corners), body (arm poses), head (faces) and hat (following the
// body's pose). Also the speech bubble his words appear in.
// Poses and faces are tables of data; the drawing code is shared.
// Depends on the paint box; knows nothing of the enemy's behaviour.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "assets/pixel_canvas.h"
#include "assets/sprite_table.h"

namespace halvir::sprites {
namespace {

using art::Canvas;
using art::Point;
using art::rgb;

// The figure's colours.
const art::Pixel coat = rgb(52, 66, 98), coat_light = rgb(84, 104, 144),
                 coat_dark = rgb(32, 40, 62), lining = rgb(160, 44, 56), gold = rgb(214, 180, 96),
                 trousers = rgb(38, 40, 54), trousers_dark = rgb(26, 27, 38),
                 boot = rgb(58, 42, 36), boot_light = rgb(96, 72, 60), skin = rgb(238, 226, 208),
                 skin_shade = rgb(200, 184, 164), hair = rgb(36, 34, 46), ink = rgb(18, 18, 26),
                 hat_main = rgb(54, 52, 64), hat_light = rgb(86, 84, 100),
                 outline = rgb(14, 14, 20);

// Light from the upper left: the two leftmost pixels of each row of a
// colour lighter, the two rightmost darker.
void shade_rows(Canvas& c, art::Pixel base, art::Pixel light, art::Pixel dark, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y) == base) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        for (int k = 0; k < 2; ++k) {
            if (c.get(left + k, y) == base) c.set(left + k, y, light);
            if (c.get(right - k, y) == base) c.set(right - k, y, dark);
        }
    }
}

// A thick stroke: discs along the segment.
void stroke(Canvas& c, Point a, Point b, double radius, art::Pixel p) {
    const int steps = int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 2)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        c.disc(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, radius, p);
    }
}

// ---- body -----------------------------------------------------------------

// Body canvas: 56 by 34, origin (28, 22); shoulders on row 11, waist at the
// bottom edge, where the legs begin.
constexpr int body_w = 56, body_h = 34;
constexpr Point shoulder_left{16.5, 14}, shoulder_right{39.5, 14};

struct Pose {
    Point left_elbow, left_hand, right_elbow, right_hand;
};
constexpr Point rest_left_elbow{13, 23}, rest_left_hand{13, 31};
constexpr Point rest_right_elbow{43, 23}, rest_right_hand{43, 31};

// Frames of the body (and of the hat). The slam swings the right arm down
// (1, 2, 3) or up (3, 2, 1), and to the sides with 7 and 6.
const Pose poses[] = {
    {rest_left_elbow, rest_left_hand, rest_right_elbow, rest_right_hand},  // 0 at rest
    {rest_left_elbow, rest_left_hand, {46, 7}, {46, 2}},                   // 1 right arm raised
    {rest_left_elbow, rest_left_hand, {47, 14}, {53, 13}},                 // 2 right arm out
    {rest_left_elbow, rest_left_hand, {46, 22}, {51, 30}},                 // 3 right arm swept down
    {{9, 20}, {4, 16}, {47, 20}, {52, 16}},                                // 4 a shrug
    {{14, 25}, {33, 21}, {42, 25}, {23, 21}},                              // 5 arms folded
    {{10, 22}, {17, 28}, {47, 15}, {54, 17}},               // 6 right arm thrust right
    {{9, 14}, {3, 13}, rest_right_elbow, rest_right_hand},  // 7 left arm thrust left
    {{10, 7}, {10, 2}, {46, 7}, {46, 2}},                   // 8 both arms raised
    {rest_left_elbow, rest_left_hand, {44, 22}, {32, 9}},   // 9 hand to the chin
    {{9, 14}, {3, 13}, {47, 14}, {53, 13}},                 // 10 arms spread wide
    {{14, 22}, {15, 29}, {41, 24}, {30, 19}},               // 11 hand on the heart
};
constexpr int pose_count = int(std::size(poses));

void draw_arm(Canvas& c, Point shoulder, Point elbow, Point hand) {
    // A dark edge first, so a sleeve in front of the coat still reads.
    stroke(c, shoulder, elbow, 3.4, coat_dark);
    stroke(c, elbow, hand, 3.1, coat_dark);
    stroke(c, shoulder, elbow, 2.4, coat_light);
    stroke(c, elbow, hand, 2.1, coat_light);
    const double dx = hand.x - elbow.x, dy = hand.y - elbow.y;
    const double len = std::max(std::hypot(dx, dy), 1.0);
    c.disc(hand.x - dx / len * 2.2, hand.y - dy / len * 2.2, 2.6, lining);  // the cuff
    c.disc(hand.x, hand.y, 2.0, skin);
}

Canvas body_frame(const Pose& pose) {
    Canvas c(body_w, body_h);
    c.polygon({{15, 11}, {41, 11}, {39, 34}, {17, 34}}, coat);
    shade_rows(c, coat, coat_light, coat_dark, 11, body_h);
    c.rect(27, 12, 2, 22, lining);  // the coat's front edge
    for (int y = 16; y < 34; y += 5) c.rect(25, y, 2, 2, gold);
    // High collar, open at the front.
    c.polygon({{19.5, 5}, {36.5, 5}, {38, 12.5}, {18, 12.5}}, coat);
    c.rect(20, 5, 16, 1, coat_light);
    c.polygon({{24, 6}, {32, 6}, {28, 12}}, lining);
    draw_arm(c, shoulder_left, pose.left_elbow, pose.left_hand);
    draw_arm(c, shoulder_right, pose.right_elbow, pose.right_hand);
    c.outline(outline);
    return c;
}

// ---- hat ------------------------------------------------------------------

// Hat canvas: 40 by 28, origin (20, 22) on the brim. Each body pose moves
// and leans the hat a little, so it follows the body's swing.
struct HatShift {
    int dx, dy, lean;
};
const HatShift hat_shifts[pose_count] = {
    {0, 0, 0}, {1, 0, 1},   {1, 0, 0},  {0, 1, 0},   {0, 0, 0},  {0, 0, 0},
    {1, 0, 1}, {-1, 0, -1}, {0, -1, 0}, {-1, 0, -1}, {0, -1, 0}, {0, 1, 1},
};

Canvas hat_picture() {
    // A tall crooked crown whose tip bends over to the right, a band with a
    // pin and a pale feather, and a wide brim.
    Canvas c(40, 28);
    c.polygon({{12.5, 20},
               {27.5, 20},
               {25, 12},
               {24, 7},
               {26, 3.5},
               {30.5, 1.5},
               {25, 0.5},
               {20.5, 3},
               {17, 8},
               {15, 13}},
              hat_main);
    shade_rows(c, hat_main, hat_light, rgb(36, 34, 44), 0, 20);
    for (int y = 16; y < 19; ++y)  // the band, on the crown only
        for (int x = 0; x < 40; ++x)
            if (engine::pixel_alpha(c.get(x, y))) c.set(x, y, lining);
    c.polygon({{25, 18}, {32, 9}, {33.5, 10}, {27, 18.5}}, rgb(222, 222, 232));
    c.line(26, 17, 32, 10, rgb(170, 170, 186));
    c.rect(23, 16, 2, 3, gold);
    c.ellipse(20, 21.5, 19, 2.6, hat_main);
    c.rect(4, 19, 32, 1, hat_light);
    return c;
}

Canvas hat_frame(const Canvas& hat, const HatShift& s) {
    Canvas c(40, 28);
    for (int y = 0; y < 28; ++y) {
        const int lean = int(std::lround(s.lean * (22 - y) / 10.0));
        for (int x = 0; x < 40; ++x) {
            const art::Pixel p = hat.get(x - s.dx - lean, y - s.dy);
            if (engine::pixel_alpha(p)) c.set(x, y, p);
        }
    }
    c.outline(outline);
    return c;
}

// ---- head -----------------------------------------------------------------

// Head canvas: 20 by 20, origin (10, 10). Eyes are 3 by 3 at columns 6 and
// 11 of row 8 (the right eye mirrors the left); the mouth is 6 by 3 at (7, 13).
using Rows3 = std::array<std::string_view, 3>;
// clang-format off
const Rows3 eye_open   = {"...", "KK.", "KK."};
const Rows3 eye_glint  = {"...", "KW.", "KK."};
const Rows3 eye_happy  = {"...", ".K.", "K.K"};
const Rows3 eye_shut   = {"...", "...", "KKK"};
const Rows3 eye_narrow = {"...", "KKK", "..."};
const Rows3 eye_wide   = {"KKK", "K.K", "KKK"};
const Rows3 eye_side   = {"...", ".KK", ".KK"};
const Rows3 eye_angry  = {"K..", ".KK", ".KK"};
const Rows3 eye_sad    = {"..K", ".K.", "KK."};
const Rows3 eye_hollow = {"...", "KKK", "KKK"};
const Rows3 eye_glow   = {"...", "RR.", "RR."};
const Rows3 mouth_flat  = {"......", ".KKKK.", "......"};
const Rows3 mouth_smile = {"......", "K....K", ".KKKK."};
const Rows3 mouth_grin  = {"KKKKKK", "KWWWWK", ".KKKK."};
const Rows3 mouth_laugh = {"KKKKKK", "KRRRRK", ".KKKK."};
const Rows3 mouth_frown = {"......", ".KKKK.", "K....K"};
const Rows3 mouth_open  = {"..KK..", ".K..K.", "..KK.."};
const Rows3 mouth_smirk = {"......", "....K.", ".KKK.."};
const Rows3 mouth_none  = {"......", "......", "......"};
// clang-format on

struct Face {
    const Rows3* eyes;
    const Rows3* mouth;
    bool shadowed;  // the upper face darkened
};

// The faces, by frame. 11 and 12 alternate as a laugh.
const Face faces[] = {
    {&eye_open, &mouth_flat, false},     // 0 calm
    {&eye_happy, &mouth_smile, false},   // 1 pleased
    {&eye_side, &mouth_flat, false},     // 2 a glance aside
    {&eye_open, &mouth_smile, false},    // 3 a smile
    {&eye_narrow, &mouth_flat, false},   // 4 intent
    {&eye_narrow, &mouth_grin, false},   // 5 a hard grin
    {&eye_sad, &mouth_frown, false},     // 6 sorrow
    {&eye_wide, &mouth_open, false},     // 7 surprise
    {&eye_glint, &mouth_smirk, false},   // 8 a knowing smirk
    {&eye_shut, &mouth_flat, false},     // 9 eyes closed
    {&eye_angry, &mouth_frown, false},   // 10 anger
    {&eye_open, &mouth_grin, false},     // 11 laughing
    {&eye_happy, &mouth_laugh, false},   // 12 laughing, the other beat
    {&eye_side, &mouth_smirk, false},    // 13 sly
    {&eye_wide, &mouth_flat, false},     // 14 taken aback
    {&eye_narrow, &mouth_smirk, false},  // 15 scheming
    {&eye_sad, &mouth_open, false},      // 16 dismay
    {&eye_shut, &mouth_smile, false},    // 17 content
    {&eye_hollow, &mouth_flat, true},    // 18 in shadow
    {&eye_angry, &mouth_grin, false},    // 19 fierce
    {&eye_glow, &mouth_none, true},      // 20 glowing eyes under the brim
    {&eye_hollow, &mouth_open, true},    // 21 hollow
    {&eye_shut, &mouth_frown, false},    // 22 weary
    {&eye_open, &mouth_open, false},     // 23 speaking
};

Canvas head_base() {
    Canvas c(20, 20);
    c.polygon({{3, 3}, {17, 3}, {18, 15}, {15, 17}, {5, 17}, {2, 15}}, hair);
    c.rect(8, 16, 4, 4, skin_shade);  // the neck
    c.ellipse(10, 11, 5.6, 7, skin);
    for (int y = 5; y < 18; ++y) {  // the face's shaded side
        int right = -1;
        for (int x = 0; x < 20; ++x)
            if (c.get(x, y) == skin) right = x;
        if (right > 0) c.set(right, y, skin_shade);
    }
    c.polygon({{4, 3}, {16, 3}, {16.5, 7}, {12, 5.5}, {8, 6.5}, {3.5, 8.5}}, hair);  // fringe
    c.rect(3, 6, 2, 9, hair);                                                        // side locks
    c.rect(15, 6, 2, 9, hair);
    c.set(10, 11, skin_shade);  // the nose
    c.set(10, 12, skin_shade);
    return c;
}

void draw_part(Canvas& c, const Rows3& rows, int x, int y, bool mirrored) {
    const engine::Palette palette = {{'K', ink}, {'W', art::white}, {'R', rgb(235, 40, 50)}};
    c.stamp({rows[0], rows[1], rows[2]}, palette, x, y, mirrored);
}

Canvas head_frame(const Face& face) {
    Canvas c = head_base();
    if (face.shadowed)
        for (int y = 5; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                if (c.get(x, y) == skin || c.get(x, y) == skin_shade)
                    c.set(x, y, art::mix(c.get(x, y), rgb(70, 60, 84), 0.55));
    draw_part(c, *face.eyes, 6, 8, false);
    draw_part(c, *face.eyes, 11, 8, true);
    draw_part(c, *face.mouth, 7, 13, false);
    c.outline(outline);
    return c;
}

// ---- legs -----------------------------------------------------------------

// Legs canvas: 48 by 26; the game stretches it to 96 by 52 below the hips.
// The coat's skirt flares from the waist (row 0) to its hem (row 17), open
// at the front; then trousers and boots.
Canvas legs_picture() {
    Canvas c(48, 26);
    for (int y = 0; y < 18; ++y) {
        const double half = 10 + 5.0 * y / 17;
        for (int x = 0; x < 48; ++x) {
            const double d = std::abs(x + 0.5 - 24);
            if (d > half) continue;
            const double opening = y < 4 ? 0 : (y - 4) * 0.45;
            c.set(x, y, d < opening - 1 ? trousers : d < opening ? lining : coat);
        }
    }
    shade_rows(c, coat, coat_light, coat_dark, 0, 18);
    c.rect(9, 17, 30, 1, coat_dark);
    c.rect(16, 18, 6, 4, trousers);
    c.rect(26, 18, 6, 4, trousers);
    c.rect(20, 18, 2, 4, trousers_dark);
    c.rect(30, 18, 2, 4, trousers_dark);
    c.rect(14, 22, 9, 4, boot);
    c.rect(26, 22, 9, 4, boot);
    c.rect(13, 24, 2, 2, boot);
    c.rect(34, 24, 2, 2, boot);
    c.rect(15, 22, 7, 1, boot_light);
    c.rect(27, 22, 7, 1, boot_light);
    c.outline(outline);
    return c;
}

}  // namespace

engine::Sprite enemy_legs(const std::string& name) {
    return art::make_sprite({name, 24, 0, 0, engine::NoMask{}}, {legs_picture()});
}

engine::Sprite enemy_body(const std::string& name) {
    std::vector<Canvas> frames;
    for (const Pose& pose : poses) frames.push_back(body_frame(pose));
    return art::make_sprite({name, 28, 22, 0, engine::NoMask{}}, frames);
}

engine::Sprite enemy_head(const std::string& name) {
    std::vector<Canvas> frames;
    for (const Face& face : faces) frames.push_back(head_frame(face));
    return art::make_sprite({name, 10, 10, 0, engine::NoMask{}}, frames);
}

engine::Sprite enemy_hat(const std::string& name) {
    const Canvas hat = hat_picture();
    std::vector<Canvas> frames;
    for (const HatShift& s : hat_shifts) frames.push_back(hat_frame(hat, s));
    return art::make_sprite({name, 20, 22, 0, engine::NoMask{}}, frames);
}

engine::Sprite speech_bubble(const std::string& name) {
    // A white bubble to the right of its origin, which is the tip of its tail
    // pointing left at the speaker; the text begins 20 right of and 35 above
    // the origin, inside the bubble.
    Canvas c(200, 100);
    const art::Pixel fill = art::white, rim = rgb(190, 190, 200);
    c.rect(24, 0, 166, 100, fill);
    c.rect(14, 10, 186, 80, fill);
    for (const Point corner : {Point{24, 10}, Point{190, 10}, Point{24, 90}, Point{190, 90}})
        c.disc(corner.x, corner.y, 10, fill);
    c.polygon({{0, 45}, {16, 36}, {16, 54}}, fill);
    Canvas framed(200, 100);
    framed.paste(c, 0, 0);
    // A grey rim just inside the edge, so the bubble keeps its shape on white.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (!engine::pixel_alpha(c.get(x, y))) continue;
            const bool edge =
                !engine::pixel_alpha(c.get(x - 1, y)) || !engine::pixel_alpha(c.get(x + 1, y)) ||
                !engine::pixel_alpha(c.get(x, y - 1)) || !engine::pixel_alpha(c.get(x, y + 1)) ||
                x == 0 || x == 199 || y == 0 || y == 99;
            if (edge) framed.set(x, y, rim);
        }
    return art::make_sprite({name, 0, 45, 0, engine::NoMask{}}, {framed});
}

}  // namespace halvir::sprites
