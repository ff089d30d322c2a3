// Crash-safe replacement of whole files, and bounded whole-file reads that never block on
// FIFOs or devices.
#include "velmora/core/atomic_file.hpp"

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

}  // namespace

std::string FileError::display() const {
  switch (kind) {
    case Kind::Symlink: return "refusing to replace a symbolic link: " + message;
    case Kind::NotRegular: return "not a regular file: " + message;
    case Kind::Io: return "io: " + message;
  }
  return message;
}

Result<void, FileError> atomic_write_file(const fs::path& dest, std::string_view bytes,
                                          const AtomicWriteOptions& options) {
  fs::path target = dest;
  if (options.follow_symlink) {
    auto resolved = resolve_symlink_chain(dest);
    if (!resolved) return err(io_error(dest, resolved.error().value()));
    target = *resolved;
  }
  AtomicReplaceOptions replace;
  replace.sibling = [&target](std::string_view marker) {
    return target.parent_path() / ("." + target.filename().string() + "." + std::string(marker) + "-" +
                                   std::to_string(::getpid()) + "-" + std::to_string(next_sibling_number()));
  };
  replace.new_file_mode = options.new_file_mode;
  replace.exact_new_file_mode = true;
  auto replaced = atomic_replace(system_file_ops(), target, bytes, replace);
  if (replaced) return {};
  const ReplaceFailure& f = replaced.error();
  using Step = ReplaceFailure::Step;
  switch (f.step) {
    case Step::Symlink: return err(FileError{FileError::Kind::Symlink, target.string()});
    case Step::NotRegular: return err(FileError{FileError::Kind::NotRegular, target.string()});
    // A directory that cannot be flushed (EINVAL on some file systems) still holds the new file.
    case Step::DirSync:
      if (f.error == std::errc::invalid_argument) return {};
      return err(io_error(target.parent_path(), f.error.value()));
    case Step::TempCreate:
    case Step::Permissions:
    case Step::Write:
    case Step::Sync: return err(io_error(f.temp.empty() ? target : f.temp, f.error.value()));
    case Step::WriteZero: return err(io_error(f.temp, EIO));
    case Step::TempExhausted:
    case Step::BackupExhausted: return err(io_error(target, EEXIST));
    case Step::NoParent:
    case Step::NoFileName: return err(io_error(target, EINVAL));
    default: return err(io_error(target, (f.error ? f.error : f.replace_error).value()));
  }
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
