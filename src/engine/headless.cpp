// The headless runner: command line, input script, the frame loop and the
// trace file. The trace line of a frame is written from the end-of-frame
// hook, so it shows the room and fields of the frame that ran, before a
// pending room change is carried out. Every output path is checked before
// the first frame. The trace file is written whole (engine/whole_file):
// after the last frame, or up to the frame that failed when a run stops
// early. Words and paths from outside are echoed escaped (engine/utf8).
// With --audio the null device mixes each frame's 1/60 s instead of only
// advancing, and the 16-bit stereo result is written whole at the end.
// With --record every event the run applies is kept and written whole at
// the end (engine/input_script), with the seed that replays it: a run given
// no --seed then takes one from the clock and fixes it.
// Depends on the Engine; opens no window and no audio device, and saves
// screenshots only through the renderer's hook.
#include "engine/headless.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/engine.h"
#include "engine/input_script.h"
#include "engine/parse.h"
#include "engine/utf8.h"
#include "engine/whole_file.h"

namespace engine {

namespace {

constexpr std::string_view program = "halvir-headless";

std::string shown(const std::filesystem::path& path) { return escaped(path.string()); }

std::string errno_text(int code) {
    return code ? " (" + std::error_code(code, std::generic_category()).message() + ")" : std::string();
}

int fail(std::ostream& err, std::string_view message) {
    err << program << ": " << message << '\n';
    return 2;
}

// Loads the input script named on the command line.
std::variant<std::vector<InputEvent>, std::string> load_input(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "--input " + shown(path) + ": is a directory";
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return "--input " + shown(path) + ": cannot read the file" + errno_text(errno);
    return parse_input_script(in, path.string());
}

// A canonical WAV file: 16-bit PCM, stereo, at the mixer's rate.
std::string wav_bytes(const std::vector<std::int16_t>& samples) {
    std::string out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    out.reserve(44 + data);
    constexpr std::uint32_t channels = 2, bits = 16;
    out += "RIFF";
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(Mixer::rate, 4);
    put(Mixer::rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    out += "data";
    put(data, 4);
    for (std::int16_t v : samples) put(std::uint16_t(v), 2);
    return out;
}

std::int16_t pcm16(float v) {
    const float c = v > 1 ? 1 : v < -1 ? -1 : v;
    return std::int16_t(std::lround(c * 32767.0f));
}

// Outputs may not overwrite the input script or each other.
std::string check_distinct(const HeadlessOptions& options) {
    std::vector<std::pair<std::string, std::filesystem::path>> outputs;
    if (options.trace) outputs.emplace_back("--trace", *options.trace);
    if (options.audio) outputs.emplace_back("--audio", *options.audio);
    if (options.record) outputs.emplace_back("--record", *options.record);
    for (const ScreenshotRequest& shot : options.screenshots) outputs.emplace_back("--screenshot", shot.path);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [flag, path] = outputs[i];
        if (options.input && same_file(path, *options.input)) {
            return flag + " " + shown(path) + ": names the input file";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (same_file(path, outputs[j].second)) {
                return flag + " " + shown(path) + ": names the same file as " + outputs[j].first + " " +
                       shown(outputs[j].second);
            }
        }
    }
    return {};
}

}  // namespace

std::string_view headless_usage() {
    return "usage: halvir-headless --frames N [--seed S] [--input FILE] [--trace FILE] "
           "[--screenshot FRAME:PATH]... [--audio FILE.wav] [--record FILE]\n"
           "Runs the game for N frames (numbered from 0) with no window and no sound device.\n"
           "  --frames N               how many frames to run\n"
           "  --seed S                 a fixed random seed: the whole run then repeats exactly\n"
           "  --input FILE             input events, one a line: FRAME +KEY, FRAME -KEY,\n"
           "                           FRAME touch DEV X Y, FRAME untouch DEV; # starts a comment\n"
           "  --trace FILE             writes one JSON object per frame\n"
           "  --screenshot FRAME:PATH  saves that frame as a PNG image (may be repeated)\n"
           "  --audio FILE.wav         writes the mixed stereo sound, 16-bit PCM, 1/60 s a frame\n"
           "  --record FILE            writes the run's input events as an input file, headed by\n"
           "                           the frame count and seed that replay the run exactly with\n"
           "                           --frames N --seed S --input FILE (with no --seed, the run\n"
           "                           takes a seed from the clock and records it)\n"
           "  --help                   shows this text\n"
           "KEY is a letter A-Z, a digit 0-9, F1-F12, Left, Right, Up, Down, Enter (or Return),\n"
           "Shift, Backspace, Tab, Space or Escape, in any case, or a key code from 1 to 255\n"
           "(below 10 with a leading zero, as 07: a lone digit is a digit key).\n"
           "Touch positions X Y are pixels of the 640x480 view, (0, 0) its top left; the margins\n"
           "beside it, where some touch controls sit, run from X -107 to 0 and 640 to 747.\n"
           "DEV is 0 to 3.\n";
}

std::variant<HeadlessOptions, std::string> parse_headless_args(const std::vector<std::string_view>& args) {
    HeadlessOptions options;
    bool have_frames = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag == "--help") {
            options.help = true;
            return options;
        }
        const bool known = flag == "--frames" || flag == "--seed" || flag == "--input" ||
                           flag == "--trace" || flag == "--screenshot" || flag == "--audio" ||
                           flag == "--record";
        if (!known) {
            if (flag.starts_with("-")) return "unknown option " + quoted_token(flag) + " (see --help)";
            return "unexpected argument " + quoted_token(flag) + " (see --help)";
        }
        // A value that looks like a flag is a forgotten value, not a name.
        if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::string(flag) + " needs a value";
        const std::string_view value = args[++i];

