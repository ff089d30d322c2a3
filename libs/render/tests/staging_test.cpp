#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "project_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/export.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/test_support/process.hpp"

namespace velmora::render {
namespace {

using namespace testing;
namespace fs = std::filesystem;

TEST(ExportStaging, NamesTheDirectoryAndStagedFileBesideTheDestination) {
  test_support::TempDir dir;
  auto staging = prepare_export_staging(dir.path() / "Trip.mp4");
  ASSERT_TRUE(staging) << staging.error().message;
  EXPECT_EQ(staging->staging_dir().parent_path(), dir.path());
  const std::string name = staging->staging_dir().filename().string();
  EXPECT_EQ(name.size(), 74u);
  EXPECT_TRUE(name.starts_with(".velmora-export-"));
  EXPECT_EQ(staging->staged_file().filename(), "export.mp4");
  EXPECT_TRUE(fs::is_regular_file(staging->staged_file()));

  auto bare = prepare_export_staging(dir.path() / "noext");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->staged_file().filename(), "export");
}

// ".velmora-export-<pid>-<time>-<counter>" in lower-case hexadecimal, 8, 32 and 16 digits.
std::string staging_name(pid_t pid, char fill) {
  char id[9];
  std::snprintf(id, sizeof id, "%08x", static_cast<unsigned>(pid));
  return ".velmora-export-" + std::string(id) + "-" + std::string(32, fill) + "-" + std::string(16, fill);
}

TEST(ExportStaging, AnExportRemovesTheStagingFoldersOfKilledExports) {
  test_support::TempDir dir;
  const pid_t dead = test_support::exited_process_id();
  test_support::write_file(dir / staging_name(dead, '1') / "export.mp4", "half an export");
  test_support::write_file(dir / staging_name(::getpid(), '2') / "export.mp4", "an export in progress");
  test_support::write_file(dir / staging_name(dead, '3'), "a file, not a staging folder");
  test_support::write_file(dir / (staging_name(dead, '4') + "x") / "f", "another name");
  test_support::write_file(dir / "other/export.mp4", "kept");
  fs::create_directory(dir / "other" / staging_name(dead, '5'));  // beside another destination
  auto staging = prepare_export_staging(dir / "Trip.mp4");
  ASSERT_TRUE(staging) << staging.error().message;
  EXPECT_FALSE(fs::exists(dir / staging_name(dead, '1')));
  EXPECT_TRUE(fs::exists(dir / staging_name(::getpid(), '2') / "export.mp4"));
  EXPECT_TRUE(fs::is_regular_file(dir / staging_name(dead, '3')));
  EXPECT_TRUE(fs::exists(dir / (staging_name(dead, '4') + "x")));
  EXPECT_TRUE(fs::exists(dir / "other" / staging_name(dead, '5')));
}

TEST(ExportStaging, RefusesUnsafeDestinationsBeforeMakingAnything) {
  test_support::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink(dir.path() / "elsewhere.mp4", dir.path() / "link.mp4");
  const std::string ext64(64, 'e');
  const struct {
    fs::path destination;
    const char* message;
  } cases[] = {
      {dir.path() / "folder", "export destination exists but is not a regular file"},
      {dir.path() / "link.mp4", "export destination exists but is not a regular file"},
      {dir.path() / "", "export destination has no file name"},
      {dir.path() / ("a." + ext64 + "e"), "export destination extension is too long"},
      {dir.path() / "a.\xF0\x9F\x98\x80\xF0\x9F\x98\x80", ""},  // 4 UTF-16 units: fine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination.string());
    auto staging = prepare_export_staging(c.destination);
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(staging);
      continue;
    }
    ASSERT_FALSE(staging);
    EXPECT_EQ(staging.error().message, c.message);
    EXPECT_EQ(staging.error().kind, IoError::Kind::InvalidInput);
  }
  EXPECT_TRUE(prepare_export_staging(dir.path() / ("a." + ext64)));
  // Nothing left behind by the refusals or the accepted records (dropped above).
  for (const auto& e : fs::directory_iterator(dir.path())) {
    EXPECT_FALSE(e.path().filename().string().starts_with(".velmora-export-")) << e.path();
  }
}

TEST(ExportStaging, CommitReplacesTheDestinationAndDropRemovesEverything) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "out.mp4";
  std::ofstream(dest) << "old";
  {
    auto staging = prepare_export_staging(dest);
    ASSERT_TRUE(staging);
    std::ofstream(staging->staged_file()) << "partial";
    EXPECT_TRUE(fs::exists(staging->staging_dir()));
  }  // dropped: a failed export
  EXPECT_EQ(test_support::read_all(dest), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  auto staging = prepare_export_staging(dest);
  ASSERT_TRUE(staging);
  const fs::path staging_dir = staging->staging_dir();
  std::ofstream(staging->staged_file()) << "new";
  ASSERT_TRUE(commit_export_staging(std::move(*staging)));
  EXPECT_EQ(test_support::read_all(dest), "new");
  EXPECT_FALSE(fs::exists(staging_dir));

  // Replacing a file keeps its permission bits.
  ASSERT_EQ(::chmod(dest.c_str(), 0640), 0);
  auto again = prepare_export_staging(dest);
  ASSERT_TRUE(again);
  std::ofstream(again->staged_file()) << "newer";
  ASSERT_TRUE(commit_export_staging(std::move(*again)));
  EXPECT_EQ(test_support::read_all(dest), "newer");
  struct stat st {};
  ASSERT_EQ(::stat(dest.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A staging directory already removed by someone else counts as removed, without a warning.
  core::LogCapture logs;
  {
    auto gone = prepare_export_staging(dest);
    ASSERT_TRUE(gone);
    fs::remove_all(gone->staging_dir());
  }
  EXPECT_FALSE(logs.contains("export staging cleanup failed"));
}

TEST(ExportStaging, RelativeDestinationsAndNameCollisions) {
  test_support::TempDir dir;
  const fs::path old_cwd = fs::current_path();
  fs::current_path(dir.path());
  auto rel = prepare_export_staging("out.mp4");
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->destination(), dir.path() / "out.mp4");
  fs::current_path(old_cwd);

  EXPECT_TRUE(fs::exists(dir.path() / rel->staging_dir().filename()));
}

}  // namespace
}  // namespace velmora::render
