// The real file system behind FileOps.

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "velmora/models/persist/file_ops.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
using core::err;
using core::Result;

IoError last_error() { return IoError::from_errno(errno); }

class PosixFileOps final : public FileOps {
 public:
  Result<std::optional<FileStatus>, IoError> inspect(const fs::path& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return std::optional<FileStatus>{};
      return err(last_error());
    }
    FileStatus status;
    status.is_symlink = S_ISLNK(st.st_mode);
    status.is_directory = S_ISDIR(st.st_mode);
    status.permissions = st.st_mode & 07777;
    return std::optional<FileStatus>{status};
  }

  Result<int, IoError> create_exclusive(const fs::path& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return err(last_error());
    return fd;
  }

  Result<std::size_t, IoError> write(int fd, const char* data, std::size_t size) override {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) return err(last_error());
    return static_cast<std::size_t>(n);
  }

  Result<void, IoError> set_permissions(int fd, mode_t permissions) override {
    if (::fchmod(fd, permissions) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> sync(int fd) override {
    if (::fsync(fd) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> close(int fd) override {
    if (::close(fd) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> rename(const fs::path& from, const fs::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> create_dir(const fs::path& path) override {
    if (::mkdir(path.c_str(), 0777) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> remove_file(const fs::path& path) override {
    if (::unlink(path.c_str()) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> remove_dir(const fs::path& path) override {
    if (::rmdir(path.c_str()) != 0) return err(last_error());
    return {};
  }

  Result<void, IoError> sync_dir(const fs::path& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return err(last_error());
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok) return err(IoError::from_errno(saved));
    return {};
  }
};

}  // namespace

FileOps& system_file_ops() {
  static PosixFileOps ops;
  return ops;
}

}  // namespace velmora::models
