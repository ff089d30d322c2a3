// The download cache's keys, gate, destinations, protection and lookups.

#include "velmora/cloud/download_cache.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>

#include "fs_entry.hpp"

namespace velmora::cloud {

namespace {

constexpr std::string_view kInvalidKey = "invalid download cache key";
constexpr std::string_view kUnsafeEntry = "download cache path crosses an unsafe filesystem entry";
constexpr std::string_view kBadRoot = "download cache root must be an absolute, real directory";
constexpr std::string_view kTooManyActive = "download cache has too many active operations";
constexpr std::string_view kStillInUse = "download cache files are still in use";

CloudError invalid_input(std::string_view text) {
  return CloudError::io(std::make_error_code(std::errc::invalid_argument), std::string(text));
}

std::vector<std::string> split_key(std::string_view key) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : key) {
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

// The root must exist (created when missing) as a real folder.
core::Result<void, CloudError> ensure_root(const fs::path& root) {
  if (!root.is_absolute()) return core::err(invalid_input(kBadRoot));
  Entry e = look_at(root);
  if (e.error != 0) return core::err(CloudError::io_errno(e.error));
  if (e.type == Entry::Type::Missing) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return core::err(CloudError::io(ec, ec.message()));
    e = look_at(root);
  }
  if (e.type != Entry::Type::RealFolder) return core::err(invalid_input(kBadRoot));
  return {};
}

bool is_real_folder(const fs::path& p) { return look_at(p).type == Entry::Type::RealFolder; }

}  // namespace

