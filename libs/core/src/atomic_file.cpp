// Crash-safe replacement of whole files, and bounded whole-file reads that never block on
// FIFOs or devices.
#include "velmora/core/atomic_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::core {
namespace fs = std::filesystem;

namespace {

FileError io_error(const fs::path& path, int error_number) {
  return FileError{FileError::Kind::Io, path.string() + ": " + std::strerror(error_number)};
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Follows a chain of symbolic links to the path they finally name (which may not exist yet).
Result<fs::path, FileError> resolve_links(fs::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) return err(io_error(path, ec.value()));
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return err(io_error(path, ELOOP));
}

}  // namespace

std::string FileError::display() const {
  switch (kind) {
    case Kind::Symlink: return "refusing to replace a symbolic link: " + message;
    case Kind::NotRegular: return "not a regular file: " + message;
    case Kind::Io: return "io: " + message;
  }
  return message;
}

fs::path unique_sibling(const fs::path& dest, std::string_view tag) {
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t n = counter.fetch_add(1);
  std::string name = "." + dest.filename().string() + "." + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
                     std::to_string(n);
  return dest.parent_path() / name;
}

Result<int, FileError> create_exclusive(const fs::path& path, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return err(io_error(path, errno));
  // The umask must not widen or narrow what the caller asked for.
  if (::fchmod(fd, mode) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return err(io_error(path, e));
  }
  return fd;
}

Result<void, FileError> write_all_and_sync(int fd, std::string_view bytes, const fs::path& for_errors) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return err(io_error(for_errors, errno));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return err(io_error(for_errors, errno));
  return {};
}

Result<void, FileError> sync_directory(const fs::path& dir) {
  const fs::path d = dir.empty() ? fs::path(".") : dir;
  Fd fd(::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return err(io_error(d, errno));
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return err(io_error(d, errno));
  return {};
}

Result<void, FileError> atomic_write_file(const fs::path& dest, std::string_view bytes,
                                          const AtomicWriteOptions& options) {
  fs::path target = dest;
  struct stat st {};
  if (::lstat(dest.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (!options.follow_symlink) return err(FileError{FileError::Kind::Symlink, dest.string()});
    auto resolved = resolve_links(dest);
    if (!resolved) return err(std::move(resolved).error());
    target = *resolved;
  }
  mode_t mode = options.new_file_mode;
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return err(FileError{FileError::Kind::Symlink, target.string()});
    if (!S_ISREG(st.st_mode)) return err(FileError{FileError::Kind::NotRegular, target.string()});
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return err(io_error(target, errno));
  }

  const fs::path temp = unique_sibling(target, "tmp");
  auto fd = create_exclusive(temp, mode);
  if (!fd) return err(std::move(fd).error());
  Fd holder(*fd);
  if (auto w = write_all_and_sync(holder.get(), bytes, temp); !w) {
    ::unlink(temp.c_str());
    return w;
  }
  if (::close(holder.release()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return err(io_error(temp, e));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return err(io_error(target, e));
  }
  return sync_directory(target.parent_path());
}

Result<std::string, FileError> read_regular_file(const fs::path& path, std::uint64_t max_bytes, bool follow_symlink) {
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (!follow_symlink) flags |= O_NOFOLLOW;
  Fd fd(::open(path.c_str(), flags));
  if (fd.get() < 0) {
    if (errno == ELOOP && !follow_symlink) return err(FileError{FileError::Kind::Symlink, path.string()});
    return err(io_error(path, errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return err(io_error(path, errno));
  if (!S_ISREG(st.st_mode)) return err(FileError{FileError::Kind::NotRegular, path.string()});
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    return err(FileError{FileError::Kind::Io, path.string() + ": file is larger than " + std::to_string(max_bytes) + " bytes"});
  }
  std::string out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (true) {
    if (got == out.size()) {
      // The file may have grown since fstat: read on, within the bound.
      if (out.size() >= max_bytes + 1) break;
      out.resize(std::min<std::uint64_t>(max_bytes + 1, out.size() + 65536));
    }
    const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return err(io_error(path, errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) {
    return err(FileError{FileError::Kind::Io, path.string() + ": file is larger than " + std::to_string(max_bytes) + " bytes"});
  }
  out.resize(got);
  return out;
}

}  // namespace velmora::core
