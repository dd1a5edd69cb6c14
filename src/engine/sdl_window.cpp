// The SDL window backend: the window, the event pump (keyboard, mouse and
// fingers into engine::Input, with positions mapped into GUI space), the
// fixed-rate frame loop and the present. The 640x480 view is scaled to the
// largest size that fits the window and centred; GUI space is that view,
// so touches in the side margins fall outside 0..640, and the GUI overlay
// reaches into the margins as far as the window shows them.
// Depends on SDL2 and the engine. Draws nothing itself: it shows the
// renderer's picture of the whole window, scaled with crisp pixels.
//
// Where no window can open (no X or Wayland display) the game says so and
// stops: SDL's unseen drivers (dummy, offscreen) are used only when
// SDL_VIDEODRIVER names them. Warnings (a settings file set aside, a save
// that failed) go to stderr.
//
// Every key and touch reaches the engine as an input-script event through
// an InputFeed (engine/input_script), the same way the headless runner
// applies its --input file. When HALVIR_RECORD names a file, the run fixes
// a seed from the clock, keeps those events and writes them whole at the
// end, headed by the frame count and the seed, so that halvir-headless
// replays the run exactly; a path that cannot be written stops the game
// before the window opens, with status 2. The game's state never depends on
// the sound device's timing (the music follows the fight, not the other
// way), so the replay matches though the window's sound ran on its own
// clock.
//
// For the smoke test under a virtual display, HALVIR_EXIT_AFTER_FRAMES=N
// closes the window after N frames, and HALVIR_WINDOW_SHOT=PATH then saves
// what the window last showed as a PNG.
#include "engine/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/finger_slots.h"
#include "engine/image.h"
#include "engine/sdl_audio.h"
#include "engine/ini.h"
#include "engine/input_script.h"
#include "engine/parse.h"
#include "engine/sdl_keys.h"
#include "engine/sinks.h"
#include "engine/utf8.h"
#include "engine/whole_file.h"

namespace engine {

namespace {

constexpr int view_width = 640, view_height = 480;
constexpr int window_width = 1280, window_height = 720;  // 16:9, the margins hold touch controls
constexpr double max_frames_behind = 4;  // further behind than this, the loop resyncs

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// Where the view lies in an area of the given size: scale and top-left corner.
struct Letterbox {
    double scale, left, top;
};

Letterbox fit(int width, int height) {
    double scale = std::min(double(width) / view_width, double(height) / view_height);
    if (!(scale > 0)) scale = 1;  // a minimised window has no size
    return {scale, (width - view_width * scale) / 2, (height - view_height * scale) / 2};
}

// SDL itself, shut down last.
struct SdlSession {
    bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlSession() { SDL_Quit(); }
};

// Whether a window could open at all: an X or Wayland display is named, or
// SDL_VIDEODRIVER asks for a driver (a console's, say). Checked before SDL
// starts, which spares the player the display libraries' own complaints.
bool display_named() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// SDL's drivers that show nothing; they stand in for a display only when
// SDL_VIDEODRIVER (a comma-separated list) names them.
bool unseen_driver_allowed() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view current = driver;
    if (current != "dummy" && current != "offscreen") return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    for (std::string_view list = wanted ? wanted : ""; !list.empty();) {
        const std::size_t comma = std::min(list.find(','), list.size());
        if (list.substr(0, comma) == current) return true;
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return false;
}

// Warnings reach the player on stderr while the window runs.
struct WarningsToStderr {
    WarningsToStderr() {
        set_warning_sink([](std::string_view line) { write_stderr("halvir: " + std::string(line)); });
    }
    ~WarningsToStderr() { set_warning_sink({}); }
    WarningsToStderr(const WarningsToStderr&) = delete;
    WarningsToStderr& operator=(const WarningsToStderr&) = delete;
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Messages show in a box over the window while it exists.
struct MessageBoxSink {
    explicit MessageBoxSink(SDL_Window* window) {
        set_message_sink([window](std::string_view text) {
            std::string line(text);
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Halvir", line.c_str(),
                                         window) != 0)
                std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    ~MessageBoxSink() { set_message_sink({}); }
    MessageBoxSink(const MessageBoxSink&) = delete;
    MessageBoxSink& operator=(const MessageBoxSink&) = delete;
};

class Backend {
  public:
    Backend(SDL_Window* window, SDL_Renderer* renderer, Engine& engine)
        : window_(window), renderer_(renderer), engine_(engine), feed_(engine.input) {}

    bool quit() const { return quit_; }

    // Events are numbered by the frame they come before.
    void frame_ran() { ++frames_; }
    std::uint64_t frames() const { return frames_; }
    InputFeed& feed() { return feed_; }

