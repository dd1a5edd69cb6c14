// Fuzzes the INI reader: any bytes as a settings file's text. A text that
// parses must read and edit as the game does with its own sections and
// keys: values read back as written, also after a round trip through the
// file's text, deletes leave no trace, and every edited text parses again.
// A text that does not parse is set aside: it holds nothing. Nothing touches the disk.
// Depends on engine/ini only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ini.h"

namespace {

void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "ini_fuzz.cpp:%d: check failed\n", line);
    std::abort();
}

engine::IniFile reread(const engine::IniFile& ini) {
    engine::IniFile again = engine::IniFile::from_text(ini.name(), ini.text());
    check(again.problem().empty());
    return again;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::IniFile ini = engine::IniFile::from_text("fuzz.ini", text);
    if (!ini.problem().empty()) {
        check(!ini.section_exists("UI") && ini.read_real("UI", "state", 1) == 1);
        return 0;
    }
    // What the file holds reads as the game reads it, also from its text.
    const engine::IniFile same = reread(ini);
    check(ini.read_real("UI", "state", 1, 1, 4) == same.read_real("UI", "state", 1, 1, 4));
    check(ini.read_string("CONFIG", "joystick_x", "") ==
          same.read_string("CONFIG", "joystick_x", ""));

    // The game's writes, a string cut from the input among them.
    ini.write_real("UI", "state", 2.5);
    ini.write_real("CONFIG", "joystick_x", -0.125);
    const std::string value(text.substr(0, 40));
    ini.write_string("CONFIG", "name", value);
    ini.write_string("Create", "ini", "True");
    engine::IniFile again = reread(ini);
    check(again.read_real("UI", "state", 0) == 2.5);
    check(again.read_real("CONFIG", "joystick_x", 0) == -0.125);
    check(again.read_string("Create", "ini", "") == "True");
    // A line break in a value could forge lines: it is kept on its line.
    const std::string name = again.read_string("CONFIG", "name", "");
    check(name.find_first_of("\r\n") == name.npos);

    again.section_delete("Create");
    again.key_delete("CONFIG", "name");
    engine::IniFile last = reread(again);
    check(!last.section_exists("Create") && !last.key_exists("Create", "ini"));
    check(!last.key_exists("CONFIG", "name"));
    check(last.read_real("UI", "state", 0) == 2.5);
    return 0;
}
