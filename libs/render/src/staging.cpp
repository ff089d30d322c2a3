// The export staging directory beside the destination and the transactional commit over it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include "velmora/core/leftovers.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/export.hpp"

namespace velmora::render {

using core::err;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTarget = "velmora_render::transactional_file";

std::string hex(unsigned __int128 v, int digits) {
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0 && v != 0; --i) {
    out[static_cast<std::size_t>(i)] = "0123456789abcdef"[static_cast<unsigned>(v & 0xF)];
    v >>= 4;
  }
  return out;
}

bool single_normal_component(const fs::path& p) {
  if (p.empty() || p.has_root_path()) return false;
  int n = 0;
  for (const auto& part : p) {
    if (part == "." || part == ".." || part.empty()) return false;
    ++n;
  }
  return n == 1;
}

std::size_t utf16_units(std::string_view utf8) {
  std::size_t units = 0;
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += (c >= 0xF0) ? 2 : 1;
  }
  return units;
}

// Not found is fine; a directory or link is refused; other failures are returned.
core::Result<void, IoError> check_destination(const fs::path& destination) {
  struct stat st{};
  if (::lstat(destination.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return err(IoError::from_errno(errno));
  }
  if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) {
    return err(IoError::invalid_input("export destination exists but is not a regular file"));
  }
  return {};
}

IoError from_error_code(const std::error_code& ec) { return IoError::from_errno(ec.value()); }

constexpr std::string_view kStagingPrefix = ".velmora-export-";

// The process id of a staging folder's name ".velmora-export-<pid>-<time>-<counter>" (8, 32 and
// 16 lower-case hexadecimal digits); none for any other name.
std::optional<pid_t> staging_owner(std::string_view name) {
  if (name.substr(0, kStagingPrefix.size()) != kStagingPrefix) return std::nullopt;
  name.remove_prefix(kStagingPrefix.size());
  const auto is_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  std::size_t at = 0;
  for (std::size_t digits : {8u, 32u, 16u}) {
    if (at != 0) {
      if (at >= name.size() || name[at] != '-') return std::nullopt;
      ++at;
    }
    for (std::size_t i = 0; i < digits; ++i, ++at) {
      if (at >= name.size() || !is_hex(name[at])) return std::nullopt;
    }
  }
  if (at != name.size()) return std::nullopt;
  const unsigned long pid = std::stoul(std::string(name.substr(0, 8)), nullptr, 16);
  if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return std::nullopt;
  return static_cast<pid_t>(pid);
}

core::Result<void, IoError> fsync_directory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return err(IoError::from_errno(errno));
  const int rc = ::fsync(fd);
  const int saved = errno;
  ::close(fd);
  if (rc != 0) return err(IoError::from_errno(saved));
  return {};
}

}  // namespace

std::atomic<std::uint64_t>& export_staging_counter() noexcept {
  static std::atomic<std::uint64_t> counter{0};
  return counter;
}

ExportStaging::ExportStaging(fs::path d, fs::path p, fs::path s, fs::path f)
    : destination_(std::move(d)), parent_(std::move(p)), staging_dir_(std::move(s)), staged_file_(std::move(f)) {}

ExportStaging::ExportStaging(ExportStaging&& o) noexcept
    : destination_(std::move(o.destination_)),
      parent_(std::move(o.parent_)),
      staging_dir_(std::move(o.staging_dir_)),
      staged_file_(std::move(o.staged_file_)),
      armed_(o.armed_) {
  o.armed_ = false;
}

ExportStaging::~ExportStaging() {
  if (!armed_) return;
  if (auto removed = remove_export_staging_dir(*this); !removed) {
    core::log_warn(kTarget, "export staging cleanup failed",
                   {{"error_kind", removed.error().kind_name()},
                    {"raw_os_error", removed.error().raw_os_error ? std::to_string(*removed.error().raw_os_error) : ""}});
  }
}