    void poll_events() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

    // The GUI overlay spans the margins the window shows beside the view,
    // in whole GUI pixels rounded up, so that it reaches the window's edges
    // (107 in the default window, as the headless runner lays it out); set
    // before each frame so the GUI lays out for it.
    void follow_window_shape() {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        Letterbox box = fit(width, height);
        engine_.renderer.set_gui_margin(std::max(0, int(std::ceil(box.left / box.scale - 1e-9))));
    }

    void present() {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        Letterbox box = fit(width, height);
        Image picture = engine_.renderer.window_composite();
        if (!texture_ || texture_width_ != picture.width || texture_height_ != picture.height) {
            // Packed like our pixels: red in the low byte, alpha in the top one.
            texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                             picture.width, picture.height));
            texture_width_ = picture.width;
            texture_height_ = picture.height;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (texture_) {
            SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels.data(), picture.width * int(sizeof(Pixel)));
            double margin = (picture.width - view_width) / 2.0;
            SDL_Rect where{int(std::lround(box.left - margin * box.scale)), int(std::lround(box.top)),
                           int(std::lround(picture.width * box.scale)),
                           int(std::lround(picture.height * box.scale))};
            SDL_RenderCopy(renderer_, texture_.get(), nullptr, &where);
        }
        SDL_RenderPresent(renderer_);
        ++presented_;
    }

    int presented() const { return presented_; }

