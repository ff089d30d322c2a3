// The checksum check, titles from presets and the timeline map's text forms.

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "velmora/worker/text_helpers.hpp"

namespace velmora::worker::testing {
namespace {

TEST(TextHelpers, ChecksumMatches) {
  test_support::TempDir dir("worker-sum");
  const auto file = dir / "a.txt";
  test_support::write_file(file, "abc");
  const std::string sum = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";  // SHA-256("abc")
  EXPECT_TRUE(file_checksum_matches(file, sum));
  std::string upper = sum;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(file_checksum_matches(file, upper));
  EXPECT_FALSE(file_checksum_matches(file, sum.substr(1)));  // wrong length
  EXPECT_TRUE(file_checksum_matches(dir / "missing", ""));   // nothing to check
  EXPECT_FALSE(file_checksum_matches(dir / "missing", sum));
}

TEST(TextHelpers, TitleFromPreset) {
  const models::Generator g = text_generator_from_preset(TextPresetStyle{"", "Serif", 72.0f, {1, 2, 3, 4}});
  const auto* text = g.as<models::Generator::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->content, "Title");
  EXPECT_EQ(text->style.font, "Serif");
  EXPECT_EQ(text->style.size, 72.0f);
  EXPECT_EQ(text->style.fill, (models::Rgba{1, 2, 3, 4}));
  EXPECT_FALSE(text->style.stroke.has_value());
}

TEST(TextHelpers, SecondsLabels) {
  const std::pair<double, const char*> rows[] = {
      {5, "5s"}, {5.3, "5.3s"}, {65, "1:05"}, {65.5, "1:05.5"}, {59.999, "60s"}, {119.5, "1:59.5"}, {0, "0s"}};
  for (const auto& [x, label] : rows) EXPECT_EQ(timeline_map_seconds_label(x), label) << x;
}

TEST(TextHelpers, EscapeWithinABudget) {
  std::string out;
  EXPECT_EQ(escape_timeline_map_text(out, "a\tb", 3), "b");
  EXPECT_EQ(out, "a\\t");
  out.clear();
  EXPECT_EQ(escape_timeline_map_text(out, "a\t", 2), "\t");  // the escape is never split
  EXPECT_EQ(out, "a");
  out.clear();
  EXPECT_EQ(escape_timeline_map_text(out, "x\x01\xC2\x85é", 10), "");
  EXPECT_EQ(out, "x??é");
}

}  // namespace
}  // namespace velmora::worker::testing
