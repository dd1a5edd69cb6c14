// The software renderer: draws into RGBA8 images (the frame, off-screen
// surfaces and the GUI overlay) with the state a 2D game expects: a drawing
// target, blend modes and factors, a colour-write mask, an alpha test, a
// "shader" pass, and view cameras that map the room onto the 640x480 frame.
// Depends on the sprite table and plain geometry. Does not know SDL, fonts
// or windows: the window backend presents composite(), text draws glyphs
// through draw_image().
//
// Coordinates: while the frame is the target (the draw phases), drawing is in
// room coordinates mapped through the view camera (identity without one).
// On a surface set as the target, drawing is in that surface's own pixels.
// In the GUI phases drawing is in GUI space: 640x480 at the centre of the
// window, with gui_margin() more pixels on the left and right.
// Pixels are sampled at their centres; nothing is antialiased (crisp pixels),
// and a shape covers a pixel when the pixel's centre lies inside it, with
// edges shared by two shapes owned by exactly one of them.
//
// The frame's own alpha is a working channel for destination-alpha blending
// only: everything that reads the frame as a picture (copy_frame, composite,
// drawing the frame as a surface) sees it opaque, so a masked composite
// never leaves holes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/render_raster.h"
#include "engine/sprites.h"

namespace engine {

struct SpanBlend;

inline constexpr int view_width = 640, view_height = 480;
// GUI pixels beside the view in the default 16:9 window (1280x720).
inline constexpr int default_gui_margin = 107;

// Colours at the four corners of what is drawn: top-left, top-right,
// bottom-right, bottom-left, blended across it.
struct Corners {
    std::array<Color, 4> c{c_white, c_white, c_white, c_white};
    static Corners all(Color c) { return {{c, c, c, c}}; }
    static Corners vertical(Color top, Color bottom) { return {{top, top, bottom, bottom}}; }
};

// The corner colours spread bilinearly over a shape's own parameters (u, v),
// each 0..1 from the top-left corner (clamped).
Color corner_color(const Corners& c, double u, double v);

enum class BlendMode { normal, additive };
enum class BlendFactor { zero, one, src_alpha, inv_src_alpha, dest_alpha, inv_dest_alpha };

// A view camera: the room rectangle it shows (top-left corner and size) and
// its angle in degrees, counterclockwise about the rectangle's centre. On the
// frame the room then appears turned the other way.
struct View {
    double x = 0, y = 0;
    double width = view_width, height = view_height;
    double angle = 0;
};

// A "shader": a C++ pass applied to the picture being drawn before it is
// blended. It reads `source` (already cut to the drawn part) and writes every
// pixel of `out`, which arrives the size of source holding what an earlier
// pass left there (clearing it first would cost a pass over the frame).
using ShaderPass = std::function<void(const Image& source, Image& out)>;

// Each colour channel taken from the source displaced by its own offset in
// pixels: out.red(x, y) = source.red(x - red.x, y - red.y), and so on; alpha
// is the largest of the three samples' alphas. Samples outside the source are
// transparent black. Offsets are rounded to whole pixels; when all round to
// 0 the split is no pass at all (empty), so the picture is drawn unchanged.
ShaderPass rgb_split(Vec2 red, Vec2 green, Vec2 blue);

class Renderer {
public:
    explicit Renderer(const Sprites& sprites);
    // It keeps pointers into its own surfaces.
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The frame is a surface like the others, under this id; it always exists.
    static constexpr int frame_surface = 0;

    // ---- frame lifecycle (called by the engine) ----
    // Start of the draw phases: drawing state back to defaults (target the
    // frame, normal blending, every channel writable, no alpha test, no
    // shader), the view camera's mapping taken, the frame cleared to opaque black.
    void begin_frame();
    // Start of the GUI phases: the overlay cleared to transparent, the target
    // stack emptied, drawing now into the overlay in GUI space, state reset.
    void begin_gui();
    // The view as the player sees it: the frame with the GUI overlay's middle
    // 640x480 over it, opaque. The overlay holds what normal blending leaves
    // on transparent black (colour times alpha), so it goes over as
    // overlay + frame * (1 - overlay alpha): a GUI draw looks as if drawn
    // straight onto the frame.
    Image composite() const;
    // The whole window's picture in GUI pixels: (640 + 2 * margin) x 480,
    // margins black, the frame in the middle, the overlay over everything.
    Image window_composite() const;
    const Image& frame() const;  // as stored: its alpha is the working channel
    const Image& gui() const { return gui_; }
    int gui_margin() const { return gui_margin_; }
    void set_gui_margin(int pixels);  // the backend follows the window's shape; 0 or more