    // What the window shows now, read back from the display.
    bool save_window(const std::string& path) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        Image shown(width, height);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shown.pixels.data(),
                                 width * int(sizeof(Pixel))) != 0)
            return false;
        return write_png(path, shown);
    }

    void toggle_fullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            std::fprintf(stderr, "Halvir: cannot change the window mode: %s\n", SDL_GetError());
    }

  private:
    struct Point {
        double x, y;
    };

    // A point in window coordinates, in GUI space.
    Point gui_point(double x, double y) const {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        Letterbox box = fit(width, height);
        return {(x - box.left) / box.scale, (y - box.top) / box.scale};
    }

    // A finger's position is a fraction of the window's size.
    Point finger_point(const SDL_TouchFingerEvent& f) const {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        return gui_point(double(f.x) * width, double(f.y) * height);
    }

    void press(int key) { feed_.apply({frames_, InputEvent::Type::press, key}); }
    void release(int key) { feed_.apply({frames_, InputEvent::Type::release, key}); }
    void touch(int device, Point p) {
        feed_.apply({frames_, InputEvent::Type::touch, 0, device, p.x, p.y});
    }
    void untouch(int device) { feed_.apply({frames_, InputEvent::Type::untouch, 0, device}); }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat) break;  // the game sees a held key, not the system's repeats
                int key = vk_from_scancode(event.key.keysym.scancode);
                if (key < 0) break;
                if (event.type == SDL_KEYDOWN)
                    press(key);
                else
                    release(key);
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Key releases made elsewhere never reach us.
                    feed_.release_all(frames_);
                    if (mouse_down_) untouch(mouse_device);
                    mouse_down_ = false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Fingers come as finger events; skip the mouse events SDL makes of them.
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    // A finger on device 0 keeps it; this press of the mouse is ignored.
                    if (fingers_.held(mouse_device)) break;
                    mouse_down_ = true;
                    touch(mouse_device, gui_point(event.button.x, event.button.y));
                } else if (mouse_down_) {
                    mouse_down_ = false;
                    untouch(mouse_device);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID && mouse_down_) {
                    touch(mouse_device, gui_point(event.motion.x, event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
                if (auto device = fingers_.down(event.tfinger.fingerId, mouse_down_)) {
                    touch(*device, finger_point(event.tfinger));
                }
                break;
            case SDL_FINGERMOTION:
                if (auto device = fingers_.device(event.tfinger.fingerId)) {
                    touch(*device, finger_point(event.tfinger));
                }
                break;
            case SDL_FINGERUP:
                if (auto device = fingers_.device(event.tfinger.fingerId)) untouch(*device);
                fingers_.up(event.tfinger.fingerId);
                break;
            default:
                break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Engine& engine_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    int texture_width_ = 0, texture_height_ = 0;
    int presented_ = 0;
    bool quit_ = false;
    bool mouse_down_ = false;
    FingerSlots fingers_;
    InputFeed feed_;
    std::uint64_t frames_ = 0;
};

// Keeps the measured rate over the last second of frames.
class RateMeter {
  public:
    double tick(Clock::time_point now, double previous) {
        frames_.push_back(now);
        while (now - frames_.front() > std::chrono::seconds(1)) frames_.pop_front();
        if (frames_.size() < 2) return previous;
        double span = Seconds(frames_.back() - frames_.front()).count();
        return span > 0 ? double(frames_.size() - 1) / span : previous;
    }

  private:
    std::deque<Clock::time_point> frames_;
};

// A whole number of frames from the environment, or nothing when unset.
std::optional<long> frames_from_environment(const char* name, std::string& error) {
    const char* text = std::getenv(name);
    if (!text) return std::nullopt;
    auto n = parse_whole(text);
    if (!n || *n > 1'000'000'000) {
        error = std::string(name) + ": " + quoted_token(text) + " is not a whole number of frames";
        return std::nullopt;
    }
    return long(*n);
}

}  // namespace

int run_window(const std::function<void(Engine&)>& setup_game) {
    std::string error;
    std::optional<long> exit_after = frames_from_environment("HALVIR_EXIT_AFTER_FRAMES", error);
    if (!error.empty()) {
        std::fprintf(stderr, "halvir: %s\n", error.c_str());
        return 2;
    }
    const char* shot = std::getenv("HALVIR_WINDOW_SHOT");
    // Known to be writable before the window opens.
    std::optional<WholeFile> record;
    if (const char* path = std::getenv("HALVIR_RECORD")) {
        if (!*path) {
            std::fprintf(stderr, "halvir: HALVIR_RECORD: names no file\n");
            return 2;
        }
        record.emplace(path);
        if (std::string message = record->open(); !message.empty()) {
            std::fprintf(stderr, "halvir: HALVIR_RECORD: %s\n", message.c_str());
            return 2;
        }
    }
    const std::uint64_t seed = Random::clock_seed();

    // Mouse clicks stay mouse clicks: we turn them into touch device 0 ourselves.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: crisp pixels at any window size
    auto no_display = [] {
        std::fprintf(stderr, "halvir: cannot open a window: no display\n");
        return 1;
    };
    if (!display_named()) return no_display();
    SdlSession sdl;
    if (!sdl.ok || !unseen_driver_allowed()) return no_display();
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Halvir", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_width,
                         window_height, SDL_WINDOW_RESIZABLE));
    if (!window) {
        std::fprintf(stderr, "halvir: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // No vsync: the loop paces itself at the game's rate whatever the display's.
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        std::fprintf(stderr, "halvir: cannot draw into the window: %s\n", SDL_GetError());
        return 1;
    }
    MessageBoxSink messages(window.get());
    WarningsToStderr warnings;
    // The INI files live in the engine's data folder, the same one the
    // headless runner uses. Only where the engine knows none does SDL's
    // per-user folder stand in; SDL makes the folder it names, so it is not
    // asked otherwise.
    if (data_dir().empty()) {
        if (char* pref = SDL_GetPrefPath("", std::string(data_folder_name).c_str())) {
            set_default_data_dir(pref);
            SDL_free(pref);
        }
    }

    Engine engine;
    AudioDevice audio(engine.audio);  // silent, with the mixer still keeping time, when no device opens
    Backend backend(window.get(), renderer.get(), engine);
    if (record) {
        engine.random.fix(seed);  // every later "seed afresh" follows from it, as in the replay
        backend.feed().record();
    }
    engine.hooks.toggle_fullscreen = [&backend] { backend.toggle_fullscreen(); };
    setup_game(engine);
    engine.world.start();

    RateMeter meter;
    Clock::time_point deadline = Clock::now();
    for (;;) {
        Clock::time_point start = Clock::now();
        engine.clock.measured_fps = meter.tick(start, engine.clock.measured_fps);

        backend.poll_events();
        if (backend.quit() || (exit_after && backend.presented() >= *exit_after)) break;
        backend.follow_window_shape();
        engine.run_frame();
        backend.frame_ran();
        audio.frame();
        backend.present();

        auto period = std::chrono::duration_cast<Clock::duration>(Seconds(1 / engine.clock.rate()));
        deadline += period;
        Clock::time_point now = Clock::now();
        // A long stall (a dragged window, a breakpoint) would be followed by a
        // burst of frames to catch up; start counting afresh instead.
        if (now - deadline > period * max_frames_behind) deadline = now;
        std::this_thread::sleep_until(deadline);
    }
    if (record) {
        record->write(recorded_input_script(backend.feed().recorded(), backend.frames(), seed));
        if (std::string message = record->commit(); !message.empty()) {
            std::fprintf(stderr, "halvir: HALVIR_RECORD: %s\n", message.c_str());
            return 2;
        }
    }
    if (shot && !backend.save_window(shot)) {
        std::fprintf(stderr, "halvir: HALVIR_WINDOW_SHOT: cannot write %s\n", escaped(shot).c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine
