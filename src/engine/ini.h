// INI storage in the per-user data folder: the game's option, layout and
// touch files by plain file name. Values read are validated (a missing,
// unparsable, non-finite or out-of-range value takes the caller's default);
// saving writes a temporary file and renames it into place, so a file is
// written whole or not at all. Depends on the debug log sink; knows nothing
// of SDL (the window backend hands in its folder through
// set_default_data_dir) and nothing of the game's keys.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The data folder: HALVIR_DATA_DIR when set and non-empty, else the folder
// the window backend gave, else $XDG_DATA_HOME/halvir or
// $HOME/.local/share/halvir. Empty when none of these is known.
std::filesystem::path data_dir();
void set_default_data_dir(std::filesystem::path dir);

// True when a plain file name is acceptable: not empty, not absolute, no
// path separator, no "..". Other names read as missing and never save.
bool valid_file_name(std::string_view name);
bool file_exists(std::string_view name);

// For tests: called after the temporary file is written and synced, just
// before the rename. Returning false stops the save there, as an interruption
// would. An empty hook removes it.
void set_save_hook_for_tests(std::function<bool()> before_rename);

class IniFile {
public:
    IniFile() = default;

    // Reads the named file from the data folder. A missing or refused file
    // gives an empty one; malformed lines are skipped.
    static IniFile open(std::string_view name);
    // The same reading from text already in memory.
    static IniFile from_text(std::string name, std::string_view text);

    const std::string& name() const { return name_; }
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
    // failure.
    bool save();
    // Saves if anything changed; true when there was nothing to do.
    bool close();

private:
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Section* find(std::string_view section) const;
    const Entry* find(std::string_view section, std::string_view key) const;
    Section& section_for_write(std::string_view section);

    std::string name_;
    std::vector<Section> sections_;  // in file order
    bool changed_ = false;
};

}  // namespace engine
