#include "velmora/ai/extend/agent_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::ai {
namespace {

namespace fs = std::filesystem;

class AgentFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velmora-agent-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const fs::path& rel, const std::string& content) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << content;
  }
  fs::path dir_;
};

TEST_F(AgentFolder, MissingFolderGivesNothing) {
  const AgentExtensions ext = load_agent_extensions(dir_ / "absent");
  EXPECT_TRUE(ext.rules.empty());
  EXPECT_TRUE(ext.skills.empty());
  EXPECT_TRUE(ext.commands.empty());
  EXPECT_TRUE(ext.warnings.empty());
}

TEST_F(AgentFolder, ReadsRulesSkillsAndCommandsWithTheirFiltersAndWarnings) {
  write("rules/b.md", "be brief");
  write("rules/a.b.md", "dotted");
  write("rules/.team.md", "team");
  write("rules/notes.txt", "no");
  write("rules/STYLE.MD", "no");
  write("rules/.md", "no");
  fs::create_directories(dir_ / "rules/x.md");
  write("rules/sub/deep.md", "no");
  write("rules/exact.md", std::string(65536, 'r'));
  write("rules/big.md", std::string(65537, 'r'));
  write("rules/bad.md", "bad \xff");
  write("skills/loose.md", "ignored");
  write("skills/good/SKILL.md", "---\nname: Good\ndescription: D\n---\nsteps\n");
  write("skills/broken/SKILL.md", "---\nname: Broken\n");
  write("skills/empty/other.md", "no SKILL.md here");
  fs::create_directories(dir_ / "skills/odd/SKILL.md");
  write("commands/tidy.md", "  Tidy up $ARGUMENTS  \n");
  const AgentExtensions ext = load_agent_extensions(dir_);

  std::vector<std::string> names;
  for (const NamedText& r : ext.rules) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{".team", "a.b", "b", "exact"}));
  ASSERT_EQ(ext.skills.size(), 1u);
  EXPECT_EQ(ext.skills[0].id, "good");
  ASSERT_EQ(ext.commands.size(), 1u);
  EXPECT_EQ(ext.commands[0], (NamedText{"tidy", "Tidy up $ARGUMENTS"}));

  std::vector<std::string> warnings = ext.warnings;
  std::sort(warnings.begin(), warnings.end());
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                (dir_ / "rules/bad.md").string() + " skipped: stream did not contain valid UTF-8",
                (dir_ / "rules/big.md").string() + " skipped: larger than 64 KB",
                (dir_ / "skills/odd/SKILL.md").string() + " skipped: not a regular file",
                "skill 'broken' skipped: unterminated frontmatter (missing closing ---) (" +
                    (dir_ / "skills/broken/SKILL.md").string() + ")",
            }));
}

TEST(JoinRules, JoinsTrimmedSectionsAndCutsAtTheCap) {
  EXPECT_EQ(join_rules({{"a", " one \n"}, {"blank", " \n\t"}, {"project rules", "two"}}).text,
            "[a]\none\n\n[project rules]\ntwo");
  EXPECT_EQ(join_rules({{"a", "  "}}).text, "");
  const std::string header = "[r]\n";
  const auto exact = join_rules({{"r", std::string(4096 - header.size(), 'x')}});
  EXPECT_FALSE(exact.truncated);
  EXPECT_EQ(exact.text.size(), 4096u);
  const auto over = join_rules({{"r", std::string(4096 - header.size() - 1, 'x') + "é"}});
  EXPECT_TRUE(over.truncated);
  EXPECT_EQ(over.text, header + std::string(4091, 'x') + "\n[…rules truncated at the size cap]");
}

TEST(ExpandCommand, ExpandsKnownCommandsOnly) {
  const std::vector<NamedText> commands{
      {"tidy", "Tidy up $ARGUMENTS"}, {"twice", "$ARGUMENTS and $ARGUMENTS"},
      {"plain", "Do it"}, {"lower", "use $arguments"}, {"only", "$ARGUMENTS"}, {"blank", ""}};
  struct Case {
    const char* prompt;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"/tidy", "Tidy up"},
      {"/tidy   the timeline  ", "Tidy up the timeline"},
      {"/tidy\tnow", "Tidy up now"},
      {"/twice x", "x and x"},
      {"/plain more", "Do it\n\nmore"},
      {"/plain", "Do it"},
      {"/lower a", "use $arguments\n\na"},
      {"/only", std::nullopt},
      {"/blank", std::nullopt},
      {"/", std::nullopt},
      {"/ tidy", std::nullopt},
      {" /tidy", std::nullopt},
      {"/Tidy", std::nullopt},
      {"/unknown x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(expand_prompt_command(c.prompt, commands), c.want) << c.prompt;
}

TEST(ToolNameNamespace, IsTheTextBeforeTheFirstUnderscore) {
  EXPECT_EQ(tool_name_namespace("project_list_drafts"), "project");
  EXPECT_EQ(tool_name_namespace("plain"), "plain");
  EXPECT_EQ(tool_name_namespace("_x"), "");
}

}  // namespace
}  // namespace velmora::ai