bool file_name_part_is_safe(std::string_view id) {
  if (id.empty() || id == "." || id == ".." || id.size() > kMaxNameBytes) return false;
  return id.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// ---- permits and guards ----

DownloadPermit::DownloadPermit(DownloadPermit&& o) noexcept
    : cache_(std::exchange(o.cache_, nullptr)), destination_(std::move(o.destination_)) {}
DownloadPermit& DownloadPermit::operator=(DownloadPermit&& o) noexcept {
  if (this != &o) {
    if (cache_ != nullptr) cache_->release_download();
    cache_ = std::exchange(o.cache_, nullptr);
    destination_ = std::move(o.destination_);
  }
  return *this;
}
DownloadPermit::~DownloadPermit() {
  if (cache_ != nullptr) cache_->release_download();
}

MaintenanceGuard::MaintenanceGuard(MaintenanceGuard&& o) noexcept : cache_(std::exchange(o.cache_, nullptr)) {}
MaintenanceGuard& MaintenanceGuard::operator=(MaintenanceGuard&& o) noexcept {
  if (this != &o) {
    if (cache_ != nullptr) cache_->release_exclusive();
    cache_ = std::exchange(o.cache_, nullptr);
  }
  return *this;
}
MaintenanceGuard::~MaintenanceGuard() {
  if (cache_ != nullptr) cache_->release_exclusive();
}

void DownloadCache::release_download() {
  std::unique_lock lock(gate_);
  const std::uint64_t before = active_;
  if (active_ > 0) --active_;
  lock.unlock();
  if (before <= 1) gate_changed_.notify_all();
}

void DownloadCache::release_exclusive() {
  {
    std::lock_guard lock(gate_);
    exclusive_ = false;
  }
  gate_changed_.notify_all();
}

// ---- simple state ----

std::shared_ptr<DownloadCache> download_cache_new(fs::path root, std::uint64_t quota_bytes) {
  return std::make_shared<DownloadCache>(std::move(root), quota_bytes);
}

void download_cache_set_quota(DownloadCache& c, std::uint64_t quota_bytes) {
  c.quota_.store(quota_bytes, std::memory_order_relaxed);
}

fs::path download_cache_root_snapshot(const DownloadCache& c) {
  std::shared_lock lock(c.root_mutex_);
  return c.root_;
}

DownloadCacheWriteGuard download_cache_lock_for_write(DownloadCache& c) {
  std::unique_lock root_lock(c.root_mutex_);
  std::unique_lock protected_lock(c.protected_mutex_);
  return DownloadCacheWriteGuard{std::move(root_lock), std::move(protected_lock), c.root_, c.protected_};
}

void download_cache_mark_inventory_pending(DownloadCache& c) { c.inventory_pending_.store(true); }
void download_cache_mark_inventory_complete(DownloadCache& c) { c.inventory_pending_.store(false); }
bool download_cache_inventory_pending(const DownloadCache& c) { return c.inventory_pending_.load(); }

// ---- keys and destinations ----

core::Result<std::string, CloudError> download_cache_validate_key(std::string_view key) {
  auto bad = [] { return core::err(CloudError::bad_response(std::string(kInvalidKey))); };
  if (key.empty() || key.size() > kMaxKeyBytes) return bad();
  if (key.front() == '/' || key.front() == '\\' || key.find('\0') != std::string_view::npos) return bad();
  std::vector<std::string> parts = split_key(key);
  if (parts.empty() || parts.front() == ".") return bad();
  const std::string& first = parts.front();
  if (first.size() >= 2 && std::isalpha(static_cast<unsigned char>(first[0])) != 0 && first[1] == ':') return bad();
  std::string out;
  for (const std::string& p : parts) {
    if (p == ".") continue;
    if (p == ".." || p.size() > kMaxNameBytes) return bad();
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

core::Result<fs::path, CloudError> download_cache_resolve_destination(DownloadCache& c, std::string_view key) {
  auto valid = download_cache_validate_key(key);
  if (!valid) return core::err(std::move(valid).error());
  std::shared_lock lock(c.root_mutex_);
  if (auto r = ensure_root(c.root_); !r) return core::err(std::move(r).error());
  const fs::path rel(*valid);
  fs::path dir = c.root_;
  for (const fs::path& part : rel.parent_path()) {
    dir /= part;
    Entry e = look_at(dir);
    if (e.error != 0) return core::err(CloudError::io_errno(e.error));
    if (e.type == Entry::Type::RealFolder) continue;
    if (e.type != Entry::Type::Missing) return core::err(invalid_input(kUnsafeEntry));
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return core::err(CloudError::io_errno(errno));
    if (!is_real_folder(dir)) return core::err(invalid_input(kUnsafeEntry));
  }
  fs::path dest = c.root_ / rel;
  Entry e = look_at(dest);
  if (e.error != 0) return core::err(CloudError::io_errno(e.error));
  if (e.type != Entry::Type::Missing && e.type != Entry::Type::File) return core::err(invalid_input(kUnsafeEntry));
  return dest;
}

// ---- the gate ----

core::Result<DownloadPermit, CloudError> download_cache_begin_download(DownloadCache& c, std::string_view key) {
  {
    std::unique_lock lock(c.gate_);
    c.gate_changed_.wait(lock, [&] { return !c.exclusive_; });
    if (c.active_ == UINT64_MAX) {
      return core::err(CloudError::io(std::make_error_code(std::errc::resource_unavailable_try_again),
                                      std::string(kTooManyActive)));
    }
    ++c.active_;
  }
  auto dest = download_cache_resolve_destination(c, key);
  if (!dest) {
    c.release_download();
    return core::err(std::move(dest).error());
  }
  return DownloadPermit(&c, std::move(*dest));
}

void download_cache_end_download(DownloadPermit&& permit) { DownloadPermit released(std::move(permit)); }

core::Result<MaintenanceGuard, CloudError> download_cache_begin_exclusive(DownloadCache& c,
                                                                         std::chrono::nanoseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(c.gate_);
  if (!c.gate_changed_.wait_until(lock, deadline, [&] { return !c.exclusive_ && c.active_ == 0; })) {
    return core::err(CloudError::io(std::make_error_code(std::errc::timed_out), std::string(kStillInUse)));
  }
  c.exclusive_ = true;
  return MaintenanceGuard(&c);
}

void download_cache_end_exclusive(MaintenanceGuard&& guard) { MaintenanceGuard ended(std::move(guard)); }

// ---- protection and lookups ----

core::Result<void, CloudError> download_cache_protect_path(DownloadCache& c, const fs::path& path) {
  std::shared_lock lock(c.root_mutex_);
  if (!c.root_.is_absolute() || !path.is_absolute()) return core::err(invalid_input(kUnsafeEntry));
  const fs::path root = c.root_.lexically_normal();
  fs::path rest;
  auto p = path.begin();
  for (const fs::path& r : root) {
    if (r.empty()) continue;  // a trailing separator
    if (p == path.end() || *p != r) return core::err(invalid_input(kUnsafeEntry));
    ++p;
  }
  for (; p != path.end(); ++p) {
    if (p->empty()) continue;
    if (*p == "." || *p == ".." || p->has_root_path()) return core::err(invalid_input(kUnsafeEntry));
    rest /= *p;
  }
  if (rest.empty()) return core::err(invalid_input(kUnsafeEntry));
  const fs::path full = c.root_ / rest;
  const Entry e = look_at(full);
  if (e.type == Entry::Type::RealFolder || e.type == Entry::Type::Link) return core::err(invalid_input(kUnsafeEntry));
  std::unique_lock set_lock(c.protected_mutex_);
  c.protected_.insert(full);
  return {};
}

std::optional<fs::path> download_cache_lookup(DownloadCache& c, std::string_view key) {
  auto valid = download_cache_validate_key(key);
  if (!valid) return std::nullopt;
  std::shared_lock lock(c.root_mutex_);
  if (!c.root_.is_absolute() || !is_real_folder(c.root_)) return std::nullopt;
  const fs::path rel(*valid);
  fs::path dir = c.root_;
  for (const fs::path& part : rel.parent_path()) {
    dir /= part;
    if (!is_real_folder(dir)) return std::nullopt;
  }
  fs::path dest = c.root_ / rel;
  const Entry e = look_at(dest);
  if (e.type != Entry::Type::File) return std::nullopt;  // a FIFO or device would block its reader
  // Only the modification time changes; the entry itself, never a link target.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
  ::utimensat(AT_FDCWD, dest.c_str(), times, AT_SYMLINK_NOFOLLOW);
  return dest;
}

bool path_is_filesystem_root(const fs::path& path) { return path.is_absolute() && path.relative_path().empty(); }

}  // namespace velmora::cloud
