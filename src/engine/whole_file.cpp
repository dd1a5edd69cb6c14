// Whole-file writes: link following, the stream test, the temporary file,
// the rename and the optional sync of the file and of its folder.
#include "engine/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/utf8.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t block = 64 * 1024;
constexpr int most_links = 40;  // as many as the system itself follows
constexpr int most_temp_names = 100;

// The path with the links of its last part followed, as far as they go.
fs::path follow_links(fs::path path) {
    std::error_code error;
    for (int i = 0; i < most_links && fs::is_symlink(path, error); ++i) {
        fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

bool write_all(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

WholeFile::WholeFile(fs::path path) : path_(std::move(path)), target_(follow_links(path_)) {
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    const std::string text = fs::absolute(target_, error).lexically_normal().string();
    direct_ = (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) ||
              text.starts_with("/dev/") || text.starts_with("/proc/");
}

WholeFile::~WholeFile() {
    if (fd_ >= 0) ::close(fd_);
    if (fd_ >= 0 && !committed_ && !direct_) ::unlink(temp_.c_str());
}

std::string WholeFile::failure(std::string_view what, int error) const {
    return std::string(what) + " " + escaped(path_.string()) + " (" + reason(error) + ")";
}

std::string WholeFile::open() {
    std::error_code ignored;
    if (fs::is_symlink(target_, ignored)) return failure("cannot write", ELOOP);  // links without end
    if (fs::is_directory(target_, ignored)) return failure("cannot write", EISDIR);
    if (direct_) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
        return fd_ < 0 ? failure("cannot write", errno) : std::string();
    }
    // A new file of our own: a name already taken, whoever made it, is
    // left alone and the next one tried.
    for (int n = 0; fd_ < 0 && n < most_temp_names; ++n) {
        temp_ = target_;
        temp_ += n == 0 ? std::string(".tmp") : "." + std::to_string(n) + ".tmp";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0 && errno != EEXIST) return failure("cannot write", errno);
    }
    if (fd_ < 0) return failure("cannot write", EEXIST);
    // A file that is replaced keeps who may read it.
    struct stat old{};
    if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
    return {};
}

bool WholeFile::flush() {
    if (error_ == 0 && fd_ >= 0) write_all(fd_, pending_, error_);
    pending_.clear();
    return error_ == 0;
}

void WholeFile::write(std::string_view bytes) {
    if (fd_ < 0 || error_ != 0) return;
    pending_ += bytes;
    if (pending_.size() >= block) flush();
}

std::string WholeFile::commit(bool sync) {
    if (fd_ < 0) return failure("cannot write", EBADF);
    if (!flush()) return failure("cannot write", error_);
    if (sync && !direct_ && ::fsync(fd_) != 0) return failure("cannot write", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && !direct_) {
        const int error = errno;
        ::unlink(temp_.c_str());
        return failure("cannot write", error);
    }
    if (!direct_ && ::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        return failure("cannot write", error);
    }
    committed_ = true;
    // The rename itself lasts only once the folder entry is on disk.
    if (sync && !direct_) {
        const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
        if (int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return {};
}

std::string write_whole_file(const fs::path& path, std::string_view bytes, bool sync) {
    WholeFile file(path);
    if (std::string error = file.open(); !error.empty()) return error;
    file.write(bytes);
    return file.commit(sync);
}

bool same_file(const fs::path& a, const fs::path& b) {
    const fs::path first = follow_links(a), second = follow_links(b);
    std::error_code error;
    if (fs::exists(first, error) && fs::exists(second, error)) {
        const bool same = fs::equivalent(first, second, error);
        if (!error) return same;
    }
    // Not both there yet: compare where they would be.
    auto where = [](const fs::path& p) {
        std::error_code e;
        fs::path full = fs::weakly_canonical(fs::absolute(p, e), e);
        return e ? fs::absolute(p, e).lexically_normal() : full;
    };
    return where(first) == where(second);
}

}  // namespace engine
