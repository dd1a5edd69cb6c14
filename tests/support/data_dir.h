// One data folder for every suite: a fresh temporary folder that is the
// game's data folder (HALVIR_DATA_DIR) while it lives, removed with all it
// holds afterwards, the variable put back as it was. In-process games see it
// through the environment; a child process gets env_prefix() before its
// command. So no test writes into the user's own data folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace test {

// A word for a shell command line, in single quotes.
inline std::string sh_quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvir-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
        if (const char* old = std::getenv("HALVIR_DATA_DIR")) old_ = old;
        ::setenv("HALVIR_DATA_DIR", path_.c_str(), 1);
    }
    ~TempDataDir() {
        if (old_) {
            ::setenv("HALVIR_DATA_DIR", old_->c_str(), 1);
        } else {
            ::unsetenv("HALVIR_DATA_DIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // "HALVIR_DATA_DIR='...' ", to start a command line with.
    std::string env_prefix() const { return "HALVIR_DATA_DIR=" + sh_quote(path_.string()) + " "; }

private:
    std::filesystem::path path_;
    std::optional<std::string> old_;
};

}  // namespace test