        if (flag == "--frames" || flag == "--seed") {
            const auto n = parse_whole(value);
            if (!n) return std::string(flag) + ": " + quoted_token(value) + " is not a whole number of 0 or more";
            if (flag == "--frames") {
                if (have_frames) return "--frames given twice";
                have_frames = true;
                options.frames = *n;
            } else {
                if (options.seed) return "--seed given twice";
                options.seed = *n;
            }
        } else if (flag == "--input" || flag == "--trace" || flag == "--audio" ||
                   flag == "--record") {
            auto& path = flag == "--input"   ? options.input
                         : flag == "--trace" ? options.trace
                         : flag == "--audio" ? options.audio
                                             : options.record;
            if (path) return std::string(flag) + " given twice";
            if (value.empty()) return std::string(flag) + " needs a file name";
            path = std::filesystem::path(value);
        } else {
            const size_t colon = value.find(':');
            const auto frame = colon == std::string_view::npos ? std::nullopt : parse_whole(value.substr(0, colon));
            if (!frame || colon + 1 >= value.size()) {
                return "--screenshot: " + quoted_token(value) + " is not FRAME:PATH";
            }
            options.screenshots.push_back({*frame, std::filesystem::path(value.substr(colon + 1))});
        }
    }
    if (!have_frames) return std::string("--frames N is required (see --help)");
    // A WAV file counts its bytes in 32 bits: 3,200 bytes a frame.
    constexpr std::uint64_t wav_frames = (0xFFFFFFFFull - 36) / (2 * 2 * Mixer::frame_samples);
    if (options.audio && options.frames > wav_frames) {
        return "--audio: " + std::to_string(options.frames) + " frames are more than a WAV file holds (at most " +
               std::to_string(wav_frames) + ")";
    }
    for (const ScreenshotRequest& shot : options.screenshots) {
        if (shot.frame >= options.frames) {
            return "--screenshot: frame " + std::to_string(shot.frame) + " is never reached in a run of " +
                   std::to_string(options.frames) + " frames";
        }
    }
    return options;
}

