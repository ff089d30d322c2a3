#include "velmora/settings/file_ops.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::settings {

namespace {
std::error_code os_error(int e) { return {e, std::system_category()}; }
}  // namespace

std::error_code FileOps::rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return os_error(errno);
  return {};
}

std::error_code FileOps::rename_noreplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  int e = errno;
  if (e != EINVAL && e != ENOSYS) return os_error(e);
  // A file system without RENAME_NOREPLACE: check, then rename. Only the moment between the two
  // calls is unguarded.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return os_error(EEXIST);
  if (errno != ENOENT) return os_error(errno);
  if (::rename(from.c_str(), to.c_str()) != 0) return os_error(errno);
  return {};
}

std::error_code FileOps::copy_file_at(int src_dir, const char* src_name, int dst_dir, const char* dst_name) {
  int in = ::openat(src_dir, src_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return os_error(errno);
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    int e = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(in);
    return os_error(e);
  }
  int out = ::openat(dst_dir, dst_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    int e = errno;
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
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(n)) {
      ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n) - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail(errno);
      }
      done += static_cast<std::size_t>(w);
    }
  }
  if (::fchmod(out, st.st_mode & 07777) != 0 || ::fsync(out) != 0) return fail(errno);
  ::close(in);
  if (::close(out) != 0) return os_error(errno);
  return {};
}

std::error_code FileOps::remove_at(int dir, const char* name, bool directory) {
  if (::unlinkat(dir, name, directory ? AT_REMOVEDIR : 0) != 0) return os_error(errno);
  return {};
}

FileOps& system_file_ops() {
  static FileOps ops;
  return ops;
}

}  // namespace velmora::settings
