// Text layout and rasterising on a pinned font (DejaVu Sans from fonts-dejavu-core), so the
// results do not depend on the machine's font configuration.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text_fonts.hpp"
#include "velmora/compositor/text.hpp"

namespace velmora::compositor {
namespace {

constexpr const char* kPinnedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public ::testing::Test {
 protected:
  TextEngine engine = text_engine_new({{kPinnedFont}});
  static TextRasterStyle style(float size = 40.0f) {
    TextRasterStyle s;
    s.size = size;
    s.line_height = size * 1.25f;
    s.fill = {250, 200, 10, 255};
    return s;
  }
  core::RgbaImage image(std::string_view text, const TextRasterStyle& s) { return text_image_cached(engine, text, s); }
};

const ClusterImage* cluster_at(const ClusterLayout& l, std::uint64_t start) {
  for (const auto& c : l.items) {
    if (c.start == start) return &c;
  }
  return nullptr;
}

TEST(TextLineStarts, EachBreakPairCountsOnce) {
  const std::pair<const char*, std::vector<std::size_t>> cases[] = {
      {"", {0}},
      {"ab", {0}},
      {"a\nb", {0, 2}},
      {"a\r\nb", {0, 3}},
      {"a\n\rb", {0, 3}},
      {"a\rb", {0, 2}},
      {"a\n\nb", {0, 2, 3}},
      {"a\r\n\r\nb", {0, 3, 5}},
      {"a\n", {0, 2}},
  };
  for (const auto& [text, starts] : cases) EXPECT_EQ(text_line_starts(text), starts) << text;
}

TEST_F(TextTest, NothingVisibleGivesAnEmptyBitmap) {
  for (const char* text : {"", "   ", "\n\n"}) {
    const auto img = image(text, style());
    EXPECT_EQ(img.width, 0u) << '"' << text << '"';
    EXPECT_EQ(img.height, 0u);
  }
}

TEST_F(TextTest, ABitmapIsTheInkBoxOnly) {
  const auto single = image("I", style());
  ASSERT_GT(single.width, 0u);
  // Spaces around the glyph do not widen the bitmap; a fully covered pixel is the fill.
  EXPECT_EQ(image("  I  ", style()), single);
  EXPECT_LT(single.width, 10u);
  EXPECT_GT(single.height, 25u);
  bool saw_full = false;
  for (std::size_t i = 0; i < single.pixels.size(); i += 4) {
    if (single.pixels[i + 3] == 255) {
      saw_full = true;
      EXPECT_EQ(single.pixels[i], 250);
      EXPECT_EQ(single.pixels[i + 1], 200);
      EXPECT_EQ(single.pixels[i + 2], 10);
    }
  }
  EXPECT_TRUE(saw_full);
}

TEST_F(TextTest, MarginPadsAndShifts) {
  auto s = style();
  const auto plain = image("Ag", s);
  s.margin = 3;
  const auto padded = image("Ag", s);
  ASSERT_EQ(padded.width, plain.width + 6);
  ASSERT_EQ(padded.height, plain.height + 6);
  for (std::uint32_t y = 0; y < plain.height; ++y) {
    for (std::uint32_t x = 0; x < plain.width; ++x) {
      for (std::size_t c = 0; c < 4; ++c) {
        ASSERT_EQ(padded.pixels[((y + 3) * padded.width + x + 3) * 4 + c], plain.pixels[(y * plain.width + x) * 4 + c]);
      }
    }
  }
}

TEST_F(TextTest, AlignmentWithoutWrappingCentresLinesInTheWidestOne) {
  auto s = style();
  const std::string text = "a\nabcd";
  const auto left = text_cluster_layout(engine, text, s);
  const float left_a0 = cluster_at(left, 0)->x;
  const float left_a1 = cluster_at(left, 2)->x;
  EXPECT_EQ(left_a0, left_a1);
  const float abcd_width = static_cast<float>(left.width);
  s.align = TextAlign::Center;
  const auto centred = text_cluster_layout(engine, text, s);
  const float shift = cluster_at(centred, 0)->x - cluster_at(centred, 2)->x;
  const float a_advance = cluster_at(left, 3)->x - cluster_at(left, 2)->x;  // about one letter
  EXPECT_NEAR(shift, (abcd_width - a_advance) / 2.0f, a_advance / 2.0f + 1.0f);
  s.align = TextAlign::Right;
  const auto right = text_cluster_layout(engine, text, s);
  EXPECT_GT(cluster_at(right, 0)->x - cluster_at(right, 2)->x, shift + 5.0f);
  // One line is not laid out again: alignment changes nothing.
  s.align = TextAlign::Center;
  const auto one_centred = image("abcd", s);
  s.align = TextAlign::Left;
  EXPECT_EQ(one_centred, image("abcd", s));
}

TEST_F(TextTest, LineBreaksAndEmptyLines) {
  const auto s = style();
  const auto lf = image("a\nb", s);
  EXPECT_EQ(image("a\r\nb", s), lf);
  EXPECT_EQ(image("a\n\rb", s), lf);
  EXPECT_EQ(image("a\rb", s), lf);
  const auto gap = image("a\n\nb", s);
  EXPECT_EQ(gap.height, lf.height + 50u);  // one line height of 1.25 × 40
  const auto layout = text_cluster_layout(engine, "a\n\nb", s);
  ASSERT_EQ(layout.items.size(), 2u);
  EXPECT_EQ(layout.items[1].line, 2u);
  EXPECT_EQ(layout.items[1].start, 3u);
  EXPECT_EQ(layout.items[1].end, 4u);
}

TEST_F(TextTest, ClustersCarryByteRangesInTheWholeText) {
  const auto layout = text_cluster_layout(engine, "h\u00e9 x\nyz", style());
  std::vector<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, bool>> got;
  for (const auto& c : layout.items) got.emplace_back(c.start, c.end, c.line, c.image.width == 0);
  const std::vector<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, bool>> want = {
      {0, 1, 0, false}, {1, 3, 0, false}, {3, 4, 0, true}, {4, 5, 0, false}, {6, 7, 1, false}, {7, 8, 1, false}};
  EXPECT_EQ(got, want);
}

TEST_F(TextTest, WrappingBreaksBetweenWords) {
  auto s = style(20.0f);
  const std::string text = "one two three four";
  const auto single = text_cluster_layout(engine, text, s);
  s.wrap_width = static_cast<float>(single.width) / 2.0f;
  const auto wrapped = text_cluster_layout(engine, text, s);
  std::uint64_t max_line = 0;
  for (const auto& c : wrapped.items) {
    max_line = std::max(max_line, c.line);
    EXPECT_LE(c.x + static_cast<float>(c.image.width), *s.wrap_width + 1.0f);
  }
  EXPECT_GE(max_line, 1u);
  // Every word stays on one line.
  for (std::uint64_t start : {0u, 4u, 8u, 14u}) {
    const auto* first = cluster_at(wrapped, start);
    ASSERT_NE(first, nullptr);
    for (const auto& c : wrapped.items) {
      if (c.start > start && c.start < start + 3) {
        EXPECT_EQ(c.line, first->line);
      }
    }
  }
}

TEST_F(TextTest, DegenerateSizesAndTransparentFill) {
  auto s = style();
  s.size = 0.0f;
  s.line_height = std::numeric_limits<float>::quiet_NaN();
  auto one = style();
  one.size = 1.0f;
  one.line_height = 1.0f;
  EXPECT_EQ(image("Hello", s), image("Hello", one));
  auto clear = style();
  clear.fill[3] = 0;
  const auto invisible = image("Hi", clear);
  const auto visible = image("Hi", style());
  EXPECT_EQ(invisible.width, visible.width);
  EXPECT_EQ(invisible.height, visible.height);
  EXPECT_EQ(invisible.pixels, std::vector<std::uint8_t>(invisible.pixels.size(), 0));
}

TEST_F(TextTest, MemoTablesHitOnEqualKeysAndResetWhenFull) {
  auto s = style(12.0f);
  auto first = image("memo", s);
  first.pixels.clear();  // callers own their copies
  EXPECT_FALSE(image("memo", s).pixels.empty());
  EXPECT_EQ(engine.layouts_computed(), 1u);
  s.margin = 1;
  (void)image("memo", s);
  EXPECT_EQ(engine.layouts_computed(), 2u);
  (void)image("memO", s);
  EXPECT_EQ(engine.layouts_computed(), 3u);
  // 0.0 and -0.0 differ by their bits; the same NaN bits hit.
  auto zero = style();
  zero.size = 0.0f;
  (void)image("z", zero);
  zero.size = -0.0f;
  (void)image("z", zero);
  EXPECT_EQ(engine.layouts_computed(), 5u);
  zero.size = std::numeric_limits<float>::quiet_NaN();
  (void)image("z", zero);
  (void)image("z", zero);
  EXPECT_EQ(engine.layouts_computed(), 6u);
  for (int i = 0; engine.image_table_size() < kTextMemoLimit; ++i) (void)image(std::to_string(i), style(8.0f));
  (void)image("one more", style(8.0f));
  EXPECT_EQ(engine.image_table_size(), 1u);
}

TEST(TextFamilies, InstalledFamiliesAreSortedAndUnique) {
  const auto families = list_system_font_families();
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
  EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
}

TEST(TextSystemFonts, GenericAndMissingFamiliesStillRender) {
  auto engine = text_engine_new();
  TextRasterStyle s;
  s.size = 24.0f;
  s.line_height = 30.0f;
  for (const auto& family : {FontFamily::sans_serif(), FontFamily::serif(), FontFamily::monospace(),
                             FontFamily::named("No Such Family 1234")}) {
    const auto img = text_image_cached(engine, "Velmora", text_raster_style_with_family(s, family));
    EXPECT_GT(img.width, 20u) << family.name;
  }
}

}  // namespace
}  // namespace velmora::compositor

