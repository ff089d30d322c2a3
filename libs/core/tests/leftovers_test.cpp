#include "velmora/core/leftovers.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "velmora/core/atomic_file.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/test_support/process.hpp"

namespace velmora::core {
namespace {

namespace fs = std::filesystem;
using test_support::write_file;

TEST(Leftovers, TemporaryNamesCarryTheirOwner) {
  struct Case {
    std::string_view name;
    std::optional<pid_t> owner;
  };
  const Case cases[] = {
      {".x.tmp-4242-0", 4242},
      {".x.tmp-1-18446744073709551615", 1},
      {".x.tmp-4242-", std::nullopt},       // no number after the id
      {".x.tmp-4242", std::nullopt},
      {".x.tmp--1-0", std::nullopt},
      {".x.tmp-42x-0", std::nullopt},
      {".x.tmp-4242-0.bak", std::nullopt},  // something after the number
      {".x.tmp-99999999999-0", std::nullopt},  // no process id is that large
      {".y.tmp-4242-0", std::nullopt},      // another prefix
  };
  for (const Case& c : cases) EXPECT_EQ(temporary_owner(c.name, ".x.tmp-"), c.owner) << c.name;
  EXPECT_TRUE(process_is_running(::getpid()));
  EXPECT_FALSE(process_is_running(test_support::exited_process_id()));
}

TEST(Leftovers, OnlyTheTemporariesOfProcessesThatAreGoneAreRemoved) {
  test_support::TempDir dir;
  const std::string dead = std::to_string(test_support::exited_process_id());
  const std::string alive = std::to_string(::getpid());
  write_file(dir / (".x.tmp-" + dead + "-0"), "old secret");
  write_file(dir / (".x.tmp-" + alive + "-1"), "a save in progress");
  write_file(dir / (".y.tmp-" + dead + "-2"), "another file's");
  write_file(dir / "keep.txt", "keep");
  fs::create_directory(dir / (".x.tmp-" + dead + "-3"));                           // a folder
  fs::create_symlink(dir / "keep.txt", dir / (".x.tmp-" + dead + "-4"));           // a link
  remove_stale_temporaries(dir.path(), ".x.tmp-");
  EXPECT_EQ(test_support::list_names(dir.path()),
            ".x.tmp-" + alive + "-1,.x.tmp-" + dead + "-3,.x.tmp-" + dead + "-4,.y.tmp-" + dead + "-2,keep.txt");
  EXPECT_EQ(test_support::read_all(dir / "keep.txt"), "keep");

  // Folders are removed whole when asked for, links inside them but not what they point to.
  write_file(dir / ("stage-" + dead + "-1/inner/file"), "partial");
  fs::create_symlink(dir / "keep.txt", dir / ("stage-" + dead + "-1/link"));
  remove_dead_leftovers(dir.path(), LeftoverKind::Folder,
                        [](std::string_view name) { return temporary_owner(name, "stage-"); });
  EXPECT_FALSE(fs::exists(dir / ("stage-" + dead + "-1")));
  EXPECT_EQ(test_support::read_all(dir / "keep.txt"), "keep");
}

TEST(Leftovers, AReplacementFirstRemovesTheTemporariesOfDeadWriters) {
  test_support::TempDir dir;
  const std::string dead = std::to_string(test_support::exited_process_id());
  write_file(dir / (".doc.tmp-" + dead + "-7"), "left by a killed save");
  AtomicReplaceOptions options;
  options.sibling = [&](std::string_view marker) {
    return dir / (".doc." + std::string(marker) + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(next_sibling_number()));
  };
  options.stale_temp_prefix = ".doc.tmp-";
  ASSERT_TRUE(atomic_replace(system_file_ops(), dir / "doc", "new", options));
  EXPECT_EQ(test_support::list_names(dir.path()), "doc");
}

}  // namespace
}  // namespace velmora::core
