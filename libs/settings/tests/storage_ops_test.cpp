#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "test_support.hpp"
#include "velmora/settings/storage_ops.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings {
namespace {

namespace fs = std::filesystem;

std::string text_of(const Result<RelocationPaths, StorageError>& r) { return r ? "ok" : r.error().display(); }

TEST(PrepareRelocation, RefusalsAndParents) {
  test_support::TempDir tmp;
  fs::create_directories(tmp / "src/sub");
  test_support::write_file(tmp / "file", "x");
  fs::create_directory_symlink(tmp / "src", tmp / "src-link");
  fs::create_directory_symlink(tmp / "src/sub", tmp / "into-src");
  fs::create_symlink(tmp / "nowhere", tmp / "dangling");

  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src", tmp / "src/inner")),
            "relocation source and destination must not overlap");
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src/sub", tmp / "src")),
            "relocation source and destination must not overlap");
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src", tmp / "into-src/new")),
            "relocation source and destination must not overlap");
  EXPECT_FALSE(fs::exists(tmp / "src/sub/new"));
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src", tmp / "dangling")),
            "operation root must not be a symbolic link");
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src-link", tmp / "d")), "operation root must not be a symbolic link");
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "file", tmp / "d")), "operation root must be a directory");
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "missing", tmp / "d")), "relocation source does not exist");
  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src", "relative")), "relocation destination must be absolute");

  auto ok = storage_prepare_relocation(tmp / "src/.", tmp / "a/b/../c/dest");
  ASSERT_TRUE(ok) << text_of(ok);
  EXPECT_EQ(ok->source, tmp / "src");
  EXPECT_EQ(ok->destination, tmp / "a/c/dest");
  EXPECT_TRUE(fs::is_directory(tmp / "a/c"));

  EXPECT_EQ(text_of(storage_prepare_relocation(tmp / "src", tmp / "file")), "relocation destination already exists");
}

TEST(StoragePrimitives, TempDirNamesCountUp) {
  test_support::TempDir tmp;
  auto a = storage_create_relocation_temp_dir(tmp.path());
  auto b = storage_create_relocation_temp_dir(tmp.path());
  ASSERT_TRUE(a && b);
  const std::string prefix = ".velmora-storage-relocation-" + std::to_string(::getpid()) + "-";
  const std::string an = a->filename().string(), bn = b->filename().string();
  ASSERT_EQ(an.rfind(prefix, 0), 0u);
  ASSERT_EQ(an.substr(an.size() - 4), ".tmp");
  auto counter = [&](const std::string& n) { return std::stoull(n.substr(prefix.size(), n.size() - prefix.size() - 4)); };
  EXPECT_EQ(counter(bn), counter(an) + 1);
  EXPECT_TRUE(fs::is_directory(*a));
}

TEST(StoragePrimitives, RemoveTreeNeverFollowsLinks) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / "outside/keep.txt", "keep");
  fs::create_directories(tmp / "tree/a/b");
  test_support::write_file(tmp / "tree/a/b/f", "1");
  fs::create_directory_symlink(tmp / "outside", tmp / "tree/a/link");
  fs::create_directory_symlink(tmp / "outside", tmp / "dir-link");
  test_support::write_file(tmp / "plain", "p");

  EXPECT_TRUE(storage_remove_tree(tmp / "missing"));
  EXPECT_TRUE(storage_remove_tree(tmp / "plain"));
  EXPECT_TRUE(storage_remove_tree(tmp / "dir-link"));
  EXPECT_TRUE(storage_remove_tree(tmp / "tree"));
  EXPECT_EQ(test_support::list_names(tmp.path()), "outside");
  EXPECT_EQ(test_support::read_all(tmp / "outside/keep.txt"), "keep");
}

TEST(StoragePrimitives, NoReplaceRenameKeepsAnExistingEmptyFolder) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / "from/f", "x");
  fs::create_directory(tmp / "to");
  auto ec = core::system_file_ops().rename_noreplace(tmp / "from", tmp / "to");
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_TRUE(fs::exists(tmp / "from/f"));
  EXPECT_TRUE(fs::is_empty(tmp / "to"));
}

TEST(StoragePrimitives, RollbackAndLinkCopy) {
  test_support::TempDir tmp;
  fs::create_directories(tmp / "new");
  fs::create_directories(tmp / "old");
  auto blocked = storage_rollback_rename(tmp / "new", tmp / "old");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().display(), "relocation destination already exists");
  EXPECT_TRUE(fs::exists(tmp / "new"));
  fs::remove(tmp / "old");
  EXPECT_TRUE(storage_rollback_rename(tmp / "new", tmp / "old"));
  EXPECT_EQ(test_support::list_names(tmp.path()), "old");

  fs::create_symlink("../relative/target", tmp / "old/l");
  ASSERT_TRUE(storage_copy_symlink(tmp / "old/l", tmp / "copy"));
  EXPECT_EQ(fs::read_symlink(tmp / "copy"), "../relative/target");
}

