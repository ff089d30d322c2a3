#include <gtest/gtest.h>

#include <string>

#include "velmora/compositor/cube_lut.hpp"

namespace velmora::compositor {
namespace {

std::string rows(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "0 0.5 1\n";
  return s;
}

std::string lines_before(int n) {
  // n - 1 filler lines so that the next line is line n.
  std::string s;
  for (int i = 1; i < n; ++i) s += (i % 2 == 0) ? "# comment\n" : "   \n";
  return s;
}

TEST(CubeLut, ParsesSizeDomainAndRowsInFileOrder) {
  const std::string text =
      "TITLE \"warm\"\r\n# a comment\r\n\r\nDOMAIN_MIN 0 0 0\r\nDOMAIN_MAX 1 2 +4\r\n"
      "0 0 0\r\n1 0 0\r\n0 1 0\r\n1 1 0\r\n0 0 1\r\n1 0 1\r\n0 1 1\r\nLUT_3D_SIZE 2\r\n1 1 1";
  auto lut = parse_cube_lut(text);
  ASSERT_TRUE(lut) << lut.error().display();
  EXPECT_EQ(lut->size, 2u);
  EXPECT_EQ(lut->domain_max, (std::array<float, 3>{1, 2, 4}));
  ASSERT_EQ(lut->data.size(), 24u);
  EXPECT_EQ(lut->data[3], 1.0f);   // entry 1: red index 1
  EXPECT_EQ(lut->data[23], 1.0f);  // last row, after the size line
}

struct ErrorCase {
  const char* name;
  std::string text;
  std::string display;
};

TEST(CubeLut, ErrorTexts) {
  const ErrorCase cases[] = {
      {"seven rows of eight", "LUT_3D_SIZE 2\n" + rows(7), "expected 8 data rows, found 7"},
      {"size 1", "LUT_3D_SIZE 1\n", "invalid LUT_3D_SIZE 1 (expected 2..=65)"},
      {"size 66", "LUT_3D_SIZE 66\n", "invalid LUT_3D_SIZE 66 (expected 2..=65)"},
      {"size not a number", "TITLE x\n\nLUT_3D_SIZE two\n", "line 3: unreadable LUT_3D_SIZE"},
      {"negative size", "LUT_3D_SIZE -2\n", "line 1: unreadable LUT_3D_SIZE"},
      {"size overflow", "LUT_3D_SIZE 4294967296\n", "line 1: unreadable LUT_3D_SIZE"},
      {"missing size token", "LUT_3D_SIZE\n", "line 1: unreadable LUT_3D_SIZE"},
      {"1D table", "LUT_1D_SIZE 4\nthis line is never read\n", "missing LUT_3D_SIZE (1D LUTs are not supported)"},
      {"no size", rows(8), "missing LUT_3D_SIZE (1D LUTs are not supported)"},
      {"two numbers", "LUT_3D_SIZE 2\n" + lines_before(11).substr(0) + "0.1 0.2\n", "line 12: expected three numbers"},
      {"inf", "LUT_3D_SIZE 2\n" + lines_before(11) + "0 inf 1\n", "line 12: expected three numbers"},
      {"nan", "LUT_3D_SIZE 2\n" + lines_before(11) + "nan 0 1\n", "line 12: expected three numbers"},
      {"four numbers", "LUT_3D_SIZE 2\n" + lines_before(11) + "0 0 0 0\n", "line 12: expected exactly three numbers"},
      {"unknown keyword", "LUT_3D_INPUT_RANGE 0 1\n", "line 1: expected three numbers"},
      {"lower-case keyword", "lut_3d_size 2\n", "line 1: expected three numbers"},
      {"domain unreadable", "DOMAIN_MIN 0 0\n", "line 1: unreadable DOMAIN_MIN"},
      {"domain infinite", "LUT_3D_SIZE 2\nDOMAIN_MAX 1 1e39 1\n", "line 2: unreadable DOMAIN_MAX"},
      {"empty domain axis", "LUT_3D_SIZE 2\nDOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 0 1\n" + rows(8),
       "line 0: domain axis 1 is empty (0 >= 0)"},
      {"inverted domain", "LUT_3D_SIZE 2\nDOMAIN_MIN 0.5 0 0\nDOMAIN_MAX 0.25 1 1\n" + rows(8),
       "line 0: domain axis 0 is empty (0.5 >= 0.25)"},
  };
  for (const auto& c : cases) {
    auto r = parse_cube_lut(c.text);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().display(), c.display) << c.name;
  }
  // The 1D line stops the parse before anything else: the real message is MissingSize.
  EXPECT_EQ(parse_cube_lut("LUT_1D_SIZE 4\n").error().kind, CubeLutError::Kind::MissingSize);
}

TEST(CubeLut, SixtyFiveIsTheLargestSize) {
  std::string text = "LUT_3D_SIZE 65\n";
  auto r = parse_cube_lut(text);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "expected 274625 data rows, found 0");
}

TEST(CubeLut, TexelsClampAndRoundHalfAway) {
  CubeLut lut;
  lut.size = 2;
  lut.data = {1.2f, -0.1f, 0.5f, 0.0f, 1.0f, 0.25f};
  EXPECT_EQ(cube_lut_to_rgba8(lut), (std::vector<std::uint8_t>{255, 0, 128, 255, 0, 255, 64, 255}));
}

}  // namespace
}  // namespace velmora::compositor
