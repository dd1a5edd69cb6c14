// The headless runner: the input script's grammar, the command line, the real
// binary's exit status and messages, and, in-process with a small test game,
// that runs repeat for a seed, that input lands on its frame and that each
// trace line shows the frame that ran.
#include "engine/headless.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/image.h"
#include "support/data_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using Type = InputEvent::Type;

// ---- the input script ----

std::string repeat(std::string_view text, int n) {
    // A count of zero or less gives an empty string.
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

// Reads the script from memory. The name is only a label for messages, no file of that name is
// needed, and it is why the expected errors begin with "script.txt:". The result holds either the
// events or one message, not both.
std::variant<std::vector<InputEvent>, std::string> parse(const std::string& text) {
    std::istringstream in(text);
    return engine::parse_input_script(in, "script.txt");
}

// Sorting must be stable: the script gives frame 2 after frame 3, and the three events of frame 2
// come out in the order they were written. Likewise "4 -return" stays before "4 +ENTER"; swapped,
// the key would end up released instead of pressed.
TEST(InputScript, ReadsEveryKindOfEventSortedByFrame) {
    const auto result = parse(
        "\xEF\xBB\xBF# a replay, saved by an editor that marks its UTF-8\n"
        "0 +a\n"
        "3 touch 1 10.5 -2e1   # drag starts\n"
        "\n"
        "   \t\n"
        "2 -Left\r\n"
        "2 untouch 3\n"
        "1 +65\n"
        "2\t+f12#no space before the comment\n"
        "4 -return\n"
        "4 +ENTER\n");
    // The streamed std::get runs only when the assertion fails, which is just when the result
    // holds a message. It would throw if it were evaluated on success.
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(result)) << std::get<std::string>(result);
    // Key names ignore case and plain numbers are key codes, so "+a" and "+65" give the same key,
    // and "+f12" gives code 123. The numbers take an exponent: "-2e1" is read as -20.
    const std::vector<InputEvent> expected = {
        {.frame = 0, .type = Type::press, .key = 'A'},
        {.frame = 1, .type = Type::press, .key = 65},
        {.frame = 2, .type = Type::release, .key = engine::vk::left},
        {.frame = 2, .type = Type::untouch, .device = 3},
        {.frame = 2, .type = Type::press, .key = 123},
        {.frame = 3, .type = Type::touch, .device = 1, .x = 10.5, .y = -20},
        {.frame = 4, .type = Type::release, .key = engine::vk::enter},
        {.frame = 4, .type = Type::press, .key = engine::vk::enter},
    };
    EXPECT_EQ(std::get<std::vector<InputEvent>>(result), expected);
}

TEST(InputScript, EmptyScriptHasNoEvents) {
    const auto result = parse("# nothing\n\n");
    // A script without events is a success with an empty list, not an error.
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(result));
    EXPECT_TRUE(std::get<std::vector<InputEvent>>(result).empty());
}

TEST(InputScript, BadLineNamesItsLineAndProblem) {
    const struct {
        // A std::string, since several cases are put together with + from repeated characters.
        std::string line;
        std::string message;
    } cases[] = {
        {"x +A", "'x' is not a frame number"},
        {"-1 +A", "'-1' is not a frame number"},
        {"1.5 +A", "'1.5' is not a frame number"},
        {"5", "missing event after frame 5"},
        {"5 # only a comment", "missing event after frame 5"},
        {"5 +", "'+' names no key"},
        {"5 -Foo", "unknown key 'Foo'"},
        {"5 +Lefty", "unknown key 'Lefty'"},
        {"\xEF\xBB\xBF" "5 +A", "'\\xef\\xbb\\xbf5' is not a frame number"},  // a mark only counts on line 1
        // Echoed words are escaped and cut to 40 characters.
        {"5 +\x1b[2J", "unknown key '\\x1b[2J'"},
        {"5 +a\\b\x7f", "unknown key 'a\\x5cb\\x7f'"},
        {"5 +\xff\xc3(\xe4\xb8", "unknown key '\\xff\\xc3(\\xe4\\xb8'"},
        {"5 +\xe4\xb8\xad\xc2\x9b", "unknown key '\xe4\xb8\xad\\xc2\\x9b'"},  // C1 controls too
        {"5 +" + std::string(41, 'k'), "unknown key '" + std::string(40, 'k') + "'..."},
        {"5 +" + std::string(40, 'k'), "unknown key '" + std::string(40, 'k') + "'"},
        {"5 +" + std::string(30, 'k') + std::string(12, '\x01'), "unknown key '" + std::string(30, 'k') + repeat("\\x01", 10) + "'..."},
        {"5 +256", "unknown key '256'"},
        {"5 +A B", "unexpected 'B' after '+A'"},
        {"5 jump", "unknown event 'jump' (expected +KEY, -KEY, touch or untouch)"},
        {"5 touch 4 1 1", "touch device '4' is not 0 to 3"},
        {"5 untouch -1", "touch device '-1' is not 0 to 3"},
        {"5 touch 0 1", "touch needs DEV X Y"},
        {"5 touch 0 1 2 3", "touch needs DEV X Y"},
        {"5 touch 0 abc 1", "touch position 'abc' is not a finite number"},
        {"5 touch 0 1 nan", "touch position 'nan' is not a finite number"},
        {"5 touch 0 1e999 1", "touch position '1e999' is not a finite number"},
        {"5 untouch", "untouch needs DEV"},
        {"5 untouch 0 0", "untouch needs DEV"},
    };
    // The cut counts characters before they are escaped. With 30 letters and 12 control bytes, 42
    // in all, the first 40 are kept, so 30 letters and ten escapes of four characters each are
    // printed before the dots. A word of exactly 40 gets no dots, one of 41 does. The backslash is
    // escaped as well, so an escape in the message cannot be mistaken for typed text.
    for (const auto& c : cases) {
        // The bad line always stands third, after a good line and a comment, so the expected
        // number 3 shows that comment lines are counted too. The good line after it must not hide
        // the error. The case with a byte order mark also needs this place, since a mark is
        // skipped only at the very start.
        const auto result = parse("0 +A\n# fine so far\n" + c.line + "\n9 +B\n");
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.line;
        EXPECT_EQ(std::get<std::string>(result), "script.txt:3: " + c.message) << c.line;
    }
}

