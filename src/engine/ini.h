// INI storage in the per-user data folder: the game's option, layout and
// touch files by plain file name. Values read are validated (a missing,
// unparsable, non-finite or out-of-range value takes the caller's default).
// A file keeps what the game does not know (comments, other sections and
// keys, their order): only the lines the game writes or deletes change.
// A file that exists but cannot be read, is too large or does not parse is
// set aside: the game works on defaults and never saves over it. Saving
// writes a temporary file and renames it into place (through a link, onto
// the file it names), so a file is written whole or not at all. Problems go
// to the debug log and, once each, to the warning sink. Depends on the sinks
// and engine/whole_file; knows nothing of SDL and nothing of the game's
// keys.
#pragma once

#include <filesystem>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The data folder, one for the window, the headless runner and the tests:
// HALVIR_DATA_DIR when set and non-empty, else $XDG_DATA_HOME/Halvir (when
// that is an absolute path), else $HOME/.local/share/Halvir, else the folder
// a backend gave through set_default_data_dir (for systems with none of
// these). Empty when none is known. Nothing is made until the first save.
std::filesystem::path data_dir();
void set_default_data_dir(std::filesystem::path dir);
inline constexpr std::string_view data_folder_name = "Halvir";

// True when a plain file name is acceptable: not empty, not absolute, no
// path separator, no "..". Other names read as missing and never save.
bool valid_file_name(std::string_view name);
bool file_exists(std::string_view name);

// For tests: called after the temporary file is written, just before it is
// synced and renamed. Returning false stops the save there, as an interruption
// would. An empty hook removes it.
void set_save_hook_for_tests(std::function<bool()> before_rename);

class IniFile {
public:
    IniFile() = default;

    // Reads the named file from the data folder. A missing or refused file
    // gives an empty one; one that is set aside gives an empty one with its
    // problem().
    static IniFile open(std::string_view name);
    // The same reading from text already in memory. Blank lines, comments
    // (";" or "#"), "[section]" and "key=value" inside a section parse;
    // anything else, a NUL byte or text that is not UTF-8 sets it aside.
    static IniFile from_text(std::string name, std::string_view text);
    // Files larger than this are set aside unread.
    static constexpr std::size_t largest_file = 1 << 20;

    const std::string& name() const { return name_; }
    // Why the file was set aside, naming it; empty when it read fine or was
    // missing.
    const std::string& problem() const { return problem_; }
    // The whole file as save() would write it.
    std::string text() const;

    double read_real(std::string_view section, std::string_view key, double fallback) const;
    // Also falls back when the value lies outside [min, max].
    double read_real(std::string_view section, std::string_view key, double fallback, double min,
                     double max) const;
    std::string read_string(std::string_view section, std::string_view key,
                            std::string fallback) const;

    // The shortest text that reads back as exactly the same double.
    void write_real(std::string_view section, std::string_view key, double value);
    void write_string(std::string_view section, std::string_view key, std::string value);

    bool section_exists(std::string_view section) const;
    bool key_exists(std::string_view section, std::string_view key) const;
    void section_delete(std::string_view section);
    void key_delete(std::string_view section, std::string_view key);

    // Something was written or deleted since opening or the last save.
    bool changed() const { return changed_; }
    // Writes the file atomically. False (logged, old file untouched) on
    // failure, and always for a file that was set aside.
    bool save();
    // Saves if anything changed (a file read back to the very text it had
    // is not saved again); true when there was nothing to do.
    bool close();

private:
    // One line of the file, as it stands there.
    struct Line {
        enum class Kind { other, header, entry };  // other: blank or a comment
        Kind kind = Kind::other;
        std::string section;     // header: its name; entry: the section it lies in
        std::string key, value;  // entry: trimmed, the value unquoted
        std::string text;
    };

    // Reads text into lines_; empty, or why it does not parse.
    std::string parse(std::string_view text);
    // The line of the key (the last, when it is repeated).
    std::optional<std::size_t> find(std::string_view section, std::string_view key) const;
    // Where a new key of the section goes: after its last line, or nothing
    // when the file has no such section.
    std::optional<std::size_t> insert_point(std::string_view section) const;

    std::string name_, problem_;
    std::optional<std::string> read_text_;  // the text as read, when the file was there
    std::vector<Line> lines_;
    bool byte_order_mark_ = false, crlf_ = false;
    bool changed_ = false;
};

}  // namespace engine
