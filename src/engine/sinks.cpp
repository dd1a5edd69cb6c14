// The debug log and message sinks. The audio callback may log from its own
// thread, so the sinks are swapped and read under a lock and called outside
// it (a sink may itself log without deadlocking).
#include "engine/sinks.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

void write_stderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

namespace {

struct Sinks {
    // Guards the three sinks below it. log_enabled is atomic instead, so the check in debug_log
    // needs no lock.
    std::mutex lock;
    TextSink log = write_stderr;
    TextSink message = write_stderr;
    TextSink warning;  // silent
    std::atomic<bool> log_enabled{false};
};

// Built on the first call, which C++ makes safe across threads, so code running during static
// initialisation can already log.
Sinks& sinks() {
    static Sinks s;
    return s;
}

// Returns a copy. The caller runs it after the lock is gone, and a sink replaced meanwhile stays
// alive until that call ends.
TextSink read(TextSink Sinks::*which) {
    Sinks& s = sinks();
    std::lock_guard guard(s.lock);
    return s.*which;
}

void replace(TextSink Sinks::*which, TextSink sink) {
    Sinks& s = sinks();
    std::lock_guard guard(s.lock);
    // Calling an empty std::function throws, and debug_log and show_message call their sinks
    // without a check, so an empty one must not be stored.
    s.*which = sink ? std::move(sink) : TextSink(write_stderr);
}

}  // namespace

void debug_log(std::string_view line) {
    if (!sinks().log_enabled.load(std::memory_order_relaxed)) return;
    read(&Sinks::log)(line);
}

void set_debug_log_enabled(bool on) { sinks().log_enabled.store(on); }
bool debug_log_enabled() { return sinks().log_enabled.load(); }
void set_debug_log_sink(TextSink sink) { replace(&Sinks::log, std::move(sink)); }
TextSink debug_log_sink() { return read(&Sinks::log); }

void warn(std::string_view line) {
    debug_log(line);
    // Tests and calls the same copy, so a swap on another thread cannot empty it in between.
    if (TextSink sink = read(&Sinks::warning)) sink(line);
}

void set_warning_sink(TextSink sink) {
    Sinks& s = sinks();
    std::lock_guard guard(s.lock);
    // Does not go through replace(), which would turn an empty sink into stderr; here empty has to
    // stay empty to mean silence.
    s.warning = std::move(sink);
}

void show_message(std::string_view text) { read(&Sinks::message)(text); }
void set_message_sink(TextSink sink) { replace(&Sinks::message, std::move(sink)); }
TextSink message_sink() { return read(&Sinks::message); }

// The old sinks are saved before the body installs the new ones. The lambdas hold this, so the
// object must stay where it was built, and nested captures must end in reverse order to restore
// the right sinks.
CapturedSinks::CapturedSinks(bool log_enabled)
    : old_log_(debug_log_sink()), old_message_(message_sink()), old_warning_(read(&Sinks::warning)),
      old_enabled_(debug_log_enabled()) {
    set_debug_log_sink([this](std::string_view line) { log.emplace_back(line); });
    set_message_sink([this](std::string_view text) { messages.emplace_back(text); });
    set_warning_sink([this](std::string_view line) { warnings.emplace_back(line); });
    set_debug_log_enabled(log_enabled);
}

CapturedSinks::~CapturedSinks() {
    set_debug_log_sink(std::move(old_log_));
    set_message_sink(std::move(old_message_));
    set_warning_sink(std::move(old_warning_));
    set_debug_log_enabled(old_enabled_);
}

bool CapturedSinks::logged(std::string_view part) const {
    return std::any_of(log.begin(), log.end(),
                       [part](const std::string& line) { return line.find(part) != line.npos; });
}

}  // namespace engine