// ---- the command line ----

std::variant<engine::HeadlessOptions, std::string> parse_args(std::vector<std::string_view> args) {
    // The list holds the options alone, with no program name in front, unlike the argv that
    // run_headless takes.
    return engine::parse_headless_args(args);
}

TEST(HeadlessArgs, ReadsEveryOption) {
    // The seed is the largest value of 64 bits, so reading it through a signed or floating type
    // would lose it. "0:dir:b.png" is split at its first colon, which leaves later colons to the
    // path. Frame 9 is the last one that a run of 10 frames reaches.
    const auto result = parse_args({"--seed", "18446744073709551615", "--frames", "10", "--input", "in.txt",
                                    "--trace", "out.json", "--screenshot", "9:a.png", "--screenshot", "0:dir:b.png"});
    ASSERT_TRUE(std::holds_alternative<engine::HeadlessOptions>(result)) << std::get<std::string>(result);
    const auto& o = std::get<engine::HeadlessOptions>(result);
    EXPECT_EQ(o.frames, 10u);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    // Both must be set before the next lines dereference them, so this check ends the test instead
    // of letting it go on.
    ASSERT_TRUE(o.input && o.trace);
    EXPECT_EQ(o.input->string(), "in.txt");
    EXPECT_EQ(o.trace->string(), "out.json");
    ASSERT_EQ(o.screenshots.size(), 2u);
    // Screenshots keep the order of the command line, here 9 before 0; the parser does not sort
    // them by frame.
    EXPECT_EQ(o.screenshots[0].frame, 9u);
    EXPECT_EQ(o.screenshots[0].path.string(), "a.png");
    EXPECT_EQ(o.screenshots[1].frame, 0u);
    EXPECT_EQ(o.screenshots[1].path.string(), "dir:b.png");
    EXPECT_FALSE(o.help);
}

