#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/resource.h>

#include <cerrno>
#include <stdexcept>

#include "test_support.hpp"
#include "velmora/settings/storage_ops.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings {
namespace {

namespace fs = std::filesystem;

PersistStep persist_ok() {
  return [] { return Result<void, std::string>(); };
}
PersistStep persist_fails() {
  return [] { return Result<void, std::string>(core::err(std::string("disk full"))); };
}

// The file operations with a few scripted faults.
class FaultyOps : public core::FileOps {
 public:
  bool cross_device = false;                 // directory renames fail with EXDEV
  std::function<void()> on_first_copy;       // runs before the first file copy
  fs::path refuse_removal_below;             // removals inside this folder fail with EBUSY
  int refuse_dir_fd = -1;

  std::error_code rename_noreplace(const fs::path& from, const fs::path& to) override {
    if (cross_device && from.filename().string().rfind(".velmora-storage-relocation-", 0) != 0) {
      return {EXDEV, std::system_category()};
    }
    return core::FileOps::rename_noreplace(from, to);
  }
  std::error_code copy_file_at(int sd, const char* sn, int dd, const char* dn) override {
    if (on_first_copy) {
      auto hook = std::move(on_first_copy);
      on_first_copy = nullptr;
      hook();
    }
    return core::FileOps::copy_file_at(sd, sn, dd, dn);
  }
  std::error_code remove_at(int dir, const char* name, bool directory) override {
    if (!refuse_removal_below.empty() && !directory) {
      struct stat a {}, b {};
      if (::fstat(dir, &a) == 0 && ::stat(refuse_removal_below.c_str(), &b) == 0 && a.st_ino == b.st_ino) {
        return {EBUSY, std::system_category()};
      }
    }
    return core::FileOps::remove_at(dir, name, directory);
  }
};

void make_cache(const test_support::TempDir& tmp) {
  test_support::write_file(tmp / "old/a.bin", "aaaa");
  test_support::write_file(tmp / "old/sub/b.bin", "bb");
  ::chmod((tmp / "old/sub/b.bin").c_str(), 0640);
  test_support::write_file(tmp / "elsewhere/secret", "not part of the cache");
  fs::create_directory_symlink(tmp / "elsewhere", tmp / "old/link");
}

TEST(Relocation, RenameWithinOneDevice) {
  test_support::TempDir tmp;
  make_cache(tmp);
  core::CancelToken cancel;
  auto r = relocate_cache_folder(tmp / "old", tmp / "new/place", cancel, persist_ok());
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(r->used_copy_fallback);
  EXPECT_FALSE(r->cleanup_warning);
  EXPECT_EQ(r->entries, 3u);
  EXPECT_FALSE(fs::exists(tmp / "old"));
  EXPECT_EQ(test_support::read_all(tmp / "new/place/sub/b.bin"), "bb");
}

TEST(Relocation, MissingSourceIsCreatedAndMoved) {
  test_support::TempDir tmp;
  core::CancelToken cancel;
  auto r = relocate_cache_folder(tmp / "never/written", tmp / "dest", cancel, persist_ok());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->bytes, 0u);
  EXPECT_EQ(r->entries, 0u);
  EXPECT_TRUE(fs::is_directory(tmp / "dest"));
}

TEST(Relocation, CopyAcrossDevicesKeepsLinksAsLinks) {
  test_support::TempDir tmp;
  make_cache(tmp);
  FaultyOps ops;
  ops.cross_device = true;
  core::CancelToken cancel;
  auto r = relocate_cache_folder(tmp / "old", tmp / "new", cancel, persist_ok(), ops);
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->used_copy_fallback);
  EXPECT_EQ(r->bytes, 6u + fs::read_symlink(tmp / "new/link").string().size());
  EXPECT_FALSE(fs::exists(tmp / "old"));
  EXPECT_EQ(test_support::read_all(tmp / "new/a.bin"), "aaaa");
  EXPECT_EQ(fs::status(tmp / "new/sub/b.bin").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(tmp / "new/link"));
  EXPECT_EQ(test_support::read_all(tmp / "elsewhere/secret"), "not part of the cache");
  EXPECT_EQ(test_support::list_names(tmp.path()), "elsewhere,new");
}

// Keeps the process's descriptor limit low for one scope.
class FdLimit {
 public:
  explicit FdLimit(rlim_t soft) {
    ::getrlimit(RLIMIT_NOFILE, &old_);
    rlimit lower = old_;
    lower.rlim_cur = soft;
    ::setrlimit(RLIMIT_NOFILE, &lower);
  }
  ~FdLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }

 private:
  rlimit old_{};
};

