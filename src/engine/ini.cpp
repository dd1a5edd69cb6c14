// INI files: parsing into the file's own lines, validated reads, writes and
// deletes that touch only their lines, and the atomic save through
// engine/whole_file. Numbers go through std::from_chars / std::to_chars, so
// no locale changes them. Depends on the sinks and POSIX file calls; does
// not know which files or keys the game uses.
#include "engine/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <system_error>
#include <utility>

#include "engine/parse.h"
#include "engine/sinks.h"
#include "engine/utf8.h"
#include "engine/whole_file.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

fs::path& default_dir() {
    static fs::path dir;
    return dir;
}

std::function<bool()>& save_hook() {
    static std::function<bool()> hook;
    return hook;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool in_quotes(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

// A line break inside a name or value would split the line on the next read
// and could even forge a section: keep every entry on its line. A NUL byte or
// a broken UTF-8 sequence would get the whole file set aside on the next
// read: a NUL becomes a space and each broken part U+FFFD.
std::string one_line(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size();) {
        const Utf8Step step = utf8_step(s, at);
        if (!step.valid) {
            out += "\xEF\xBF\xBD";
        } else if (s[at] == '\n' || s[at] == '\r' || s[at] == '\0') {
            out += ' ';
        } else {
            out += s.substr(at, step.length);
        }
        at += step.length;
    }
    return out;
}

// The value as stored in the file: quoted when reading would otherwise trim
// it or strip quotes that belong to it.
std::string encode(const std::string& value) {
    if (trim(value).size() != value.size() || in_quotes(value)) return '"' + value + '"';
    return value;
}

// The whole text must be a finite number; a leading '+' is allowed.
std::optional<double> parse_value(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return parse_real(text);
}

// Each warning reaches the player once a run: the game opens and saves its
// files again at every restart.
void warn_once(const std::string& line) {
    static std::set<std::string> shown;
    if (shown.insert(line).second) {
        warn(line);
    } else {
        debug_log(line);
    }
}

void log_save_failure(const fs::path& path, std::string_view why) {
    warn_once("could not save the settings file " + escaped(path.string()) + ": " + std::string(why));
}

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// The file's bytes, or why they cannot be had; a missing file (or folder)
// reads as empty with *missing set.
std::string read_file(const fs::path& path, std::string& text, bool& missing) {
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            missing = true;
            return {};
        }
        return "unreadable (" + reason(errno) + ")";
    }
    std::string problem;
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        problem = "unreadable (" + reason(errno) + ")";
    } else if (!S_ISREG(info.st_mode)) {
        problem = "not a plain file";
    } else {
        // Read one byte past the limit, in case the file grows meanwhile.
        text.resize(IniFile::largest_file + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = "unreadable (" + reason(errno) + ")";
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        if (problem.empty() && got > IniFile::largest_file) {
            problem = "larger than " + std::to_string(IniFile::largest_file >> 20) + " MiB";
        }
    }
    ::close(fd);
    return problem;
}

}  // namespace

