// The debug log, warnings and the modal message box, each going through a
// replaceable sink: stderr by default, an SDL message box once the window
// backend installs one, vectors of strings in tests. The debug log is quiet
// unless enabled; warnings are silent unless a backend gives them a sink.
// This file does no formatting and knows nothing of SDL.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TextSink = std::function<void(std::string_view)>;

// Writes one line to the debug log sink, only while the log is enabled.
void debug_log(std::string_view line);
void set_debug_log_enabled(bool on);
bool debug_log_enabled();
// An empty sink puts back the default (stderr, one line per call).
void set_debug_log_sink(TextSink sink);
TextSink debug_log_sink();

// A problem the player should hear of even with the debug log off (a
// settings file set aside, a save that failed): one line to the debug log
// and to the warning sink. An empty sink (the default) keeps it silent; the
// window backend sends warnings to stderr.
void warn(std::string_view line);
void set_warning_sink(TextSink sink);
// Writes one line to stderr, the sink a backend gives to warnings.
void write_stderr(std::string_view line);

// Shows a modal message (always, whether the log is enabled or not).
void show_message(std::string_view text);
// An empty sink puts back the default (stderr).
void set_message_sink(TextSink sink);
TextSink message_sink();

// For tests: while alive, the debug log, the warnings and the messages land
// in the vectors; the old sinks and the old enabled state come back on
// destruction.
class CapturedSinks {
public:
    explicit CapturedSinks(bool log_enabled = true);
    ~CapturedSinks();
    CapturedSinks(const CapturedSinks&) = delete;
    CapturedSinks& operator=(const CapturedSinks&) = delete;

    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::vector<std::string> warnings;

    // True when some log line contains the given text.
    bool logged(std::string_view part) const;

private:
    TextSink old_log_;
    TextSink old_message_;
    TextSink old_warning_;
    bool old_enabled_;
};

}  // namespace engine