TEST(Relocation, CopyOfAWideTreeWithReadOnlyFolders) {
  test_support::TempDir tmp;
  for (int i = 0; i < 300; ++i) test_support::write_file(tmp / ("old/shard" + std::to_string(i) + "/f"), "x");
  test_support::write_file(tmp / "old/locked/inner/f", "y");
  ::chmod((tmp / "old/locked/inner").c_str(), 0555);
  ::chmod((tmp / "old/locked").c_str(), 0555);
  FaultyOps ops;
  ops.cross_device = true;
  core::CancelToken cancel;
  Result<RelocationOutcome, std::string> r = core::err(std::string());
  {
    FdLimit limit(128);  // far fewer descriptors than folders
    r = relocate_cache_folder(tmp / "old", tmp / "new", cancel, persist_ok(), ops);
  }
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->entries, 301u);
  EXPECT_EQ(test_support::read_all(tmp / "new/shard299/f"), "x");
  EXPECT_EQ(test_support::read_all(tmp / "new/locked/inner/f"), "y");
  EXPECT_EQ(fs::status(tmp / "new/locked/inner").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                fs::perms::others_read | fs::perms::others_exec);
  ::chmod((tmp / "new/locked/inner").c_str(), 0755);
  ::chmod((tmp / "new/locked").c_str(), 0755);
}

TEST(Relocation, RealCrossDeviceMoveWhenATmpfsCanBeMounted) {
  test_support::TempDir tmp;
  make_cache(tmp);
  testing::TmpfsMount mount(tmp / "other");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  core::CancelToken cancel;
  auto r = relocate_cache_folder(tmp / "old", tmp / "other/cache", cancel, persist_ok());
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->used_copy_fallback);
  EXPECT_FALSE(fs::exists(tmp / "old"));
  EXPECT_EQ(test_support::read_all(tmp / "other/cache/sub/b.bin"), "bb");
}

TEST(Relocation, FailedPersistenceUndoesTheMove) {
  for (bool cross : {false, true}) {
    test_support::TempDir tmp;
    make_cache(tmp);
    FaultyOps ops;
    ops.cross_device = cross;
    core::CancelToken cancel;
    auto r = relocate_cache_folder(tmp / "old", tmp / "new", cancel, persist_fails(), ops);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "cache filesystem relocation failed: persisting relocated cache failed: storage settings could "
                         "not be saved");
    EXPECT_EQ(test_support::read_all(tmp / "old/sub/b.bin"), "bb");
    EXPECT_EQ(test_support::list_names(tmp.path()), "elsewhere,old") << cross;
  }
  test_support::TempDir tmp;
  make_cache(tmp);
  core::CancelToken cancel;
  auto thrown = relocate_cache_folder(tmp / "old", tmp / "new", cancel,
                                      []() -> Result<void, std::string> { throw std::runtime_error("boom"); });
  ASSERT_FALSE(thrown);
  EXPECT_EQ(thrown.error(), "cache filesystem relocation failed: persisting relocated cache failed: persistence "
                            "callback panicked");
  EXPECT_TRUE(fs::exists(tmp / "old/a.bin"));
}

TEST(Relocation, DestinationCreatedDuringTheCopy) {
  test_support::TempDir tmp;
  make_cache(tmp);
  FaultyOps ops;
  ops.cross_device = true;
  ops.on_first_copy = [&] { fs::create_directory(tmp / "new"); };
  core::CancelToken cancel;
  bool persisted = false;
  auto r = relocate_cache_folder(tmp / "old", tmp / "new", cancel, [&] {
    persisted = true;
    return Result<void, std::string>();
  }, ops);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "cache filesystem relocation failed: relocation destination already exists");
  EXPECT_FALSE(persisted);
  EXPECT_TRUE(fs::is_empty(tmp / "new"));
  EXPECT_EQ(test_support::read_all(tmp / "old/a.bin"), "aaaa");
  EXPECT_EQ(test_support::list_names(tmp.path()), "elsewhere,new,old");
}

TEST(Relocation, OldCopyThatCannotBeRemovedIsAWarning) {
  test_support::TempDir tmp;
  make_cache(tmp);
  FaultyOps ops;
  ops.cross_device = true;
  ops.refuse_removal_below = tmp / "old/sub";
  core::CancelToken cancel;
  auto r = relocate_cache_folder(tmp / "old", tmp / "new", cancel, persist_ok(), ops);
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->used_copy_fallback);
  ASSERT_TRUE(r->cleanup_warning);
  EXPECT_EQ(*r->cleanup_warning,
            "cache relocation committed, but old-copy cleanup did not finish: relocation committed, but old cache "
            "cleanup failed: remove cache entry failed: Device or resource busy (os error 16)");
  EXPECT_EQ(test_support::read_all(tmp / "new/sub/b.bin"), "bb");
}

TEST(Relocation, CancelAndRefusalTexts) {
  test_support::TempDir tmp;
  make_cache(tmp);
  core::CancelToken cancel;
  cancel.cancel();
  auto early = relocate_cache_folder(tmp / "old", tmp / "new", cancel, persist_ok());
  ASSERT_FALSE(early);
  EXPECT_EQ(early.error(), "cancelled before creating the cache source");
  cancel.reset();
  auto overlap = relocate_cache_folder(tmp / "old", tmp / "old/inner", cancel, persist_ok());
  ASSERT_FALSE(overlap);
  EXPECT_EQ(overlap.error(), "cache filesystem relocation failed: relocation source and destination must not overlap");
  EXPECT_EQ(test_support::list_names(tmp / "old"), "a.bin,link,sub");
}

}  // namespace
}  // namespace velmora::settings