    // ---- surfaces ----
    // A new surface cleared to transparent black; ids count up from 1 and are
    // never reused. A size below 1 is taken as 1, above 16384 as 16384.
    int surface_create(int width, int height);
    void surface_free(int id);  // the frame and unknown ids are ignored
    // False once freed or lost; the game makes a lost surface again.
    bool surface_exists(int id) const;
    // The platform losing a surface (a device reset); tests call it.
    void lose_surface(int id);
    void lose_all_surfaces();
    int surface_width(int id) const;  // 0 when it does not exist
    int surface_height(int id) const;
    const Image* surface_image(int id) const;  // nullptr when it does not exist
    // Draws go to the surface (in its own pixels) until reset_target; targets
    // stack. False, and nothing changes, when the surface does not exist.
    bool set_target(int id);
    void reset_target();  // back to the previous target; ignored on an empty stack
    int target() const;
    // Fills the whole target, ignoring blending, the write mask and the alpha test.
    void clear(Color c, double alpha = 1);
    // Copies the frame as drawn so far into the surface, opaque, from its
    // top-left corner (a smaller surface takes what fits).
    void copy_frame(int surface);

    // ---- drawing state ----
    void set_blend(BlendMode mode);  // also ends custom factors
    void set_blend_factors(BlendFactor src, BlendFactor dest);
    // Off: drawn pixels replace the target's (through the write mask).
    void set_blend_enabled(bool on);
    void set_color_write(bool red, bool green, bool blue, bool alpha);
    // On: source pixels whose alpha (after tint and alpha) is at or below
    // `reference` (0..1) are not drawn.
    void set_alpha_test(bool on, double reference = 0);
    void set_shader(ShaderPass pass);
    void reset_shader();

    // ---- view cameras ----
    int camera_create(View view);  // ids count up from 1, never reused
    void camera_free(int id);
    void camera_free_all();
    bool camera_exists(int id) const;
    void camera_set(int id, View view);  // ignored for an unknown camera
    std::optional<View> camera_get(int id) const;
    // The camera that view 0 shows (-1: none, the identity). Taken at begin_frame.
    void set_view_camera(int id);
    int view_camera() const { return view_camera_; }
    // Room point to frame pixel under the current mapping, and back.
    Vec2 room_to_frame(Vec2 p) const;
    Vec2 frame_to_room(Vec2 p) const;

    // ---- drawing ----
    // A sprite frame (index wraps, negative too), placed by its origin, scaled
    // (negative mirrors), turned counterclockwise about the origin, tinted and
    // faded. No sprite (an index below 0) draws nothing; an index that names
    // no sprite, or a sprite without pictures, draws the placeholder.
    void draw_sprite(int sprite, double frame, double x, double y, double xscale = 1, double yscale = 1,
                     double angle = 0, Color tint = c_white, double alpha = 1);
    // A sprite frame stretched onto four free corners (top-left, top-right,
    // bottom-right, bottom-left), drawn as two triangles split along the
    // top-left to bottom-right diagonal.
    void draw_sprite_corners(int sprite, double frame, const Quad& corners, double alpha = 1);
    // A surface (or the frame, opaque) with its top-left corner at (x, y).
    void draw_surface(int id, double x, double y, double xscale = 1, double yscale = 1, double angle = 0,
                      Color tint = c_white, double alpha = 1);
    // The part of a surface from (left, top), width by height, at (x, y).
    void draw_surface_part(int id, double left, double top, double width, double height, double x, double y,
                           Color tint = c_white, double alpha = 1);
    // The general textured quad: the part of `image` from (left, top), width
    // by height, stretched onto `corners`, coloured by the four corner
    // colours (multiplied into the picture) and faded by alpha.
    void draw_image(const Image& image, double left, double top, double width, double height,
                    const Quad& corners, const Corners& colors, double alpha);
    // Axis-aligned rectangle between two corners, both included (x1, y1 to
    // x2 + 1, y2 + 1 in pixel edges); an outline is one pixel wide inside it.
    void draw_rectangle(double x1, double y1, double x2, double y2, const Corners& colors, double alpha,
                        bool outline = false);
    // A width by height rectangle centred on (cx, cy), turned counterclockwise.
    void draw_rectangle_rotated(double cx, double cy, double width, double height, double angle,
                                const Corners& colors, double alpha, bool outline = false);
    void draw_round_rectangle(double x1, double y1, double x2, double y2, double radius, Color color,
                              double alpha, bool outline = false);
    // A line `width` pixels thick (1 or more), with square ends at the points.
    // The points name pixels: the line runs between their centres, so a
    // 1-pixel line along a row covers that row only. Zero length draws nothing.
    void draw_line(double x1, double y1, double x2, double y2, double width, Color color, double alpha);
    // Centred on the point itself (a pixel corner); an outline is the ring
    // from radius - 1 to radius.
    void draw_circle(double x, double y, double radius, Color color, double alpha, bool outline = false);
    // The missing-asset mark: a 16x16 magenta and black checkerboard centred on (x, y).
    void draw_placeholder(double x, double y);

