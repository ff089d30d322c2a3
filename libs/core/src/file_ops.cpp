// The real file system behind FileOps.
#include "velmora/core/file_ops.hpp"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::core {
namespace fs = std::filesystem;

namespace {

std::error_code os_error(int e) { return {e, std::system_category()}; }
std::error_code last_error() { return os_error(errno); }

}  // namespace

Result<std::optional<FileStatus>, std::error_code> FileOps::inspect(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::optional<FileStatus>{};
    return err(last_error());
  }
  FileStatus status;
  status.is_symlink = S_ISLNK(st.st_mode);
  status.is_directory = S_ISDIR(st.st_mode);
  status.is_regular = S_ISREG(st.st_mode);
  status.permissions = st.st_mode & 07777;
  return std::optional<FileStatus>{status};
}

Result<int, std::error_code> FileOps::create_exclusive(const fs::path& path, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return err(last_error());
  return fd;
}

Result<std::size_t, std::error_code> FileOps::write(int fd, const char* data, std::size_t size) {
  const ssize_t n = ::write(fd, data, size);
  if (n < 0) return err(last_error());
  return static_cast<std::size_t>(n);
}

std::error_code FileOps::set_permissions(int fd, mode_t permissions) {
  if (::fchmod(fd, permissions) != 0) return last_error();
  return {};
}

std::error_code FileOps::sync(int fd) {
  if (::fsync(fd) != 0) return last_error();
  return {};
}

std::error_code FileOps::close(int fd) {
  if (::close(fd) != 0) return last_error();
  return {};
}

std::error_code FileOps::rename_replace(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return last_error();
  return {};
}

std::error_code FileOps::rename_noreplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  const int e = errno;
  if (e != EINVAL && e != ENOSYS) return os_error(e);
  // A file system without RENAME_NOREPLACE: check, then rename. Only the moment between the two
  // calls is unguarded.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return os_error(EEXIST);
  if (errno != ENOENT) return last_error();
  if (::rename(from.c_str(), to.c_str()) != 0) return last_error();
  return {};
}

std::error_code FileOps::create_dir(const fs::path& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) != 0) return last_error();
  return {};
}

std::error_code FileOps::remove_file(const fs::path& path) {
  if (::unlink(path.c_str()) != 0) return last_error();
  return {};
}

std::error_code FileOps::remove_dir(const fs::path& path) {
  if (::rmdir(path.c_str()) != 0) return last_error();
  return {};
}

std::error_code FileOps::sync_dir(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return last_error();
  const bool ok = ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (!ok) return os_error(saved);
  return {};
}

std::error_code FileOps::copy_file_at(int src_dir, const char* src_name, int dst_dir, const char* dst_name) {
  const int in = ::openat(src_dir, src_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return last_error();
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(in);
    return os_error(e);
  }
  const int out = ::openat(dst_dir, dst_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    const int e = errno;
    ::close(in);
    return os_error(e);
  }
  auto fail = [&](int e) {
    ::close(in);
    ::close(out);
    return os_error(e);
  };
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(n)) {
      const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n) - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail(errno);
      }
      done += static_cast<std::size_t>(w);
    }
  }
  if (::fchmod(out, st.st_mode & 07777) != 0 || ::fsync(out) != 0) return fail(errno);
  ::close(in);
  if (::close(out) != 0) return last_error();
  return {};
}

std::error_code FileOps::remove_at(int dir, const char* name, bool directory) {
  if (::unlinkat(dir, name, directory ? AT_REMOVEDIR : 0) != 0) return last_error();
  return {};
}

FileOps& system_file_ops() {
  static FileOps ops;
  return ops;
}

std::string os_error_text(std::error_code error) {
  if (error.category() == std::system_category() || error.category() == std::generic_category()) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
  }
  return error.message();
}

}  // namespace velmora::core