TEST(CacheWalks, MeasureCountsFilesAndLinksButNotFolders) {
  test_support::TempDir tmp;
  core::CancelToken cancel;
  auto missing = measure_cache_tree(tmp / "cache", cancel);
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, StorageUsage{});

  test_support::write_file(tmp / "cache/a", "12345");
  test_support::write_file(tmp / "cache/d1/d2/b", "123");
  fs::create_directories(tmp / "cache/empty");
  test_support::write_file(tmp / "big/x", std::string(1000, 'x'));
  fs::create_directory_symlink(tmp / "big", tmp / "cache/link");
  const auto link_len = fs::read_symlink(tmp / "cache/link").string().size();
  auto usage = measure_cache_tree(tmp / "cache", cancel);
  ASSERT_TRUE(usage) << usage.error().display();
  EXPECT_EQ(usage->entries, 3u);
  EXPECT_EQ(usage->bytes, 8u + link_len);

  auto through_link = measure_cache_tree(tmp / "cache/link", cancel);
  ASSERT_FALSE(through_link);
  EXPECT_EQ(through_link.error().display(), "operation root must not be a symbolic link");
  auto file = measure_cache_tree(tmp / "cache/a", cancel);
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error().display(), "operation root must be a directory");
  cancel.cancel();
  auto cancelled = measure_cache_tree(tmp / "cache", cancel);
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().display(), "storage operation cancelled");
}

TEST(CacheWalks, ClearKeepsTheRootAndLinkTargets) {
  test_support::TempDir tmp;
  core::CancelToken cancel;
  fs::create_directories(tmp / "cache");
  auto empty = clear_cache_tree_contents(tmp / "cache", cancel);
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, StorageUsage{});

  test_support::write_file(tmp / "cache/a", "12345");
  test_support::write_file(tmp / "cache/d1/d2/b", "123");
  test_support::write_file(tmp / "keep/x", "keep");
  fs::create_directory_symlink(tmp / "keep", tmp / "cache/d1/link");
  auto removed = clear_cache_tree_contents(tmp / "cache", cancel);
  ASSERT_TRUE(removed) << removed.error().display();
  EXPECT_EQ(removed->entries, 3u);
  EXPECT_TRUE(fs::is_directory(tmp / "cache"));
  EXPECT_TRUE(fs::is_empty(tmp / "cache"));
  EXPECT_EQ(test_support::read_all(tmp / "keep/x"), "keep");
}

TEST(CacheWalks, WideTreesNeedFewDescriptors) {
  test_support::TempDir tmp;
  for (int i = 0; i < 300; ++i) test_support::write_file(tmp / ("cache/s" + std::to_string(i) + "/a/f"), "x");
  rlimit old{};
  ::getrlimit(RLIMIT_NOFILE, &old);
  rlimit lower = old;
  lower.rlim_cur = 64;
  ::setrlimit(RLIMIT_NOFILE, &lower);
  core::CancelToken cancel;
  auto measured = measure_cache_tree(tmp / "cache", cancel);
  auto cleared = clear_cache_tree_contents(tmp / "cache", cancel);
  ::setrlimit(RLIMIT_NOFILE, &old);
  ASSERT_TRUE(measured) << measured.error().display();
  EXPECT_EQ(measured->entries, 300u);
  ASSERT_TRUE(cleared) << cleared.error().display();
  EXPECT_EQ(cleared->entries, 300u);
  EXPECT_TRUE(fs::is_empty(tmp / "cache"));
}

// Sets the cancel flag when the walk removes its first file.
class CancelOnRemove : public core::FileOps {
 public:
  explicit CancelOnRemove(core::CancelToken& flag) : flag_(flag) {}
  std::error_code remove_at(int dir, const char* name, bool directory) override {
    flag_.cancel();
    return core::FileOps::remove_at(dir, name, directory);
  }

 private:
  core::CancelToken& flag_;
};

TEST(CacheWalks, ClearStopsAtTheNextItemWhenCancelled) {
  test_support::TempDir tmp;
  for (int i = 0; i < 5; ++i) test_support::write_file(tmp / ("cache/f" + std::to_string(i)), "x");
  core::CancelToken cancel;
  CancelOnRemove ops(cancel);
  auto r = clear_cache_tree_contents(tmp / "cache", cancel, ops);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "storage operation cancelled");
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "cache"), fs::directory_iterator()), 4);
}

TEST(CacheWalks, MountPointsAreNotEntered) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / "cache/a", "123");
  testing::TmpfsMount mount(tmp / "cache/mnt");
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  test_support::write_file(tmp / "cache/mnt/inside", "elsewhere");
  core::CancelToken cancel;
  auto usage = measure_cache_tree(tmp / "cache", cancel);
  ASSERT_TRUE(usage);
  EXPECT_EQ(usage->entries, 1u);
  auto cleared = clear_cache_tree_contents(tmp / "cache", cancel);
  ASSERT_TRUE(cleared) << cleared.error().display();
  EXPECT_EQ(cleared->entries, 1u);
  EXPECT_EQ(test_support::read_all(tmp / "cache/mnt/inside"), "elsewhere");
}

}  // namespace
}  // namespace velmora::settings