TEST(HeadlessArgs, BadCommandLinesNameTheProblem) {
    const struct {
        // Some cases differ only in small ways. "--seed" after "--frames" counts as the next
        // option, so the value is missing, while "-1" is taken as the value and then refused as a
        // number. Twenty nines do not fit in 64 bits and are refused, not wrapped. Frames count
        // from 0, so with 3 frames the last is 2 and a screenshot of frame 3 is never reached.
        std::vector<std::string_view> args;
        const char* message;
    } cases[] = {
        {{}, "--frames N is required"},
        {{"--seed", "4"}, "--frames N is required"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--seed", "3"}, "--frames needs a value"},
        {{"--frames", "abc"}, "--frames: 'abc' is not a whole number"},
        {{"--frames", "-1"}, "--frames: '-1' is not a whole number"},
        {{"--frames", "1e3"}, "--frames: '1e3' is not a whole number"},
        {{"--frames", "+3"}, "--frames: '+3' is not a whole number"},
        {{"--frames", ""}, "--frames: '' is not a whole number"},
        {{"--frames", "99999999999999999999"}, "--frames: '99999999999999999999' is not a whole number"},
        {{"--frames", "3", "--seed", "x"}, "--seed: 'x' is not a whole number"},
        {{"--frames", "3", "--frames", "4"}, "--frames given twice"},
        {{"--frames", "3", "--trace", "a", "--trace", "b"}, "--trace given twice"},
        {{"--frames", "3", "--bogus"}, "unknown option '--bogus'"},
        {{"--frames", "3", "-f"}, "unknown option '-f'"},
        {{"--frames", "3", "extra"}, "unexpected argument 'extra'"},
        {{"--frames", "3", "--screenshot", "5"}, "--screenshot: '5' is not FRAME:PATH"},
        {{"--frames", "3", "--screenshot", "1:"}, "--screenshot: '1:' is not FRAME:PATH"},
        {{"--frames", "3", "--screenshot", "x:a.png"}, "--screenshot: 'x:a.png' is not FRAME:PATH"},
        {{"--frames", "3", "--screenshot", "3:a.png"}, "--screenshot: frame 3 is never reached"},
        {{"--frames", "3", "--audio", "a.wav", "--audio", "b.wav"}, "--audio given twice"},
        {{"--frames", "3", "--audio", ""}, "--audio needs a file name"},
        {{"--frames", "1342178", "--audio", "a.wav"}, "--audio: 1342178 frames are more than a WAV file holds"},
    };
    for (const auto& c : cases) {
        const auto result = parse_args(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.message;
        // Only the start is compared, so a message may go on after naming the problem.
        EXPECT_TRUE(std::get<std::string>(result).starts_with(c.message)) << std::get<std::string>(result);
    }
}

TEST(HeadlessArgs, HelpWinsOverWhatFollows) {
    // Reading stops at --help: neither the unknown option after it nor the missing --frames is
    // reported.
    const auto result = parse_args({"--help", "--bogus"});
    ASSERT_TRUE(std::holds_alternative<engine::HeadlessOptions>(result));
    EXPECT_TRUE(std::get<engine::HeadlessOptions>(result).help);
}

// ---- shared by the runs ----

// A temporary folder per test, which is also the data folder, so no run
// writes into the user's real one.
class HeadlessRun : public ::testing::Test {
protected:

    // Replaces a file of the same name. The temporary stream is closed at the end of its
    // statement, so the text is on disk before the path is returned and another process can read
    // it at once.
    fs::path write(const std::string& name, const std::string& text) const {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path;
    }
    // A file that cannot be opened gives an empty list, just as an empty file does, so a test that
    // needs the file to exist has to check that separately. Whether the last line ends in a
    // newline does not show in the result.
    static std::vector<std::string> lines_of(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The data folder may hold what the run saved; nothing else but what the
    // test wrote and asked for.
    bool has_temp_files() const {
        // Looks only at the top of the folder, as directory_iterator does not enter subfolders. A
        // test that aims a run at a subfolder has to check that one itself.
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".tmp") return true;
        }
        return false;
    }

    // Must stay declared before dir: members are initialised in the order of their declaration,
    // and dir is a reference bound to this object's path.
    test::TempDataDir data;
    const fs::path& dir = data.path();
};

// ---- the real binary ----

struct Exit {
    // Stays -1 when the command could not be started. A real exit status lies between 0 and 255,
    // so -1 never passes for one.
    int status = -1;
    std::string output;  // stdout and stderr together
};

using test::sh_quote;

Exit run_binary(const std::vector<std::string>& args) {
    // The command goes through a shell, so the program and each argument are quoted. Without that,
    // spaces or control characters in a path would be split or changed before the binary saw them.
    std::string command = sh_quote(HALVIR_HEADLESS_BIN);
    for (const std::string& a : args) command += " " + sh_quote(a);
    // popen with "r" reads standard output only. Joining standard error to it is what lets the
    // tests see the messages.
    command += " 2>&1";
    Exit result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads to the end before pclose, so the child can write all its output without losing its
    // reader. Appending by count keeps zero bytes in the output.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be decoded. An end other than
    // a normal exit becomes -1, which no test expects.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

using HeadlessBinary = HeadlessRun;

TEST_F(HeadlessBinary, BadInputStopsWithStatusTwoAndOneMessage) {
    const std::string script = write("script.txt", "0 +A\n1 +Space\n2 +Nope\n").string();
    const std::string missing = (dir / "missing.txt").string();
    const std::string no_folder = (dir / "no" / "such" / "trace.json").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames", "3", "--bogus"}, "unknown option '--bogus'"},
        {{"--frames", "abc"}, "--frames: 'abc' is not a whole number"},
        {{"--frames", "-1"}, "--frames: '-1' is not a whole number"},
        {{"--seed", "7"}, "--frames N is required"},
        {{"--frames", "3", "--input", missing}, "--input " + missing + ": cannot read the file"},
        {{"--frames", "3", "--input", dir.string()}, "is a directory"},
        {{"--frames", "3", "--input", script}, script + ":3: unknown key 'Nope'"},
        {{"--frames", "3", "--trace", no_folder}, "--trace: cannot write " + no_folder + " (No such file or directory)"},
    };
    for (const auto& c : cases) {
        const Exit e = run_binary(c.args);
        // Status 2 stands for input or output that cannot be used; a fault inside the running game
        // gives 1, as AFaultLateInARunKeepsTheTraceSoFar checks.
        EXPECT_EQ(e.status, 2) << c.message << "\n" << e.output;
        EXPECT_NE(e.output.find(c.message), std::string::npos) << e.output;
        // Exactly one newline means one message on one line, with no usage text or second error
        // after it.
        EXPECT_EQ(std::count(e.output.begin(), e.output.end(), '\n'), 1) << e.output;
    }
    EXPECT_FALSE(has_temp_files());
}

// Each output is checked before the first frame: nothing is written when
// one of them cannot be, none may overwrite the input or another output.
TEST_F(HeadlessBinary, OutputPathsAreCheckedBeforeTheRun) {
    const std::string script = write("script.txt", "0 +Z\n").string();
    // A second name for the script. This case and the one spelled with "/./" pass only if the
    // runner compares the files themselves, not the text of their paths.
    fs::create_symlink(script, dir / "link.txt");
    fs::create_directories(dir / "folder");
    const std::string trace = (dir / "trace.json").string(), shot = (dir / "shot.png").string();
    const std::string missing = (dir / "no" / "shot.png").string(), folder = (dir / "folder").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--trace", script}, "--trace " + script + ": names the input file"},
        {{"--trace", (dir / "link.txt").string()}, "--trace " + (dir / "link.txt").string() + ": names the input file"},
        {{"--trace", dir.string() + "/./script.txt"}, "names the input file"},
        {{"--screenshot", "1:" + script}, "--screenshot " + script + ": names the input file"},
        {{"--trace", trace, "--screenshot", "1:" + trace}, "--screenshot " + trace + ": names the same file as --trace " + trace},
        {{"--screenshot", "1:" + shot, "--screenshot", "2:" + shot}, "--screenshot " + shot + ": names the same file as --screenshot"},
        {{"--trace", trace, "--screenshot", "2:" + missing}, "--screenshot: cannot write " + missing + " (No such file or directory)"},
        {{"--trace", trace, "--screenshot", "2:" + folder}, "--screenshot: cannot write " + folder + " (Is a directory)"},
        {{"--trace", folder}, "--trace: cannot write " + folder + " (Is a directory)"},
        {{"--trace", dir.string() + "/\x1b[31m/t.json"}, "--trace: cannot write " + dir.string() + "/\\x1b[31m/t.json (No such"},
    };
    for (const auto& c : cases) {
        // Each case adds only its outputs to a command line that is otherwise valid. The
        // screenshot frames are 1 and 2, within the three frames, so the parser accepts them and
        // the path check is what stops the run.
        std::vector<std::string> args = {"--frames", "3", "--input", script};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Exit e = run_binary(args);
        EXPECT_EQ(e.status, 2) << c.message << "\n" << e.output;
        EXPECT_NE(e.output.find(c.message), std::string::npos) << e.output;
        // Matters most where the trace path is good and only the screenshot path fails: the good
        // output must not have been created by the time the bad one is found.
        EXPECT_FALSE(fs::exists(trace)) << c.message;
        EXPECT_FALSE(fs::exists(shot)) << c.message;
        // The script is read again after each case, because several of them name it as an output.
        // A run that opened it for writing would have emptied it.
        EXPECT_EQ(lines_of(script), std::vector<std::string>{"0 +Z"});
    }
    EXPECT_FALSE(has_temp_files());
    // has_temp_files does not look inside this subfolder, so a file left there by the cases that
    // name it as an output is caught here.
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST_F(HeadlessBinary, HelpPrintsUsageAndEveryKeyName) {
    // Help needs no --frames and ends with status 0, so asking for it is not an error.
    const Exit e = run_binary({"--help"});
    EXPECT_EQ(e.status, 0);
    EXPECT_NE(e.output.find("usage: halvir-headless --frames N"), std::string::npos) << e.output;
    for (const char* name : {"A-Z", "0-9", "F1-F12", "Left", "Right", "Up", "Down", "Enter (or Return)", "Shift",
                             "Backspace", "Tab", "Space", "Escape", "in any case", "key code from 1 to 255"}) {
        EXPECT_NE(e.output.find(name), std::string::npos) << name;
    }
}

TEST_F(HeadlessBinary, TraceHasOneLinePerFrameInTheFirstRoom) {
    const fs::path trace = dir / "trace.json";
    const Exit e = run_binary({"--frames", "3", "--seed", "1", "--trace", trace.string()});
    ASSERT_EQ(e.status, 0) << e.output;
    // A run that succeeds prints nothing, on standard output or standard error.
    EXPECT_EQ(e.output, "");
    // Each line opens with its frame and room; the game's own fields follow.
    const auto lines = lines_of(trace);
    ASSERT_EQ(lines.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        const std::string start = R"({"frame":)" + std::to_string(f) + R"(,"room":"room_Init")";
        EXPECT_TRUE(lines[f].starts_with(start)) << lines[f];
        EXPECT_TRUE(lines[f].ends_with("}")) << lines[f];
    }
    EXPECT_FALSE(has_temp_files());
}

TEST_F(HeadlessBinary, ScreenshotIsTheViewAsAPng) {
    const fs::path shot = dir / "shot.png";
    const Exit e = run_binary({"--frames", "3", "--screenshot", "1:" + shot.string()});
    ASSERT_EQ(e.status, 0) << e.output;
    std::string error;
    const auto picture = engine::read_png(shot, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 480);
    // The view must be fully opaque: any pixel with an alpha below 255 would leave the saved
    // picture partly see-through.
    EXPECT_TRUE(std::all_of(picture->pixels.begin(), picture->pixels.end(),
                            [](engine::Pixel p) { return engine::pixel_alpha(p) == 255; }));
    EXPECT_FALSE(has_temp_files());
}

// ---- in-process, with a test game ----

// Rolls the engine's dice and records the input of every step.
struct Roller : engine::Instance {
    static constexpr std::string_view kind_name = "headless_test_Roller";
    // These fields keep what the latest step saw. The trace callbacks read them when the frame's
    // line is written, so a line shows the input as the step met it, not as it stands by then.
    double roll = 0;
    bool held = false, pressed = false, touching = false, touch_pressed = false;
    double touch_x = 0;

    // Like the game: seeds afresh at start-up; a fixed seed must still rule.
    void on_create() override { world().engine().random.seed_afresh(); }
    void on_step() override {
        engine::Engine& e = world().engine();
        // Drawn from the engine's own generator in every step, so the traced rolls follow the seed
        // and differ when it does.
        roll = e.random.real(1000);
        held = e.input.held(engine::vk::space);
        pressed = e.input.pressed(engine::vk::space);
        touching = e.input.touch_held(0);
        touch_pressed = e.input.touch_pressed(0);
        touch_x = e.input.touch_x(0);
        // G leaves for the second room: the trace of that frame must still
        // name the first.
        if (e.input.pressed(engine::key_of('G'))) world().room_goto(world().find_room("test_Second"));
    }
};

// Counts the frames of the current run. setup_test_game sets it back to zero, so one run does not
// add to the count of the run before.
int end_frame_calls = 0;

// Builds the game that most in-process tests run. The run starts in the room added first. Trace
// fields are written in the order they are added here, roll, held, pressed and touch, and the
// tests compare parts of lines that span several fields, so changing the order breaks them.
void setup_test_game(engine::Engine& e) {
    const engine::KindId roller = engine::kind_of<Roller>();
    e.world.add_room({.name = "test_First",
                      .layers = {{.name = "Instances", .depth = 0}},
                      .instances = {{.kind = roller, .x = 0, .y = 0, .layer = "Instances"}}});
    // Holds no roller, so once this room is entered the fields that depend on one have nothing to
    // report.
    e.world.add_room({.name = "test_Second", .layers = {{.name = "Instances", .depth = 0}}});
    // Looks the roller up at each call instead of keeping a pointer, since it is gone once its
    // room is left. The copies taken by the callbacks below still refer to the same engine.
    auto roller_of = [&e] { return static_cast<Roller*>(e.world.first(engine::kind_of<Roller>())); };
    e.trace.add("roll", [=]() -> engine::TraceValue {
        // An empty value leaves the field out of the line altogether, which is how the lines of
        // the second room come to hold only frame and room.
        if (Roller* r = roller_of()) return r->roll;
        return {};
    });
    e.trace.add("held", [=]() -> engine::TraceValue {
        if (Roller* r = roller_of()) return r->held;
        return {};
    });
    e.trace.add("pressed", [=]() -> engine::TraceValue {
        if (Roller* r = roller_of()) return r->pressed;
        return {};
    });
    e.trace.add("touch", [=]() -> engine::TraceValue {
        Roller* r = roller_of();
        // Without a finger down the field is missing, not zero, so a test can tell no touch from a
        // touch at position 0.
        if (!r || !r->touching) return {};
        // The counts are numbers, so this "pressed" is written as 1 or 0, while the key's field of
        // the same name is written as true or false.
        return engine::TraceCounts{{"x", r->touch_x}, {"pressed", r->touch_pressed ? 1.0 : 0.0}};
    });
    // A hook set by the game (or a renderer) before the runner's own.
    end_frame_calls = 0;
    e.hooks.end_frame = [] { ++end_frame_calls; };
}

class HeadlessInProcess : public HeadlessRun {
protected:
    // Runs the test game; returns the trace lines, or fails the test.
    std::vector<std::string> run(std::vector<std::string> args, const std::string& name = "trace.json") {
        const fs::path trace = dir / name;
        // The program name and the trace option go in front of the caller's options. This has to
        // come before the pointers are gathered below, because inserting moves the strings and
        // would leave those pointers dangling.
        args.insert(args.begin(), {"halvir-headless", "--trace", trace.string()});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // Ends the array with a null pointer as a real argv does. The count passed on comes from
        // args and leaves it out.
        argv.push_back(nullptr);
        std::ostringstream err;
        const int status = engine::run_headless(static_cast<int>(args.size()), argv.data(), setup_test_game, err);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // After a failed run the lines are still returned, perhaps none, so callers check their
        // number before they index them.
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(err.str(), "");
        return lines_of(trace);
    }
};

TEST_F(HeadlessInProcess, SameSeedAndInputRepeatExactly) {
    const std::string input = write("in.txt", "1 +Space\n2 touch 0 5 6\n4 -Space\n").string();
    const auto first = run({"--frames", "8", "--seed", "42", "--input", input}, "a.json");
    const auto second = run({"--frames", "8", "--seed", "42", "--input", input}, "b.json");
    ASSERT_EQ(first.size(), 8u);
    // The roller asks for a fresh seed when it is created, so equal traces also show that a seed
    // from the command line outlasts that request.
    EXPECT_EQ(first, second);
    const auto other = run({"--frames", "8", "--seed", "43", "--input", input}, "c.json");
    ASSERT_EQ(other.size(), 8u);
    // The input is the same, so only the roll can differ, and it must do so from the very first
    // frame.
    EXPECT_NE(first[0], other[0]);
    EXPECT_NE(first, other);
}

TEST_F(HeadlessInProcess, InputLandsOnItsFrame) {
    const std::string input = write("in.txt",
                                    "# out of order on purpose\n"
                                    "8 -Space\n"
                                    "5 +Space\n"
                                    "3 touch 0 10.5 20\n"
                                    "4 touch 0 30 40\n"
                                    "6 untouch 0\n"
                                    "50 +A  # never reached\n")
                                  .string();
    const auto lines = run({"--frames", "10", "--seed", "1", "--input", input});
    ASSERT_EQ(lines.size(), 10u);
    for (int f = 0; f < 10; ++f) {
        const std::string& line = lines[static_cast<size_t>(f)];
        SCOPED_TRACE(line);
        EXPECT_TRUE(line.starts_with("{\"frame\":" + std::to_string(f) + ",")) << f;
        // Pressed on frame 5 and released on frame 8: held in frames 5, 6 and 7. The release
        // already counts in the frame it names.
        const bool held = f >= 5 && f < 8;
        EXPECT_NE(line.find(held ? "\"held\":true" : "\"held\":false"), std::string::npos) << f;
        EXPECT_NE(line.find(f == 5 ? "\"pressed\":true" : "\"pressed\":false"), std::string::npos) << f;
        // Moving a held touch is not a new press.
        const char* touch = f == 3 ? R"("touch":{"x":10.5,"pressed":1})"
                            : f >= 4 && f < 6 ? R"("touch":{"x":30,"pressed":0})"
                                              : nullptr;
        // A null pointer means that the field must be absent. The touch lasts from frame 3 through
        // 5: it starts at 10.5, moves to 30 on frame 4 and stays there on frame 5, which has no
        // touch event of its own. It is lifted on frame 6.
        if (touch) {
            EXPECT_NE(line.find(touch), std::string::npos) << f;
        } else {
            EXPECT_EQ(line.find("\"touch\""), std::string::npos) << f;
        }
    }
}

// A press and a release in one frame are a tap, pressed in that frame; taps
// on frames in a row are each a press, for keys and touches alike.
TEST_F(HeadlessInProcess, TapsInTheScriptAreEachAPress) {
    // Both halves of each tap fall between two steps. If the release simply undid the press, the
    // step would see nothing, so the key or touch has to count as down for that one frame.
    const std::string input = write("in.txt",
                                    "1 +Space\n1 -Space\n2 +Space\n2 -Space\n"
                                    "4 touch 0 5 5\n4 untouch 0\n5 touch 0 7 7\n5 untouch 0\n")
                                  .string();
    const auto lines = run({"--frames", "7", "--seed", "1", "--input", input});
    ASSERT_EQ(lines.size(), 7u);
    // One entry per frame, compared with the end of the line because the roll before it is random.
    // Frames 3 and 6 come after the taps and show that nothing stays down.
    const char* expected[] = {
        R"("held":false,"pressed":false})",
        R"("held":true,"pressed":true})",
        R"("held":true,"pressed":true})",
        R"("held":false,"pressed":false})",
        R"("held":false,"pressed":false,"touch":{"x":5,"pressed":1}})",
        R"("held":false,"pressed":false,"touch":{"x":7,"pressed":1}})",
        R"("held":false,"pressed":false})",
    };
    for (std::size_t f = 0; f < lines.size(); ++f) EXPECT_TRUE(lines[f].ends_with(expected[f])) << lines[f];
}

TEST_F(HeadlessInProcess, EachLineShowsTheFrameThatRan) {
    const std::string input = write("in.txt", "2 +G\n").string();
    const auto lines = run({"--frames", "5", "--seed", "9", "--input", input});
    ASSERT_EQ(lines.size(), 5u);
    // The room change asked for in frame 2 shows from frame 3 on, and the
    // roller, gone with the first room, leaves its fields out.
    for (int f = 0; f < 3; ++f) {
        EXPECT_TRUE(lines[static_cast<size_t>(f)].starts_with(
            "{\"frame\":" + std::to_string(f) + ",\"room\":\"test_First\",\"roll\":"))
            << lines[static_cast<size_t>(f)];
    }
    // Compared whole, so a leftover field of the roller would fail the test.
    EXPECT_EQ(lines[3], R"({"frame":3,"room":"test_Second"})");
    EXPECT_EQ(lines[4], R"({"frame":4,"room":"test_Second"})");
    EXPECT_EQ(end_frame_calls, 5);  // the game's own hook still runs
}

TEST_F(HeadlessInProcess, ZeroFramesWriteAnEmptyTrace) {
    EXPECT_TRUE(run({"--frames", "0"}).empty());
    // Needed besides the check above, since lines_of also returns nothing for a file that was
    // never made.
    EXPECT_TRUE(fs::exists(dir / "trace.json"));
    EXPECT_FALSE(has_temp_files());
}

TEST_F(HeadlessInProcess, TraceThroughLinksAndIntoDevices) {
    // A link to a file: the file gets the trace and the link stays a link.
    write("real.json", "old");
    fs::create_symlink(dir / "real.json", dir / "link.json");
    // Putting a finished file in place by renaming it onto the given path would replace the link
    // itself, so the runner has to write to the file the link leads to.
    EXPECT_EQ(run({"--frames", "2"}, "link.json").size(), 2u);
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(lines_of(dir / "real.json").size(), 2u);
    // A device is written into, never replaced by a plain file.
    fs::create_symlink("/dev/null", dir / "null.json");
    // Nothing can be read back from /dev/null, so no lines are expected here; that the run
    // succeeded is checked inside run.
    EXPECT_TRUE(run({"--frames", "2"}, "null.json").empty());
    EXPECT_TRUE(fs::is_symlink(dir / "null.json"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(has_temp_files());
}

// Throws in its step of frame 3: a fault of the game, not bad input.
struct Faulty : engine::Instance {
    static constexpr std::string_view kind_name = "headless_test_Faulty";
    // Counts steps from 1 while frames count from 0, so the fourth step is the one of frame 3.
    int steps = 0;
    void on_step() override {
        if (++steps == 4) throw std::runtime_error("broken on purpose");
    }
};

TEST_F(HeadlessInProcess, AFaultLateInARunKeepsTheTraceSoFar) {
    auto setup = [](engine::Engine& e) {
        e.world.add_room({.name = "test_Faulty",
                          .layers = {{.name = "Instances", .depth = 0}},
                          .instances = {{.kind = engine::kind_of<Faulty>(), .layer = "Instances"}}});
    };
    const fs::path trace = dir / "trace.json";
    // The arguments are built here because the fixture's run expects status 0 and no message, and
    // this run must give neither.
    std::vector<std::string> args = {"halvir-headless", "--frames", "10", "--trace", trace.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream err;
    EXPECT_EQ(engine::run_headless(static_cast<int>(args.size()), argv.data(), setup, err), 1);
    EXPECT_EQ(err.str(), "halvir-headless: the run stopped in frame 3: broken on purpose\n");
    // Frame 3 threw before its line was due, so the trace ends with frame 2. The three finished
    // lines still reach the file under its real name.
    EXPECT_EQ(lines_of(trace), (std::vector<std::string>{R"({"frame":0,"room":"test_Faulty"})",
                                                         R"({"frame":1,"room":"test_Faulty"})",
                                                         R"({"frame":2,"room":"test_Faulty"})"}));
    EXPECT_FALSE(has_temp_files());
}

// Starts a two-second tone when created and reports how far it has played.
struct Music : engine::Instance {
    static constexpr std::string_view kind_name = "headless_test_Music";
    engine::SoundHandle play = engine::no_sound;
    // Sound 0 is the tone, the only sound that the test's setup adds.
    void on_create() override { play = world().engine().audio.play(0); }
};

TEST_F(HeadlessInProcess, TheNullAudioDeviceKeepsTimeBySixtiethsOfASecond) {
    auto setup = [](engine::Engine& e) {
        // Two seconds of samples outlast the 60 frames, which make one second, so the tone cannot
        // end during the run. The samples are all alike because only the position is looked at.
        e.sounds.add({.name = "tone", .samples = std::vector<float>(2 * engine::Mixer::rate, 0.25f)});
        e.world.add_room({.name = "test_Music",
                          .layers = {{.name = "Instances", .depth = 0}},
                          .instances = {{.kind = engine::kind_of<Music>(), .layer = "Instances"}}});
        e.trace.add("music", [&e]() -> engine::TraceValue {
            const auto* m = static_cast<Music*>(e.world.first(engine::kind_of<Music>()));
            return m ? e.audio.position(m->play) : 0.0;
        });
    };
    const fs::path trace = dir / "music.json";
    std::vector<std::string> args = {"halvir-headless", "--frames", "60", "--trace", trace.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream err;
    ASSERT_EQ(engine::run_headless(static_cast<int>(args.size()), argv.data(), setup, err), 0) << err.str();
    const auto lines = lines_of(trace);
    ASSERT_EQ(lines.size(), 60u);
    // Each frame's line is written after that frame's sixtieth of a second.
    EXPECT_EQ(lines[0], R"({"frame":0,"room":"test_Music","music":0.016666666666666666})");
    // Sixty steps of a sixtieth must print as exactly 1, with no rounding error gathered on the
    // way.
    EXPECT_EQ(lines[59], R"({"frame":59,"room":"test_Music","music":1})");
}

TEST_F(HeadlessInProcess, ScreenshotsGoThroughTheRenderersHook) {
    // Pairs of the frame a screenshot was taken in and its path, in the order the hook was called.
    std::vector<std::pair<std::uint64_t, std::string>> saved;
    std::uint64_t frames_run = 0;
    auto setup = [&](engine::Engine& e) {
        setup_test_game(e);
        // Takes the place of the hook set by setup_test_game, so end_frame_calls does not move in
        // this test.
        e.hooks.end_frame = [&] { ++frames_run; };
        e.hooks.save_screenshot = [&](const fs::path& path) {
            // Relies on end_frame running before the screenshot of the same frame. In frame 2
            // three frames have been counted, and 3 - 1 gives 2. In the other order frame 0 would
            // wrap to a huge unsigned number and the comparison would fail.
            saved.emplace_back(frames_run - 1, path.string());
            // Returning false is how the hook reports that a picture could not be written; the
            // file name alone decides it here.
            return path.filename() != "fails.png";
        };
    };
    // Adds only the program name and leaves status and messages to the caller, since one of the
    // two runs is meant to fail.
    auto run_with = [&](std::vector<std::string> args, std::ostream& err) {
        args.insert(args.begin(), "halvir-headless");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return engine::run_headless(static_cast<int>(args.size()), argv.data(), setup, err);
    };
    std::ostringstream err;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string(), fails = (dir / "fails.png").string();
    EXPECT_EQ(run_with({"--frames", "4", "--screenshot", "2:" + a, "--screenshot", "0:" + b}, err), 0) << err.str();
    // The hook is called in frame order, 0 before 2, although the command line names frame 2
    // first.
    EXPECT_EQ(saved, (std::vector<std::pair<std::uint64_t, std::string>>{{0, b}, {2, a}}));

    // A screenshot that cannot be written stops the run; the trace keeps the
    // frames that ran.
    saved.clear();
    // Both records live outside the setup and carry over between runs. Without this reset the
    // second run would count on from 4.
    frames_run = 0;
    const fs::path trace = dir / "t.json";
    EXPECT_EQ(run_with({"--frames", "4", "--trace", trace.string(), "--screenshot", "1:" + fails}, err), 2);
    EXPECT_NE(err.str().find("--screenshot: cannot write " + fails + " in frame 1"), std::string::npos) << err.str();
    // Frames 0 and 1 ran, and the failed picture of frame 1 kept frames 2 and 3 from starting. The
    // trace checked next has a line for frame 1 too, so a failed screenshot does not cost its own
    // frame's line.
    EXPECT_EQ(frames_run, 2u);
    EXPECT_EQ(lines_of(trace).size(), 2u);
    EXPECT_FALSE(has_temp_files());
}

}  // namespace