core::Result<void, IoError> remove_export_staging_dir(ExportStaging& staging) {
  if (!staging.armed_) return {};
  std::error_code ec;
  fs::remove_all(staging.staging_dir_, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return err(from_error_code(ec));
  staging.armed_ = false;
  return {};
}

core::Result<ExportStaging, IoError> prepare_export_staging(const fs::path& destination) {
  if (!destination.has_filename()) return err(IoError::invalid_input("export destination has no file name"));
  if (!single_normal_component(destination.filename())) {
    return err(IoError::invalid_input("export destination file name is not a single path component"));
  }
  fs::path absolute = destination;
  if (absolute.is_relative()) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) return err(from_error_code(ec));
    absolute = cwd / destination;
  }
  if (auto ok = check_destination(absolute); !ok) return err(std::move(ok).error());
  if (!absolute.has_parent_path() || absolute.parent_path() == absolute) {
    return err(IoError::invalid_input("export destination has no parent directory"));
  }
  const fs::path parent = absolute.parent_path();
  std::string staged_name = "export";
  if (absolute.has_extension() && absolute.extension() != ".") {
    const std::string ext = absolute.extension().string().substr(1);
    if (utf16_units(ext) > 64) return err(IoError::invalid_input("export destination extension is too long"));
    staged_name += "." + ext;
  }
  if (!single_normal_component(fs::path(staged_name))) {
    return err(IoError::invalid_input("export destination extension is not a safe path component"));
  }
  // Exports that were killed left their staging folders here; nothing else removes them.
  core::remove_dead_leftovers(parent, core::LeftoverKind::Folder, staging_owner);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto nanos = static_cast<unsigned __int128>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::uint64_t counter = export_staging_counter().fetch_add(1);
    const std::string name = std::string(kStagingPrefix) + hex(static_cast<unsigned>(::getpid()), 8) + "-" +
                             hex(nanos, 32) + "-" + hex(counter, 16);
    const fs::path dir = parent / name;
    if (::mkdir(dir.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return err(IoError::from_errno(errno));
    }
    ExportStaging staging(absolute, parent, dir, dir / staged_name);
    const int fd = ::open(staging.staged_file().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      ::close(fd);
      return staging;
    }
    const int code = errno;
    if (code == EEXIST) continue;  // the record's drop removes the directory
    return err(IoError::from_errno(code));
  }
  return err(IoError::already_exists("could not allocate a unique export staging directory"));
}

core::Result<void, IoError> commit_export_staging(ExportStaging staging) {
  if (auto ok = check_destination(staging.destination()); !ok) return err(std::move(ok).error());
  struct stat st{};
  if (::lstat(staging.staged_file().c_str(), &st) != 0) return err(IoError::from_errno(errno));
  if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) {
    return err(IoError::invalid_input("export staging path is not a regular file after encoding"));
  }
  const int fd = ::open(staging.staged_file().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return err(IoError::from_errno(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return err(IoError::invalid_input("opened export staging artifact is not a regular file"));
  }
  // A file being replaced keeps its permission bits (who may read it stays who may read it); the
  // special bits are not carried onto freshly written media.
  struct stat old {};
  if (::lstat(staging.destination().c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd, old.st_mode & 0777) != 0) {
    const int code = errno;
    ::close(fd);
    return err(IoError::from_errno(code));
  }
  const int synced = ::fsync(fd);
  const int sync_errno = errno;
  ::close(fd);
  if (synced != 0) return err(IoError::from_errno(sync_errno));
  if (::rename(staging.staged_file().c_str(), staging.destination().c_str()) != 0) {
    const int code = errno;
    ::unlink(staging.staged_file().c_str());
    return err(IoError::from_errno(code));
  }
  // The rename is only durable once the directory holding the destination is on disk too.
  if (auto flushed = fsync_directory(staging.parent()); !flushed) {
    core::log_warn(kTarget, "export committed but its directory could not be flushed",
                   {{"error_kind", flushed.error().kind_name()},
                    {"raw_os_error", flushed.error().raw_os_error ? std::to_string(*flushed.error().raw_os_error) : ""}});
  }
  if (auto removed = remove_export_staging_dir(staging); !removed) {
    core::log_warn(kTarget, "export committed but its staging directory could not be removed",
                   {{"error_kind", removed.error().kind_name()},
                    {"raw_os_error", removed.error().raw_os_error ? std::to_string(*removed.error().raw_os_error) : ""}});
  }
  return {};
}

}  // namespace velmora::render
