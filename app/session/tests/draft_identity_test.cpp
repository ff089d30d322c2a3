#include <gtest/gtest.h>

#include <set>
#include <string>

#include "velmora/session/draft_identity.hpp"

namespace velmora::session {
namespace {

TEST(CanonicalDraftId, Table) {
  const std::string t32(32, 'f');
  const std::string s16(16, 'a');
  struct Case {
    std::string id;
    bool canonical;
  };
  const Case cases[] = {
      {"0-0", true}, {"a-1", true}, {"18c3f0a2b41-0", true}, {t32 + "-" + s16, true},
      {"00-1", false},                // leading zero in the time part
      {"1-01", false},                // leading zero in the sequence part
      {"1-", false}, {"-1", false},   // an empty part
      {"A-1", false},                 // uppercase
      {"1-2-3", false}, {"1_2", false},
      {"1" + t32 + "-1", false},      // 33-digit time part
      {"1-1" + s16, false},           // 17-digit sequence part
      {"ab", false},                  // too short
  };
  for (const auto& c : cases) EXPECT_EQ(is_canonical_draft_id(c.id), c.canonical) << c.id;
}

TEST(DraftUniqueSuffix, IsCanonicalAndNeverRepeats) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string s = draft_unique_suffix();
    EXPECT_TRUE(is_canonical_draft_id(s)) << s;
    EXPECT_TRUE(seen.insert(s).second) << s;
  }
}

TEST(DraftIdFromProjectPath, ExactShapeOnly) {
  const fs::path root = "/data/Velmora/projects";
  struct Case {
    fs::path project;
    std::string want;  // the id, or the reason of the refusal
  };
  const Case cases[] = {
      {root / "18c3f0a2b41-0" / "project.velmora", "18c3f0a2b41-0"},
      {root / "18c3f0a2b41-0" / "Project.velmora", "filename must be exactly project.velmora"},
      {"project.velmora", "project path has no draft directory"},
      {"/project.velmora", "project path has no draft id"},
      {root / "18c3f0a2b41-00" / "project.velmora", "draft id must be canonical lowercase hexadecimal time-sequence"},
      {root / "." / "18c3f0a2b41-0" / "project.velmora", "path must be exactly root/draft-id/project.velmora"},
      {"/data/Velmora//projects/18c3f0a2b41-0/project.velmora", "path must be exactly root/draft-id/project.velmora"},
      {"/elsewhere/18c3f0a2b41-0/project.velmora", "path must be exactly root/draft-id/project.velmora"},
      {root / "\xff-0" / "project.velmora", "draft id is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    auto id = draft_id_from_project_path_under(root, c.project);
    if (id) {
      EXPECT_EQ(*id, c.want) << c.project;
    } else {
      EXPECT_EQ(id.error().kind, DraftError::Kind::InvalidInput);
      EXPECT_EQ(id.error().message, "invalid draft project path '" + display_path_for_message(c.project) + "': " + c.want);
    }
  }
}

TEST(DisplayPathForMessage, CutsAt240CharactersAndReplacesInvalidBytes) {
  EXPECT_EQ(display_path_for_message("/a/b"), "/a/b");
  const std::string exactly(240, 'x');
  EXPECT_EQ(display_path_for_message(exactly), exactly);
  EXPECT_EQ(display_path_for_message(exactly + "y"), exactly + "…");
  // Characters, not bytes: 241 two-byte characters keep 240 of them.
  std::string wide;
  for (int i = 0; i < 241; ++i) wide += "é";
  EXPECT_EQ(display_path_for_message(wide), wide.substr(0, 480) + "…");
  EXPECT_EQ(display_path_for_message("/a\xff"), "/a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmora::session
