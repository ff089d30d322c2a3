#include "templates/bundle_unpack.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "templates/bundle_texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/models/persist/io_error.hpp"

namespace velmora::models::bundle_detail {

namespace fs = std::filesystem;
using core::err;

ModelError invalid_file(std::string message) { return ModelError::InvalidProjectFile{std::move(message)}; }

std::string errno_text(int e) { return IoError::from_errno(e).message; }

std::string archive_text(archive* a) {
  const char* s = archive_error_string(a);
  return s != nullptr ? std::string(s) : std::string("archive read error");
}

std::string size_text(std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

void Unpacked::undo() const {
  for (auto it = files.rbegin(); it != files.rend(); ++it) ::unlink(it->c_str());
  for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) ::rmdir(it->c_str());
}

ModelResult<void> make_dirs(const fs::path& dir, Unpacked& done) {
  fs::path at;
  for (const fs::path& part : dir) {
    at /= part;
    if (::mkdir(at.c_str(), 0777) == 0) {
      done.dirs.push_back(at);
    } else if (errno != EEXIST) {
      return err(invalid_file(errno_text(errno)));
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return err(invalid_file(errno_text(errno)));
  if (!S_ISDIR(st.st_mode)) return err(invalid_file(errno_text(ENOTDIR)));
  return {};
}

namespace {

std::atomic<std::uint64_t> g_unpack_counter{0};

// Writes all of `bytes` at `offset`.
bool write_at(int fd, const char* bytes, std::size_t size, la_int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t w = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

ModelResult<void> unpack_file(archive* a, archive_entry* entry, const fs::path& target, Unpacked& done,
                              const BundleLimits& limits, bool& refused) {
  const fs::path temp = target.parent_path() /
                        (".velmora-bundle-" + std::to_string(::getpid()) + "-" + std::to_string(g_unpack_counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return err(invalid_file(errno_text(errno)));
  auto fail = [&](ModelError e) -> ModelResult<void> {
    ::close(fd);
    ::unlink(temp.c_str());
    return err(std::move(e));
  };
  std::uint64_t file_end = 0;
  // Counts the file's growth to `end` against the limit.
  auto grow_to = [&](std::uint64_t end) -> bool {
    if (end <= file_end) return true;
    if (end - file_end > limits.max_unpacked_bytes - std::min(done.bytes, limits.max_unpacked_bytes)) {
      refused = true;
      return false;
    }
    done.bytes += end - file_end;
    file_end = end;
    return true;
  };
  const auto too_large = [&] { return invalid_file(core::fill(texts::kTooLarge, {size_text(limits.max_unpacked_bytes)})); };
  for (;;) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int r = archive_read_data_block(a, &block, &size, &offset);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK || offset < 0) return fail(invalid_file(archive_text(a)));
    if (!grow_to(static_cast<std::uint64_t>(offset) + size)) return fail(too_large());
    if (!write_at(fd, static_cast<const char*>(block), size, offset)) return fail(invalid_file(errno_text(errno)));
  }
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0) {
    const auto size = static_cast<std::uint64_t>(archive_entry_size(entry));
    if (size > file_end) {
      if (!grow_to(size)) return fail(too_large());
      if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return fail(invalid_file(errno_text(errno)));
    }
  }
  if (archive_entry_mtime_is_set(entry)) {
    const timespec times[2] = {{0, UTIME_OMIT}, {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
    ::futimens(fd, times);
  }
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return err(invalid_file(errno_text(e)));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return err(invalid_file(errno_text(e)));
  }
  done.files.push_back(target);
  return {};
}

ModelResult<void> unpack_dir(const fs::path& target, Unpacked& done) {
  if (::mkdir(target.c_str(), 0777) == 0) {
    done.dirs.push_back(target);
  } else if (errno != EEXIST) {
    return err(invalid_file(errno_text(errno)));
  }
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return err(invalid_file(errno_text(errno)));
  if (!S_ISDIR(st.st_mode)) return err(invalid_file(errno_text(ENOTDIR)));
  return {};
}

}  // namespace velmora::models::bundle_detail
