// INI files: parsing, validated reads, writes in memory, and the atomic save
// (write "<name>.tmp" whole, flush, fsync, rename over the target). Numbers
// go through std::from_chars / std::to_chars, so no locale changes them.
// Depends on the debug log sink and POSIX file calls; does not know which
// files or keys the game uses.
#include "engine/ini.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/parse.h"
#include "engine/sinks.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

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
// and could even forge a section: keep every entry on its line.
std::string one_line(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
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

void log_save_failure(const fs::path& path, std::string_view why) {
    debug_log("ini: could not save " + path.string() + ": " + std::string(why));
}

// Writes all of text to fd; false on any short or failed write.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr std::uintmax_t largest_file = 16u << 20;  // far above any file of ours

}  // namespace

fs::path data_dir() {
    if (std::string dir = env("HALVIR_DATA_DIR"); !dir.empty()) return dir;
    if (!default_dir().empty()) return default_dir();
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    if (fs::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "halvir";
    if (std::string home = env("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / "halvir";
    }
    return {};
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
    IniFile empty;
    empty.name_ = name;
    if (!valid_file_name(name)) {
        debug_log("ini: refused file name \"" + std::string(name) + "\"");
        return empty;
    }
    if (!file_exists(name)) return empty;
    fs::path path = data_dir() / fs::path(name);
    std::error_code ec;
    if (auto size = fs::file_size(path, ec); ec || size > largest_file) {
        debug_log("ini: ignored " + path.string() + ": unreadable or too large");
        return empty;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        debug_log("ini: could not read " + path.string());
        return empty;
    }
    return from_text(std::string(name), text);
}

IniFile IniFile::from_text(std::string name, std::string_view text) {
    IniFile ini;
    ini.name_ = std::move(name);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark from an editor
    Section* current = nullptr;  // none before the first header or after a bad one
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = trim(text.substr(0, eol));
        text.remove_prefix(eol == text.npos ? text.size() : eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            std::string_view section = line.back() == ']' ? trim(line.substr(1, line.size() - 2))
                                                          : std::string_view();
            current = section.empty() ? nullptr : &ini.section_for_write(section);
            continue;
        }
        size_t eq = line.find('=');
        if (current == nullptr || eq == line.npos) continue;
        std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        if (key.empty()) continue;
        if (in_quotes(value)) value = value.substr(1, value.size() - 2);
        // A repeated key keeps its first place and its last value.
        auto& entries = current->entries;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [key](const Entry& e) { return e.key == key; });
        if (it != entries.end()) {
            it->value = value;
        } else {
            entries.push_back({std::string(key), std::string(value)});
        }
    }
    ini.changed_ = false;
    return ini;
}

std::string IniFile::text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const Entry& e : s.entries) out += e.key + '=' + encode(e.value) + '\n';
    }
    return out;
}

namespace {
// One lookup for the const and the writing callers.
template <class Sections>
auto* find_section(Sections& sections, std::string_view section) {
    auto it = std::find_if(sections.begin(), sections.end(),
                           [section](const auto& s) { return s.name == section; });
    return it == sections.end() ? nullptr : &*it;
}
}  // namespace

const IniFile::Section* IniFile::find(std::string_view section) const {
    return find_section(sections_, section);
}

const IniFile::Entry* IniFile::find(std::string_view section, std::string_view key) const {
    const Section* s = find(section);
    if (s == nullptr) return nullptr;
    auto it = std::find_if(s->entries.begin(), s->entries.end(),
                           [key](const Entry& e) { return e.key == key; });
    return it == s->entries.end() ? nullptr : &*it;
}

IniFile::Section& IniFile::section_for_write(std::string_view section) {
    if (Section* s = find_section(sections_, section)) return *s;
    sections_.push_back({one_line(section), {}});
    return sections_.back();
}

double IniFile::read_real(std::string_view section, std::string_view key, double fallback) const {
    const Entry* e = find(section, key);
    if (e == nullptr) return fallback;
    return parse_value(e->value).value_or(fallback);
}

double IniFile::read_real(std::string_view section, std::string_view key, double fallback,
                          double min, double max) const {
    double v = read_real(section, key, fallback);
    return v >= min && v <= max ? v : fallback;
}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string fallback) const {
    const Entry* e = find(section, key);
    return e != nullptr ? e->value : std::move(fallback);
}

void IniFile::write_real(std::string_view section, std::string_view key, double value) {
    // Non-finite values are written as they are; reading them back gives the
    // default, as for any other bad value.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    write_string(section, key, ec == std::errc() ? std::string(buf, end) : std::string("0"));
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string value) {
    std::string k = one_line(key);
    std::string v = one_line(value);
    auto& entries = section_for_write(one_line(section)).entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&k](const Entry& e) { return e.key == k; });
    if (it != entries.end()) {
        it->value = std::move(v);
    } else {
        entries.push_back({std::move(k), std::move(v)});
    }
    changed_ = true;
}

bool IniFile::section_exists(std::string_view section) const { return find(section) != nullptr; }

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

void IniFile::section_delete(std::string_view section) {
    auto n = std::erase_if(sections_, [section](const Section& s) { return s.name == section; });
    if (n > 0) changed_ = true;
}

void IniFile::key_delete(std::string_view section, std::string_view key) {
    Section* s = find_section(sections_, section);
    if (s != nullptr && std::erase_if(s->entries, [key](const Entry& e) { return e.key == key; })) {
        changed_ = true;
    }
}

bool IniFile::save() {
    const fs::path dir = data_dir();
    if (!valid_file_name(name_) || dir.empty()) {
        log_save_failure(dir / name_, valid_file_name(name_) ? "no data folder is known"
                                                             : "the file name is refused");
        return false;
    }
    const fs::path path = dir / fs::path(name_);
    const fs::path temp = dir / fs::path(name_ + ".tmp");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        log_save_failure(path, "cannot create the data folder: " + ec.message());
        return false;
    }

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log_save_failure(path, std::strerror(errno));
        return false;
    }
    // Anything short of a complete, synced temporary file leaves the target alone.
    const char* failure = nullptr;
    if (!write_all(fd, text())) {
        failure = "write failed";
    } else if (::fsync(fd) != 0) {
        failure = "fsync failed";
    }
    if (::close(fd) != 0 && failure == nullptr) failure = "close failed";
    if (failure == nullptr && save_hook() && !save_hook()()) failure = "interrupted before rename";
    if (failure == nullptr) {
        fs::rename(temp, path, ec);
        if (ec) failure = "rename failed";
    }
    if (failure != nullptr) {
        fs::remove(temp, ec);
        log_save_failure(path, failure);
        return false;
    }
    // The rename itself lasts only once the folder entry is on disk.
    if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    changed_ = false;
    return true;
}

bool IniFile::close() { return !changed_ || save(); }

}  // namespace engine
