#include <gtest/gtest.h>

#include "draft_fixture.hpp"
#include "velmora/session/agent_drafts.hpp"

namespace velmora::session {
namespace {

class AgentDraftsTest : public ::testing::Test, public DraftsFixture {};

TEST_F(AgentDraftsTest, TheAssistantSeesTheSameDraftsAndChecks) {
  const fs::path project = add_draft("a-1", "Trip");
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", root / "b-1");
  AgentDrafts drafts(std::make_shared<DataFolderDrafts>(root));
  EXPECT_EQ(*drafts.resolve_for_open("a-1"), project);
  auto linked = drafts.resolve_for_open("b-1");
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error().kind, agent::DraftError::Kind::PermissionDenied);
  EXPECT_EQ(drafts.resolve_for_open("c-1").error().kind, agent::DraftError::Kind::NotFound);
  auto listed = drafts.list();
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ((*listed)[0].name, "Trip");
  EXPECT_EQ(*drafts.draft_id_of(project), "a-1");
  EXPECT_EQ(drafts.draft_id_of(dir / "x" / "project.velmora").error().kind, agent::DraftError::Kind::InvalidInput);
}

}  // namespace
}  // namespace velmora::session