namespace velmora::compositor {
namespace {

TEST(TextLimits, AbsurdSizesDrawNothingInsteadOfHugeBitmaps) {
  auto engine = text_engine_new({{kPinnedFont}});
  TextRasterStyle s;
  s.size = 1e30f;
  s.line_height = 1e9f;
  const auto tall = text_image_cached(engine, "a\nb", s);
  EXPECT_EQ(tall.width, 0u);
  s.line_height = 50.0f;
  const auto big = text_image_cached(engine, "W", s);  // drawn at the 4096-pixel cap
  EXPECT_GT(big.width, 1000u);
  EXPECT_LE(big.width, 16384u);
}

}  // namespace
}  // namespace velmora::compositor


namespace velmora::compositor {
namespace {

TEST(GlyphCompositing, CoverageKindsAndFillAlpha) {
  using detail::GlyphImage;
  using detail::GlyphKind;
  struct Case {
    const char* name;
    GlyphImage glyph;
    Rgba8 fill;
    std::array<std::uint8_t, 4> under;
    std::array<std::uint8_t, 4> want;
  };
  const auto one = [](GlyphKind kind, std::vector<std::uint8_t> px) {
    return GlyphImage{0, 0, 1, 1, kind, std::move(px)};
  };
  const Case cases[] = {
      {"full mask", one(GlyphKind::Mask, {255}), {10, 20, 30, 255}, {0, 0, 0, 0}, {10, 20, 30, 255}},
      {"half mask", one(GlyphKind::Mask, {128}), {10, 20, 30, 255}, {0, 0, 0, 0}, {10, 20, 30, 128}},
      {"half mask over black", one(GlyphKind::Mask, {128}), {255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}},
      {"no coverage", one(GlyphKind::Mask, {0}), {255, 255, 255, 255}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"fill alpha scales", one(GlyphKind::Mask, {255}), {10, 20, 30, 128}, {0, 0, 0, 0}, {10, 20, 30, 128}},
      {"subpixel averages", one(GlyphKind::Subpixel, {30, 60, 90, 255}), {200, 0, 0, 255}, {0, 0, 0, 0}, {200, 0, 0, 60}},
      {"colour keeps its colour", one(GlyphKind::Color, {90, 80, 70, 255}), {1, 2, 3, 128}, {0, 0, 0, 0}, {90, 80, 70, 128}},
  };
  for (const auto& c : cases) {
    core::RgbaImage target = core::rgba_image_zeroed(1, 1);
    std::copy(c.under.begin(), c.under.end(), target.pixels.begin());
    detail::draw_glyph_image(target, c.glyph, 0, 0, c.fill);
    EXPECT_EQ((std::array<std::uint8_t, 4>{target.pixels[0], target.pixels[1], target.pixels[2], target.pixels[3]}),
              c.want)
        << c.name;
  }
}

}  // namespace
}  // namespace velmora::compositor
