#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "persist/codec.hpp"
#include "persist/fixtures.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;

std::string text_of(const Project& p) {
  auto text = project_document_text(p);
  EXPECT_TRUE(text) << (text ? "" : text.error());
  return text ? *text : std::string();
}

TEST(ProjectFormat, MinimalProjectIsTheGoldenBytes) {
  EXPECT_EQ(text_of(testing::minimal_project()), test_support::read_all(fs::path(VELMORA_TEST_DATA_DIR) / "minimal_project.velmora"));
}

TEST(ProjectFormat, RichProjectRoundTripsByteIdentically) {
  const Project rich = testing::rich_project();
  const std::string first = text_of(rich);
  auto loaded = project_load_from_text(first);
  ASSERT_TRUE(loaded) << loaded.error().display();
  EXPECT_EQ(*loaded, testing::rich_project_as_read());
  EXPECT_EQ(text_of(*loaded), first);
}

TEST(ProjectFormat, SaveThenLoadThroughTheFileLeavesNoSibling) {
  std::string tmpl = (fs::temp_directory_path() / "velmora-format-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl.data());
  const fs::path file = dir / "project.velmora";
  const Project rich = testing::rich_project();
  ASSERT_TRUE(project_save_to_file(rich, file));
  ASSERT_TRUE(project_save_to_file(rich, file));
  std::vector<fs::path> entries(fs::directory_iterator(dir), fs::directory_iterator{});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], file);
  const std::string bytes = test_support::read_all(file);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\n');
  EXPECT_NE(bytes[bytes.size() - 2], '\n');
  auto loaded = project_load_from_file(file);
  ASSERT_TRUE(loaded) << loaded.error().display();
  EXPECT_EQ(*loaded, testing::rich_project_as_read());
  fs::remove_all(dir);
}

TEST(ProjectFormat, FloatSpellings) {
  const std::vector<std::pair<float, std::string>> rows = {
      {0.1f, "0.1"},         {1.0f, "1.0"},          {100.0f, "100.0"},          {16777216.0f, "16777216.0"},
      {1e12f, "1000000000000.0"}, {1e13f, "1e+13"},   {1.5e13f, "1.5e+13"},       {1e-7f, "1e-7"},
      {1.5e-7f, "1.5e-7"},   {0.000001f, "0.000001"}, {0.0000015f, "0.0000015"},  {0.0f, "0.0"},
      {-0.0f, "-0.0"},       {-2.5f, "-2.5"},        {123456.78f, "123456.78"},  {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
  };
  for (const auto& [v, spelled] : rows) {
    core::JsonWriter w(core::JsonWriter::Style::Pretty);
    persist::Out out(w);
    out.f32(v);
    std::string text = w.text();
    persist::spell_exponent_signs(text);
    EXPECT_EQ(text, spelled);
    EXPECT_FALSE(out.error());
  }
}

TEST(ProjectFormat, KeyedCollectionsAreSortedAndDefaultsLeftOut) {
  const std::string text = text_of(testing::rich_project());
  // Media 2 before media 10; parameter "Amount" before "amount".
  EXPECT_LT(text.find("      2,\n      {\n        \"id\": 2,"), text.find("      10,\n      {\n        \"id\": 10,"));
  EXPECT_LT(text.find("\"Amount\""), text.find("\"amount\""));
  // 2/2 is a speed of one and left out; the link of an unlinked clip is written as null.
  EXPECT_EQ(text.find("\"num\": 2,\n"), std::string::npos);
  EXPECT_NE(text.find("\"link\": null"), std::string::npos);

  Project p = testing::minimal_project();
  p.schema = ProjectSchema{1, "velmora.project", {"ext"}};
  const std::string stamped = text_of(p);
  EXPECT_NE(stamped.find("\"version\": 2,\n    \"kind\": \"velmora.project\",\n    \"extensions\": [\n      \"ext\"\n    ]"),
            std::string::npos);
  EXPECT_EQ(p.schema.version, 1u);  // the project itself keeps its stamp
}

TEST(ProjectFormat, ValuesWithoutASpellingStopTheSave) {
  const fs::path dest = fs::temp_directory_path() / "velmora-unsaved-never.velmora";
  struct Case {
    const char* name;
    void (*spoil)(Project&);
    std::string message;
  };
  const std::vector<Case> cases = {
      {"path", [](Project& p) { p.media.begin()->second.path = std::string("bad\xff.mp4"); },
       "path contains invalid UTF-8 characters"},
      {"text", [](Project& p) { p.name = std::string("\xc3"); }, "text contains invalid UTF-8 characters"},
      {"float", [](Project& p) { p.timeline.tracks.begin()->second.clips.begin()->second.transform.scale =
                                       Param<float>::constant(std::numeric_limits<float>::infinity()); },
       "a number to be saved is not finite"},
  };
  for (const Case& c : cases) {
    Project p = testing::rich_project();
    c.spoil(p);
    auto r = project_save_to_file(p, dest);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().kind, IoErrorKind::Other);
    EXPECT_EQ(r.error().message, c.message);
    EXPECT_FALSE(fs::exists(dest));
  }
}

}  // namespace
}  // namespace velmora::models
