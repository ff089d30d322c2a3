#include <gtest/gtest.h>

#include "draft_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/session/data_folder_drafts.hpp"

namespace velmora::session {
namespace {

using test_support::list_names;
using test_support::read_all;
using test_support::write_file;

class DraftMetaTest : public ::testing::Test, public DraftsFixture {};

TEST_F(DraftMetaTest, WritesCompactJsonAndReadsItBack) {
  const fs::path project = add_draft("a-1");
  ASSERT_TRUE(write_draft_meta(root, project, "Trip \"north\"\n"));
  EXPECT_EQ(read_all(root / "a-1" / "meta.json"), "{\"name\":\"Trip \\\"north\\\"\\n\"}");
  EXPECT_EQ(read_draft_name(root / "a-1"), "Trip \"north\"\n");
  // Replaced in place, with no staged file or backup left.
  ASSERT_TRUE(write_draft_meta(root, project, "Renamed"));
  EXPECT_EQ(read_draft_name(root / "a-1"), "Renamed");
  EXPECT_EQ(list_names(root / "a-1"), "meta.json,project.velmora");
}

TEST_F(DraftMetaTest, ReadingTable) {
  add_draft("a-1");
  struct Case {
    std::string bytes;
    std::string name;
    bool problem;
  };
  const std::string at_limit = "{\"name\":\"x\"" + std::string(8192 - 12, ' ') + "}";
  ASSERT_EQ(at_limit.size(), 8192u);
  const Case cases[] = {
      {R"({"name":"Trip"})", "Trip", false},
      {R"({"name":"Trip","other":1})", "Trip", false},  // other keys are ignored
      {R"(["Trip"])", "Trip", false},                     // the one-element array form
      {R"({"name":""})", "Untitled project", false},
      {R"({"name":" \t "})", "Untitled project", false},
      {at_limit, "x", false},
      {at_limit + " ", "Untitled project", true},          // 8193 bytes
      {R"({"title":"Trip"})", "Untitled project", true},   // missing name
      {R"({"name":"A","name":"B"})", "Untitled project", true},  // a repeated name
      {R"({"name":3})", "Untitled project", true},
      {"not json", "Untitled project", true},
  };
  for (const auto& c : cases) {
    write_file(root / "a-1" / "meta.json", c.bytes);
    const MetaRead read = read_draft_meta(root / "a-1");
    EXPECT_EQ(read.name, c.name) << c.bytes.substr(0, 40);
    EXPECT_EQ(!read.problem.empty(), c.problem) << c.bytes.substr(0, 40) << " " << read.problem;
  }
}

TEST_F(DraftMetaTest, NamesAreBoundedTo512BytesOnACharacterBoundary) {
  EXPECT_EQ(bound_draft_name(std::string(600, 'a')), std::string(512, 'a'));
  // 511 ASCII bytes and a two-byte character: the character would end at byte 513.
  EXPECT_EQ(bound_draft_name(std::string(511, 'a') + "é"), std::string(511, 'a'));
  EXPECT_EQ(bound_draft_name(std::string(510, 'a') + "é"), std::string(510, 'a') + "é");
  const fs::path project = add_draft("a-1");
  ASSERT_TRUE(write_draft_meta(root, project, std::string(600, 'n')));
  EXPECT_EQ(read_draft_name(root / "a-1"), std::string(512, 'n'));
}

TEST_F(DraftMetaTest, RefusesPathsOutsideTheRootBeforeTouchingTheDisk) {
  auto written = write_draft_meta(root, dir / "a-1" / "project.velmora", "x");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, DraftError::Kind::InvalidInput);
  EXPECT_FALSE(fs::exists(root));
}

TEST_F(DraftMetaTest, ADamagedOrLinkedMetaFileIsNeverOverwritten) {
  const fs::path project = add_draft("a-1");
  write_file(root / "a-1" / "meta.json", "{\"name\":");
  auto written = write_draft_meta(root, project, "New");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, DraftError::Kind::InvalidData);
  EXPECT_EQ(read_all(root / "a-1" / "meta.json"), "{\"name\":");

  fs::remove(root / "a-1" / "meta.json");
  write_file(dir / "elsewhere.json", R"({"name":"Other"})");
  fs::create_symlink(dir / "elsewhere.json", root / "a-1" / "meta.json");
  written = write_draft_meta(root, project, "New");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().kind, DraftError::Kind::PermissionDenied);
  EXPECT_EQ(read_all(dir / "elsewhere.json"), R"({"name":"Other"})");
  EXPECT_EQ(list_names(root / "a-1"), "meta.json,project.velmora");
}

// A file system whose first replacing renames fail, as one that cannot replace a file in use:
// the new metadata goes in through the backup route, or the old one is put back.
class FailingRename : public core::FileOps {
 public:
  int rename_failures = 1;
  std::error_code rename_replace(const fs::path& from, const fs::path& to) override {
    if (rename_failures > 0) {
      --rename_failures;
      return std::make_error_code(std::errc::device_or_resource_busy);
    }
    return core::FileOps::rename_replace(from, to);
  }
};

TEST_F(DraftMetaTest, AFailedRenameIsRecoveredThroughABackup) {
  const fs::path project = add_draft("a-1", "Old");
  FailingRename ops;
  ASSERT_TRUE(write_draft_meta(root, project, "New", ops));
  EXPECT_EQ(read_draft_name(root / "a-1"), "New");
  EXPECT_EQ(list_names(root / "a-1"), "meta.json,project.velmora");
}

TEST_F(DraftMetaTest, WhenPublishingFailsTheOldMetadataIsRestored) {
  const fs::path project = add_draft("a-1", "Old");
  FailingRename ops;
  ops.rename_failures = 2;  // the rename over meta.json, then the install after the backup
  auto written = write_draft_meta(root, project, "New", ops);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("the original metadata was restored"), std::string::npos) << written.error().message;
  EXPECT_EQ(read_draft_name(root / "a-1"), "Old");
  EXPECT_EQ(list_names(root / "a-1"), "meta.json,project.velmora");
}

TEST_F(DraftMetaTest, TheWorkerStoreWritesMetaOnlyForDrafts) {
  const fs::path project = add_draft("a-1");
  DataFolderDrafts drafts(root);
  drafts.update_draft_meta(project, "Saved name");
  EXPECT_EQ(read_draft_name(root / "a-1"), "Saved name");
  core::LogCapture log;
  drafts.update_draft_meta(dir / "mine.velmora", "Elsewhere");  // not a draft: nothing, no warning
  EXPECT_FALSE(log.contains(core::LogLevel::Warn, "draft meta write failed"));
  write_file(root / "a-1" / "meta.json", "[");
  drafts.update_draft_meta(project, "Again");
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "draft meta write failed"));
  EXPECT_EQ(read_all(root / "a-1" / "meta.json"), "[");
}

}  // namespace
}  // namespace velmora::session
