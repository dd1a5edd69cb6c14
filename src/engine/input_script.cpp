// Input scripts: reading and writing the lines, and the feed that applies
// events to the Input and keeps them when recording. Words and paths from
// outside are echoed escaped (engine/utf8).
// Depends on engine/input, engine/parse and engine/utf8.
#include "engine/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/parse.h"
#include "engine/utf8.h"

namespace engine {

namespace {

// The returned words are views into the line, so they are valid only while its text lives. No word
// is ever empty, which lets parse_event look at the first character of a word without checking its
// length.
std::vector<std::string_view> split_words(std::string_view line) {
    constexpr std::string_view space = " \t\r\v\f";
    std::vector<std::string_view> words;
    size_t at = line.find_first_not_of(space);
    while (at != std::string_view::npos) {
        // The last word has no space after it, so the search gives npos; capping it at the line's
        // size makes the next search start at the end and finish the loop.
        const size_t end = std::min(line.find_first_of(space, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(space, end);
    }
    return words;
}

// One line of an input script without its comment; an empty result is a
// good line (the event, if any, appended to out), else the message.
std::string parse_event(std::string_view line, std::vector<InputEvent>& out) {
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty()) return {};
    InputEvent event;
    const auto frame = parse_whole(words[0]);
    if (!frame) return quoted_token(words[0]) + " is not a frame number";
    event.frame = *frame;
    if (words.size() < 2) return "missing event after frame " + std::string(words[0]);
    const std::string_view what = words[1];

    if (what[0] == '+' || what[0] == '-') {
        event.type = what[0] == '+' ? InputEvent::Type::press : InputEvent::Type::release;
        const std::string_view name = what.substr(1);
        if (name.empty()) return quoted_token(what) + " names no key";
        // A lone digit names the digit key, a longer number a code: "+5" gives key 53 (the
        // character '5'), "+05" gives code 5, and "+13" is the same as "+Enter".
        const auto key = key_from_name(name);
        if (!key) return "unknown key " + quoted_token(name);
        if (words.size() > 2)
            return "unexpected " + quoted_token(words[2]) + " after " + quoted_token(what);
        event.key = *key;
    } else if (what == "touch" || what == "untouch") {
        const bool touch = what == "touch";
        event.type = touch ? InputEvent::Type::touch : InputEvent::Type::untouch;
        // The count includes the frame and the event word, so "12 touch 0 30 40" is five words and
        // "12 untouch 0" is three. Extra words are refused as well as missing ones.
        if (words.size() != (touch ? 5u : 3u))
            return touch ? "touch needs DEV X Y" : "untouch needs DEV";
        const auto device = parse_whole(words[2]);
        // The range is checked on the parsed value before it is narrowed to int, so a huge number
        // cannot wrap into a valid device.
        if (!device || *device >= touch_device_count) {
            return "touch device " + quoted_token(words[2]) + " is not 0 to " +
                   std::to_string(touch_device_count - 1);
        }
        event.device = static_cast<int>(*device);
        if (touch) {
            const auto x = parse_real(words[3]), y = parse_real(words[4]);
            if (!x) return "touch position " + quoted_token(words[3]) + " is not a finite number";
            if (!y) return "touch position " + quoted_token(words[4]) + " is not a finite number";
            event.x = *x;
            event.y = *y;
        }
    } else {
        return "unknown event " + quoted_token(what) + " (expected +KEY, -KEY, touch or untouch)";
    }
    // Reached only when the whole line was good, so a refused line leaves out as it was.
    out.push_back(event);
    return {};
}

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 0.1 becomes "0.1". A recorded position therefore replays exactly.
std::string number_text(double v) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// True for events that a script line can carry. Key 0 is refused because key_from_name accepts
// numbers only from 1 to 255, and infinite or NaN positions because the parser takes only finite
// ones.
bool expressible(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::press:
        case InputEvent::Type::release:
            return event.key >= 1 && event.key < key_count;
        case InputEvent::Type::touch:
            if (!std::isfinite(event.x) || !std::isfinite(event.y)) return false;
            [[fallthrough]];
        case InputEvent::Type::untouch:
            return event.device >= 0 && event.device < touch_device_count;
    }
    return false;
}

}  // namespace

// Stops at the first bad line and returns only its message, as in "name:3: ...", dropping the
// events read so far.
std::variant<std::vector<InputEvent>, std::string> parse_input_script(std::istream& in,
                                                                      std::string_view file_name) {
    std::vector<InputEvent> events;
    std::string line;
    const std::string name = escaped(file_name);
    for (std::uint64_t number = 1; std::getline(in, line); ++number) {
        std::string_view text = line;
        // Left in place, the mark would stick to the first word, and a good frame number there
        // would be refused.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);  // a UTF-8 mark from an editor
        // Without a '#', find gives npos and the whole line stays. A '#' cuts even inside a word:
        // "5 +A#x" reads as "5 +A".
        text = text.substr(0, text.find('#'));
        if (std::string message = parse_event(text, events); !message.empty()) {
            return name + ":" + std::to_string(number) + ": " + message;
        }
    }
    // getline ends the loop both at the end of the input and on a read error; only bad() tells the
    // error apart, so a partly read script is not taken for a whole one.
    if (in.bad()) return name + ": cannot read the file";
    // Any order in the file is fine: events apply by frame, file order kept
    // within a frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return events;
}

// Gives the line without its newline, in the form parse_event reads: key 13 pressed in frame 7 is
// "7 +Enter", key 5 is "7 +05".
std::string input_script_line(const InputEvent& event) {
    std::string line = std::to_string(event.frame) + " ";
    switch (event.type) {
        case InputEvent::Type::press:
            return line + "+" + key_name(event.key);
        case InputEvent::Type::release:
            return line + "-" + key_name(event.key);
        case InputEvent::Type::touch:
            return line + "touch " + std::to_string(event.device) + " " + number_text(event.x) +
                   " " + number_text(event.y);
        case InputEvent::Type::untouch:
            return line + "untouch " + std::to_string(event.device);
    }
    return line;
}

std::string recorded_input_script(const std::vector<InputEvent>& events, std::uint64_t frames,
                                  std::uint64_t seed) {
    const std::string count = std::to_string(frames), seeded = std::to_string(seed);
    std::string text = "# Halvir input, recorded: " + count + " frames, seed " + seeded + "\n" +
                       "# replay: halvir-headless --frames " + count + " --seed " + seeded +
                       " --input THIS_FILE\n";
    for (const InputEvent& event : events) {
        // Frames count from 0, so with frames at 10 an event of frame 9 is written and one of
        // frame 10 is left out.
        if (event.frame < frames) text += input_script_line(event) + "\n";
    }
    return text;
}

void InputFeed::apply(const InputEvent& event) {
    // This check also guards the indexing below: past it, a key event has a key from 1 to 255 and
    // a touch event a device from 0 to 3.
    if (!expressible(event)) return;
    const auto device = static_cast<std::size_t>(event.device);
    switch (event.type) {
        case InputEvent::Type::press:
            input_.physical_down(event.key);
            held_.set(static_cast<std::size_t>(event.key));
            break;
        case InputEvent::Type::release:
            input_.physical_up(event.key);
            held_.reset(static_cast<std::size_t>(event.key));
            break;
        case InputEvent::Type::touch:
            // A touch on a device already down is a move. Calling touch_down again would mark it
            // as newly down and give a second pressed edge: "3 touch 0 10 10" then "4 touch 0 20
            // 10" is one press that slides.
            if (touching_[device]) {
                input_.touch_move(event.device, event.x, event.y);
            } else {
                input_.touch_down(event.device, event.x, event.y);
            }
            touching_[device] = true;
            break;
        case InputEvent::Type::untouch:
            input_.touch_up(event.device);
            touching_[device] = false;
            break;
    }
    // Events refused at the top never get here, so each recorded event can be written as a line
    // that reads back.
    if (recording_) recorded_.push_back(event);
}

// Releases go through apply, so they are recorded like any other event and clear held_ as the loop
// runs. Touches stay down, and a key that another source of the Input holds stays held there.
void InputFeed::release_all(std::uint64_t frame) {
    for (int key = 1; key < key_count; ++key) {
        if (held_[static_cast<std::size_t>(key)]) apply({frame, InputEvent::Type::release, key});
    }
}

bool InputFeed::touching(int device) const {
    return device >= 0 && device < touch_device_count &&
           touching_[static_cast<std::size_t>(device)];
}

}  // namespace engine
