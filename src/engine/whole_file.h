// Files written whole or not at all, for everything the engine writes (the
// INI files, the headless runner's trace, screenshots): the bytes go to a
// new file beside the target, "<target>.tmp" (or "<target>.1.tmp" and on,
// should that name be taken: a file already there is never touched), and
// commit() renames it into place; anything short of that removes the
// temporary file and leaves the target as it was. A symbolic link is
// written through: the file it names is replaced and the link stays. A path
// naming a stream (a device, a pipe, anything under /dev or /proc such as
// /dev/stdout) is written directly and appended to, since renaming over it
// would put a plain file in its place. An existing target keeps its
// permissions. Depends on POSIX file calls; knows nothing of what the bytes
// mean.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class WholeFile {
public:
    explicit WholeFile(std::filesystem::path path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Opens the temporary file (or the stream). Empty, or the error naming
    // the path and the system's reason.
    std::string open();
    // Appends to what commit() will put in place; a failure shows at commit.
    void write(std::string_view bytes);
    // Puts the file in place (with sync, on disk before returning). Empty,
    // or the error; after an error the target is as it was.
    std::string commit(bool sync = false);

    // The file that is written: the path with its links followed.
    const std::filesystem::path& target() const { return target_; }

private:
    std::string failure(std::string_view what, int error) const;
    bool flush();

    std::filesystem::path path_, target_, temp_;
    std::string pending_;  // written in blocks, not a system call per line
    int fd_ = -1;
    int error_ = 0;  // the first failed write's errno
    bool direct_ = false, committed_ = false;
};

// Writes the whole of bytes to path; empty, or the error.
std::string write_whole_file(const std::filesystem::path& path, std::string_view bytes, bool sync = false);

// Whether two paths name one file, through links, also when neither exists
// yet.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace engine