int run_headless(int argc, char** argv, const std::function<void(Engine&)>& setup_game, std::ostream& err) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    auto parsed = parse_headless_args(args);
    if (const auto* message = std::get_if<std::string>(&parsed)) return fail(err, *message);
    const HeadlessOptions& options = std::get<HeadlessOptions>(parsed);
    if (options.help) {
        std::cout << headless_usage();
        return 0;
    }

    if (std::string message = check_distinct(options); !message.empty()) return fail(err, message);
    std::vector<InputEvent> events;
    if (options.input) {
        auto loaded = load_input(*options.input);
        if (const auto* message = std::get_if<std::string>(&loaded)) return fail(err, *message);
        events = std::move(std::get<std::vector<InputEvent>>(loaded));
    }

    // Outlives the run, so that a run stopped early still keeps the lines of
    // the frames that ran.
    std::optional<WholeFile> trace;
    auto keep_trace = [&trace, &err] {
        if (!trace) return true;
        std::string message = trace->commit();
        trace.reset();
        if (!message.empty()) err << program << ": --trace: " << message << '\n';
        return message.empty();
    };
    // The sound of the frames that ran, written whole like the trace.
    std::optional<WholeFile> audio;
    std::vector<std::int16_t> pcm;
    auto keep_audio = [&audio, &pcm, &err] {
        if (!audio) return true;
        audio->write(wav_bytes(pcm));
        std::string message = audio->commit();
        audio.reset();
        if (!message.empty()) err << program << ": --audio: " << message << '\n';
        return message.empty();
    };
    // The events of the frames that ran, with the seed that replays them.
    std::optional<WholeFile> record;
    std::vector<InputEvent> applied;
    const std::uint64_t seed = options.seed ? *options.seed : Random::clock_seed();
    auto keep_record = [&record, &applied, &err, seed](std::uint64_t frames) {
        if (!record) return true;
        record->write(recorded_input_script(applied, frames, seed));
        std::string message = record->commit();
        record.reset();
        if (!message.empty()) err << program << ": --record: " << message << '\n';
        return message.empty();
    };
    std::uint64_t frame = 0;
    try {
        Engine engine;
        if (options.seed || options.record) {
            engine.random.fix(seed);  // every later "seed afresh" follows from it
        } else {
            engine.random.seed_afresh();
        }
        engine.renderer.set_gui_margin(default_gui_margin);  // lay the GUI out as in the default window
        setup_game(engine);

        if (!options.screenshots.empty() && !engine.hooks.save_screenshot) {
            return fail(err, "--screenshot: this game saves no screenshots");
        }
        // Every output is known to be writable before the first frame.
        if (options.trace) {
            trace.emplace(*options.trace);
            if (std::string message = trace->open(); !message.empty()) return fail(err, "--trace: " + message);
        }
        for (const ScreenshotRequest& shot : options.screenshots) {
            if (std::string message = WholeFile(shot.path).open(); !message.empty()) {
                trace.reset();
                return fail(err, "--screenshot: " + message);
            }
        }
        if (options.audio) {
            audio.emplace(*options.audio);
            if (std::string message = audio->open(); !message.empty()) {
                trace.reset();
                audio.reset();
                return fail(err, "--audio: " + message);
            }
        }
        if (options.record) {
            record.emplace(*options.record);
            if (std::string message = record->open(); !message.empty()) {
                trace.reset();
                audio.reset();
                record.reset();
                return fail(err, "--record: " + message);
            }
        }

        engine.world.start();

        // The end of every frame: whatever the game set before us, the null
        // audio device's 1/60 s, then the frame's screenshots and its trace
        // line, all before the world carries out a pending room change.
        std::multimap<std::uint64_t, std::filesystem::path> shots;
        for (const ScreenshotRequest& shot : options.screenshots) shots.emplace(shot.frame, shot.path);
        std::string shot_error;
        engine.hooks.end_frame = [&, earlier = std::move(engine.hooks.end_frame)] {
            if (earlier) earlier();
            if (audio) {
                std::array<float, 2 * Mixer::frame_samples> mixed;
                engine.audio.mix(mixed.data(), Mixer::frame_samples);
                for (float v : mixed) pcm.push_back(pcm16(v));
            } else {
                engine.audio.advance_frame();
            }
            auto [from, to] = shots.equal_range(frame);
            for (auto it = from; it != to; ++it) {
                if (!engine.hooks.save_screenshot(it->second) && shot_error.empty()) {
                    // The path was fine before the run: ask it again for the reason.
                    std::string reason = WholeFile(it->second).open();
                    shot_error = "--screenshot: " + (reason.empty() ? "cannot write " + shown(it->second) : reason) +
                                 " in frame " + std::to_string(frame);
                }
            }
            if (trace) trace->write(engine.trace.frame_json(frame, engine.world.room_name()) + '\n');
        };

        size_t next = 0;
        InputFeed feed(engine.input);
        for (; frame < options.frames; ++frame) {
            for (; next < events.size() && events[next].frame == frame; ++next) {
                feed.apply(events[next]);
                if (record) applied.push_back(events[next]);
            }
            engine.run_frame();
            if (!shot_error.empty()) {
                engine.hooks.end_frame = nullptr;
                keep_trace();
                keep_audio();
                keep_record(frame + 1);
                return fail(err, shot_error);
            }
        }
        engine.hooks.end_frame = nullptr;  // it refers to locals of this call
    } catch (const std::exception& e) {
        // Not bad input but a fault of the game or the engine: say where.
        keep_trace();
        keep_audio();
        keep_record(frame + 1);  // replays up to the fault
        err << program << ": the run stopped in frame " << frame << ": " << e.what() << '\n';
        return 1;
    }
    const bool trace_kept = keep_trace();
    const bool audio_kept = keep_audio();
    if (!keep_record(options.frames) || !audio_kept || !trace_kept) return 2;
    return 0;
}

}  // namespace engine