    // ---- speed ----
    // Off: every draw goes through the general loops, without the shortcuts
    // that give the same pixels sooner (skipping draws that change nothing,
    // runs eight pixels at a time, copies of opaque rows, a surface's clear
    // parts passed over). Tests draw both ways and compare. On by default.
    void set_fast_paths(bool on) { fast_paths_ = on; }

private:
    struct State {
        BlendMode mode = BlendMode::normal;
        bool custom_factors = false;
        BlendFactor src = BlendFactor::src_alpha, dest = BlendFactor::inv_src_alpha;
        bool blend_enabled = true;
        std::array<bool, 4> write{true, true, true, true};
        bool alpha_test = false;
        double alpha_reference = 0;
        ShaderPass shader;
    };
    // A rectangle of a picture, in its pixels.
    struct Part {
        double left = 0, top = 0, width = 0, height = 0;
    };
    // Where a surface may hold anything but transparent black, in its
    // pixels: [x0, x1) x [y0, y1). A mask nothing was drawn on then costs
    // nothing to composite or to clear.
    struct Ink {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    using Corners4 = std::array<Vec2, 4>;  // top-left, top-right, bottom-right, bottom-left

    // Where drawing goes now; nullptr when the target surface was freed or lost.
    Image* target_image() {
        if (target_ == frame_) settle_frame();
        return target_;
    }
    // The frame's clear to opaque black, made now if begin_frame left it
    // pending. Everything that reads or writes the frame's pixels calls it
    // first; a first draw that covers the whole frame opaquely drops it.
    void settle_frame() const;
    // target_ and target_ink_ found again after the target stack or the surfaces change.
    void retarget();
    // Drawing coordinates to target pixels: the view camera on the frame,
    // the GUI offset on the overlay, the identity on a surface.
    Affine current_transform() const;
    static Corners4 to_target(const Affine& t, const Quad& q);
    SpanBlend span_blend() const;
    // The frame as a picture is opaque: drawing it reads an opaque copy.
    const Image* surface_picture(int id);

    // The textured core: `part` of `picture` onto `corners` (target pixels),
    // coloured, faded, and run through the shader first when `shaded`.
    // `ink`, when known, bounds what is not transparent black in the picture.
    void draw_textured(const Image& picture, Part part, const Corners4& corners, const Corners& colors, double alpha,
                       bool shaded, const Ink* ink = nullptr);
    // The current target surface (or the overlay) may now differ from clear
    // inside the rectangle (target pixels, clipped); on the frame, its alpha
    // may now differ from 0 there, unless the alpha channel is protected.
    void mark_drawn(double x0, double y0, double x1, double y1);
    // Transparent black again where `ink` says anything may be.
    static void clear_inked(Image& image, const Ink& ink);
    const Ink* ink_of(int surface) const;
    // Fills what raster_ holds: flat, or the corner colours spread over the
    // parallelogram `color_frame` (target pixels) when they differ.
    void fill_shape(const Corners& colors, double alpha, const Corners4& color_frame);
    // Whether filling what raster_ holds with p writes p to every pixel of the target.
    bool covers_opaquely(const SpanBlend& blend, Pixel p);
    void draw_sprite_missing(int sprite, Vec2 at);
    // cos_sin_degrees(angle), kept for the next draw: a bone's body and its
    // first cap share their angle.
    Vec2 turn(double angle);

    const Sprites& sprites_;
    std::map<int, Image> surfaces_;  // the frame under frame_surface
    std::map<int, Ink> ink_;         // each surface but the frame
    int next_surface_ = 1;
    std::vector<int> targets_;  // stack; empty: the frame (or the overlay in the GUI phases)
    bool in_gui_ = false;
    Image gui_;
    Ink gui_ink_;  // where the overlay holds anything, so that each GUI phase clears only that
    int gui_margin_ = 0;
    State state_;
    std::map<int, View> cameras_;
    int next_camera_ = 1;
    int view_camera_ = -1;
    Affine view_transform_;  // room to frame, taken at begin_frame
    Image* target_ = nullptr;    // the target stack's top, as target_image() gives it
    Ink* target_ink_ = nullptr;  // its ink, when it is a surface
    Image* frame_ = nullptr;     // the frame's own picture, which never moves
    mutable bool frame_clear_pending_ = false;
    // Where the frame's alpha may be other than 0, in its pixels. The arena
    // cuts the frame's alpha to its box before compositing its mask, and
    // the composite changes nothing where that alpha is 0: it then works
    // only on the box, however much of the mask is drawn.
    Ink frame_alpha_;
    bool fast_paths_ = true;
    struct Turn {
        double angle = 0;
        Vec2 cs{1, 0};
    } turn_;

    // Scratch kept between draws so steady drawing allocates nothing.
    Rasteriser raster_;
    std::vector<Pixel> row_;  // one run of drawn pixels on its way to the target
    std::vector<Run> runs_;   // a textured piece's runs
    Image cut_;               // the drawn part of a picture, for the shader or against aliasing
    Image shaded_;            // the shader's output
    Image opaque_frame_;      // the frame read as a picture
};

}  // namespace engine
