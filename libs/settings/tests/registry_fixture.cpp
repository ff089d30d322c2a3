#include "registry_fixture.hpp"

#include <gtest/gtest.h>

namespace velmora::settings::testing {

ProtectedMediaInventory complete_inventory() {
  ProtectedMediaInventory inv;
  inv.roots_resolved = true;
  for (CacheId id : {CacheId::Download, CacheId::Luts, CacheId::Lottie, CacheId::Templates}) inv.files[id];
  return inv;
}

FakeUi::FakeUi() : thread_([this] { loop(); }) {}

FakeUi::~FakeUi() {
  end_loop();
  if (std::this_thread::get_id() == thread_.get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void FakeUi::end_loop() {
  std::lock_guard lock(mutex_);
  ended_ = true;
  cv_.notify_all();
}

Result<void, std::string> FakeUi::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  if (ended_) return core::err(std::string("the event loop has ended"));
  tasks_.push_back(std::move(task));
  cv_.notify_all();
  return {};
}

void FakeUi::loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return ended_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    if (delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms.load()));
    task();
  }
}

CacheCounts FakeUi::usage(UiPictureCache c) {
  ++work_done;
  return counts[c];
}

CacheCounts FakeUi::clear(UiPictureCache c) {
  ++work_done;
  if (on_clear) on_clear();
  auto held = counts[c];
  counts[c] = {};
  return held;
}

fs::path FakeDownloadCache::root_snapshot() const {
  std::lock_guard lock(mutex_);
  return root_;
}

Result<void, std::string> FakeDownloadCache::protect_path(const fs::path& path) {
  std::lock_guard lock(mutex_);
  if (!path.is_absolute() || !storage_paths_overlap(path, root_)) {
    return core::err(std::string("download cache root must be an absolute, real directory"));
  }
  protected_.insert(path);
  if (on_protect) on_protect();
  return {};
}

Result<std::unique_ptr<CloudDownloadCache::ExclusiveGuard>, std::string> FakeDownloadCache::begin_exclusive(std::chrono::nanoseconds) {
  if (downloads_busy) return core::err(std::string("download cache files are still in use"));
  return std::make_unique<ExclusiveGuard>();
}

Result<CloudDownloadCache::Removed, std::string> FakeDownloadCache::clear_unprotected() {
  if (pending_) return core::err(std::string("download cache is protected until project media inventory completes"));
  std::lock_guard lock(mutex_);
  Removed removed;
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file() && protected_.count(it->path()) == 0) doomed.push_back(it->path());
  }
  for (const auto& p : doomed) {
    removed.bytes += fs::file_size(p);
    ++removed.files;
    fs::remove(p);
  }
  return removed;
}

void FakeDownloadCache::with_root_and_protected_set(const std::function<void(fs::path&, std::set<fs::path>&)>& body) {
  std::lock_guard lock(mutex_);
  body(root_, protected_);
}

std::set<fs::path> FakeDownloadCache::protected_paths() const {
  std::lock_guard lock(mutex_);
  return protected_;
}

RegistryFixture::RegistryFixture() {
  layout = storage_layout_shared_new(*storage_layout_new(data));
  auto r = cache_registry_new(CacheRegistryParts{layout, ui->thread_id(), ui, preview, downloads, tmp / "projects", saved});
  EXPECT_TRUE(r) << (r ? "" : r.error());
  if (r) registry = *r;
}

}  // namespace velmora::settings::testing
