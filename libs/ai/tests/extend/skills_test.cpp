#include "velmora/ai/extend/skills.hpp"

#include <gtest/gtest.h>

namespace velmora::ai {
namespace {

using core::Json;

TEST(SkillParse, AcceptedFormsAndValues) {
  struct Case {
    const char* text;
    const char* name;
    const char* description;
    const char* body;
  };
  const Case cases[] = {
      {"---\nname: N\ndescription: D\n---\nbody", "N", "D", "body"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF---\nname: N\ndescription: D\n---\nbody", "N", "D", "body"},
      {"---\r\nname: N\r\ndescription: D\r\n---\r\n\r\nline 1\r\nline 2\r\n", "N", "D", "line 1\r\nline 2"},
      {"---\nname: \"Quoted  \"\ndescription: ' single '\n---\nb", "Quoted  ", " single ", "b"},
      {"---\nname: \"'both'\"\ndescription: '\"kept\"'\n---\nb", "both", "\"kept\"", "b"},
      {"---\n# name: Comment\nname: N\nName: ignored\ndescription: a: b: c\nno colon here\n---\nb", "N", "a: b: c", "b"},
      {"---\nname: First\nname: Last\ndescription: D\n---\nb", "Last", "D", "b"},
      {"---\nname: N\ndescription: D\n----\nb", "N", "D", "-\nb"},
      {"---name: N\ndescription: D\n---rest", "N", "D", "rest"},
  };
  for (const Case& c : cases) {
    auto s = parse_skill("id", c.text);
    ASSERT_TRUE(s) << c.text << " -> " << s.error().message;
    EXPECT_EQ(s->id, "id");
    EXPECT_EQ(s->name, c.name) << c.text;
    EXPECT_EQ(s->description, c.description) << c.text;
    EXPECT_EQ(s->body, c.body) << c.text;
  }
}

TEST(SkillParse, RefusalsReportTheFirstFault) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"\n---\nname: N\ndescription: D\n---\nb", "missing frontmatter (expected leading ---)"},
      {" ---", "missing frontmatter (expected leading ---)"},
      {"--", "missing frontmatter (expected leading ---)"},
      {"---\nname: N\ndescription: D\nb", "unterminated frontmatter (missing closing ---)"},
      {"---\n---\n", "frontmatter is missing 'name'"},
      {"---\nName: N\ndescription: D\n---\nb", "frontmatter is missing 'name'"},
      {"---\nname: \"\"\ndescription: D\n---\nb", "frontmatter is missing 'name'"},
      {"---\nname: N\n---\nb", "frontmatter is missing 'description'"},
      {"---\nname: N\ndescription: D\n---\n \r\n\t", "skill body is empty"},
  };
  for (const Case& c : cases) {
    auto s = parse_skill("id", c.text);
    ASSERT_FALSE(s) << c.text;
    EXPECT_EQ(s.error().display(), c.message) << c.text;
  }
  EXPECT_EQ(SkillParseError{"skill body is empty"}.debug(), R"(SkillParseError("skill body is empty"))");
}

TEST(Skills, BuiltinsParseAndMergeUnderUserSkillsSortedByBytes) {
  const auto builtins = builtin_skills();
  ASSERT_EQ(builtins.size(), 3u);
  EXPECT_EQ(builtins[0].id, "social-media-cut");
  EXPECT_EQ(builtins[0].name, "Social media cut");
  EXPECT_EQ(builtins[1].description,
            "Clean up a recorded conversation: denoise voices, level volumes, duck music, and add gentle fades.");
  EXPECT_EQ(builtins[2].body.substr(0, 21), "# Highlights reel\r\n\r\n");
  EXPECT_EQ(builtins[2].body.substr(builtins[2].body.size() - 23), "\r\n   the segments kept.");
  EXPECT_NE(builtins[1].body.find("its\r\ncontent.\r\n\r\n1. Call `describe_project`. Identify voice clips"),
            std::string::npos);

  auto ids = [](const std::vector<Skill>& v) {
    std::vector<std::string> out;
    for (const Skill& s : v) out.push_back(s.id);
    return out;
  };
  EXPECT_EQ(ids(merge_builtin_skills({})),
            (std::vector<std::string>{"highlights-reel", "podcast-cleanup", "social-media-cut"}));
  const Skill mine{"podcast-cleanup", "Mine", "My way", "steps"};
  const auto merged = merge_builtin_skills({Skill{"b", "B", "d", "x"}, mine,
                                            Skill{"Podcast-cleanup", "P", "d", "x"}, Skill{"a-x", "A", "d", "x"}});
  EXPECT_EQ(ids(merged), (std::vector<std::string>{"Podcast-cleanup", "a-x", "b", "highlights-reel",
                                                   "podcast-cleanup", "social-media-cut"}));
  EXPECT_EQ(merged[4], mine);
}

TEST(Skills, ReadSkillToolAndAnswers) {
  const ToolSpec spec = read_skill_tool_spec();
  EXPECT_EQ(spec.name, "read_skill");
  EXPECT_EQ(core::json_write_compact(spec.parameters),
            R"({"properties":{"id":{"description":"The skill id, exactly as listed in the system prompt.","type":"string"}},"required":["id"],"type":"object"})");
  const std::vector<Skill> skills{Skill{"a", "Alpha", "d", "do A"}, Skill{"b", "Beta", "d", "do B"}};
  struct Case {
    Json args;
    const char* answer;
  };
  const Case cases[] = {
      {Json{{"id", "b"}}, "# Beta (b)\n\ndo B"},
      {Json{{"id", " b"}}, "rejected: unknown skill ' b'; available skills: a, b"},
      {Json{{"id", 5}}, "rejected: unknown skill ''; available skills: a, b"},
      {Json::array({"a"}), "rejected: unknown skill ''; available skills: a, b"},
      {Json::object(), "rejected: unknown skill ''; available skills: a, b"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_skill_answer(skills, c.args), c.answer);
}

}  // namespace
}  // namespace velmora::ai