fs::path data_dir() {
    if (std::string dir = env("HALVIR_DATA_DIR"); !dir.empty()) return dir;
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    if (fs::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / data_folder_name;
    if (std::string home = env("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / data_folder_name;
    }
    return default_dir();
}

void set_default_data_dir(fs::path dir) { default_dir() = std::move(dir); }

bool valid_file_name(std::string_view name) {
    return !name.empty() && name != "." && name.find_first_of("/\\") == name.npos &&
           name.find("..") == name.npos && name.find('\0') == name.npos;
}

bool file_exists(std::string_view name) {
    if (!valid_file_name(name)) return false;
    fs::path dir = data_dir();
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(dir / fs::path(name), ec);
}

void set_save_hook_for_tests(std::function<bool()> before_rename) {
    save_hook() = std::move(before_rename);
}

IniFile IniFile::open(std::string_view name) {
    IniFile ini;
    ini.name_ = name;
    if (!valid_file_name(name)) {
        debug_log("ini: refused file name \"" + escaped(name) + "\"");
        return ini;
    }
    const fs::path dir = data_dir();
    if (dir.empty()) return ini;
    const fs::path path = dir / fs::path(name);
    std::string text;
    bool missing = false;
    std::string why = read_file(path, text, missing);
    if (missing) return ini;
    if (why.empty()) why = ini.parse(text);
    if (why.empty()) ini.read_text_ = ini.text();
    if (!why.empty()) {
        ini.lines_.clear();
        ini.problem_ = path.string() + ": " + why;
        warn_once("settings file " + escaped(ini.problem_) +
                  "; the game uses its defaults and leaves the file as it is");
    }
    return ini;
}

IniFile IniFile::from_text(std::string name, std::string_view text) {
    IniFile ini;
    ini.name_ = std::move(name);
    if (std::string why = ini.parse(text); !why.empty()) {
        ini.lines_.clear();
        ini.problem_ = ini.name_ + ": " + why;
    }
    return ini;
}

std::string IniFile::parse(std::string_view text) {
    if (text.starts_with(byte_order_mark)) {  // a UTF-8 mark from an editor
        byte_order_mark_ = true;
        text.remove_prefix(byte_order_mark.size());
    }
    if (text.find('\0') != text.npos || !valid_utf8(text)) return "not a text file";
    const std::size_t first_break = text.find('\n');
    crlf_ = first_break != text.npos && first_break > 0 && text[first_break - 1] == '\r';

    std::string section;
    bool in_section = false;
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        text.remove_prefix(eol == text.npos ? text.size() : eol + 1);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        Line line{.text = std::string(raw)};
        const std::string_view t = trim(raw);
        const std::string at = "line " + std::to_string(number) + ": ";
        if (t.empty() || t.front() == ';' || t.front() == '#') {
            line.kind = Line::Kind::other;
        } else if (t.front() == '[') {
            if (t.back() != ']') return at + "a section header without its \"]\"";
            const std::string_view name_of = trim(t.substr(1, t.size() - 2));
            if (name_of.empty()) return at + "a section with no name";
            line.kind = Line::Kind::header;
            section = line.section = std::string(name_of);
            in_section = true;
        } else {
            const std::size_t eq = t.find('=');
            if (eq == t.npos) return at + "neither a section, a key=value nor a comment";
            const std::string_view key = trim(t.substr(0, eq));
            if (key.empty()) return at + "a value with no key";
            if (!in_section) return at + "a key before the first section";
            std::string_view value = trim(t.substr(eq + 1));
            if (in_quotes(value)) value = value.substr(1, value.size() - 2);
            line.kind = Line::Kind::entry;
            line.section = section;
            line.key = std::string(key);
            line.value = std::string(value);
        }
        lines_.push_back(std::move(line));
    }
    return {};
}

std::string IniFile::text() const {
    std::string out(byte_order_mark_ ? byte_order_mark : std::string_view());
    const std::string_view eol = crlf_ ? "\r\n" : "\n";
    for (const Line& line : lines_) out.append(line.text).append(eol);
    return out;
}

std::optional<std::size_t> IniFile::find(std::string_view section, std::string_view key) const {
    for (std::size_t i = lines_.size(); i-- > 0;) {
        const Line& l = lines_[i];
        if (l.kind == Line::Kind::entry && l.section == section && l.key == key) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::insert_point(std::string_view section) const {
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Line::Kind::other && lines_[i].section == section) after = i + 1;
    }
    return after;
}

double IniFile::read_real(std::string_view section, std::string_view key, double fallback) const {
    const auto at = find(section, key);
    if (!at) return fallback;
    return parse_value(lines_[*at].value).value_or(fallback);
}

double IniFile::read_real(std::string_view section, std::string_view key, double fallback,
                          double min, double max) const {
    double v = read_real(section, key, fallback);
    return v >= min && v <= max ? v : fallback;
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string fallback) const {
    const auto at = find(section, key);
    return at ? lines_[*at].value : std::move(fallback);
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    // Non-finite values are written as they are; reading them back gives the
    // default, as for any other bad value.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    write_string(section, key, ec == std::errc() ? std::string(buf, end) : std::string("0"));
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string value) {
    const std::string name = one_line(section), k = one_line(key), v = one_line(value);
    if (const auto found = find(name, k)) {
        Line& line = lines_[*found];
        line.value = v;
        line.text = line.key + '=' + encode(v);
    } else {
        std::optional<std::size_t> at = insert_point(name);
        if (!at) {
            // A new section at the end, set off by a blank line.
            if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back({});
            lines_.push_back({.kind = Line::Kind::header, .section = name, .text = '[' + name + ']'});
            at = lines_.size();
        }
        lines_.insert(lines_.begin() + std::ptrdiff_t(*at),
                      {.kind = Line::Kind::entry, .section = name, .key = k, .value = v, .text = k + '=' + encode(v)});
    }
    changed_ = true;
}

bool IniFile::section_exists(std::string_view section) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [section](const Line& l) { return l.kind == Line::Kind::header && l.section == section; });
}

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
    return find(section, key).has_value();
}

void IniFile::section_delete(std::string_view section) {
    // Every block of the section goes, with the blank lines that set it off.
    std::vector<Line> kept;
    bool inside = false;
    for (Line& line : lines_) {
        if (line.kind == Line::Kind::header) {
            inside = line.section == section;
            if (inside) {
                while (!kept.empty() && kept.back().kind == Line::Kind::other && trim(kept.back().text).empty())
                    kept.pop_back();
            }
        }
        if (!inside) kept.push_back(std::move(line));
    }
    if (kept.size() != lines_.size()) changed_ = true;
    lines_ = std::move(kept);
}

void IniFile::key_delete(std::string_view section, std::string_view key) {
    const auto n = std::erase_if(lines_, [&](const Line& l) {
        return l.kind == Line::Kind::entry && l.section == section && l.key == key;
    });
    if (n > 0) changed_ = true;
}

bool IniFile::save() {
    const fs::path dir = data_dir();
    if (!valid_file_name(name_) || dir.empty()) {
        log_save_failure(dir / name_, valid_file_name(name_) ? "no data folder is known"
                                                             : "the file name is refused");
        return false;
    }
    const fs::path path = dir / fs::path(name_);
    if (!problem_.empty()) {
        debug_log("ini: not saving over " + escaped(path.string()) + ", which was set aside");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        log_save_failure(path, "cannot create the data folder (" + ec.message() + ")");
        return false;
    }
    // Anything short of a complete, synced temporary file leaves the target alone.
    WholeFile file(path);
    std::string failure = file.open();
    if (failure.empty()) {
        file.write(text());
        if (save_hook() && !save_hook()()) failure = "interrupted before rename";
    }
    if (failure.empty()) failure = file.commit(true);
    if (!failure.empty()) {
        log_save_failure(path, failure);
        return false;
    }
    changed_ = false;
    read_text_ = text();
    return true;
}

bool IniFile::close() {
    if (changed_ && read_text_ && text() == *read_text_) changed_ = false;
    return !changed_ || save();
}

}  // namespace engine
