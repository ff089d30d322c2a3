#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "velmora/models/catalogue.hpp"

namespace velmora::models {
namespace {

std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

bool contains(std::span<const std::uint8_t> b, const char* tag) {
  const auto n = std::strlen(tag);
  for (std::size_t i = 0; i + n <= b.size(); ++i) {
    if (std::memcmp(b.data() + i, tag, n) == 0) return true;
  }
  return false;
}

// Every row is found by its exact id, and near misses are not.
template <class Row, class Lookup>
void check_lookups(std::span<const Row> rows, std::size_t count, Lookup lookup) {
  EXPECT_EQ(rows.size(), count);
  std::set<std::string_view> ids;
  for (const Row& r : rows) {
    EXPECT_EQ(lookup(r.id), &r) << r.id;
    EXPECT_TRUE(ids.insert(r.id).second) << "duplicate id " << r.id;
    std::string upper(r.id);
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    EXPECT_EQ(lookup(upper), nullptr);
    EXPECT_EQ(lookup(std::string(r.id) + " "), nullptr);
  }
  EXPECT_EQ(lookup(""), nullptr);
}

TEST(Catalogue, LookupsAreExact) {
  check_lookups(transition_defs(), 8, transition_def_by_id);
  check_lookups(filter_defs(), 10, filter_def_by_id);
  check_lookups(animation_defs(), 21, animation_def_by_id);
  check_lookups(text_effect_defs(), 6, text_effect_def_by_id);
  check_lookups(effect_defs(), 10, effect_def_by_id);
  check_lookups(sticker_defs(), 8, sticker_def_by_id);
}

TEST(Catalogue, RowsCarryTheirValues) {
  EXPECT_EQ(transition_def_by_id("crossfade")->name, "Cross Fade");
  EXPECT_EQ(filter_def_by_id("berry")->name, "Berry");
  const auto* tw = animation_def_by_id("typewriter");
  EXPECT_EQ(tw->slot, AnimationSlot::Combo);
  EXPECT_TRUE(tw->text_preset);
  EXPECT_EQ(animation_def_by_id("drop")->slot, AnimationSlot::Out);
  EXPECT_EQ(animation_def_by_id("text_bounce")->name, "Bounce");
  const auto* neon = text_effect_def_by_id("neon");
  EXPECT_EQ(neon->shadow, (TextShadow{{57, 255, 20, 200}, 0.35f, 0.0f}));
  EXPECT_EQ(neon->stroke, (TextStroke{{57, 255, 20, 255}, 4.0f}));
  for (const auto& t : text_effect_defs()) EXPECT_FALSE(t.background) << t.id;
  const auto* glow = effect_def_by_id("glow");
  ASSERT_EQ(glow->params.size(), 2u);
  EXPECT_EQ(glow->params[1].name, "intensity");
  EXPECT_EQ(glow->params[1].default_value, 0.8f);
  EXPECT_EQ(glow->params[1].max, 4.0f);
  EXPECT_EQ(effect_def_by_id("pixelate")->params[0].label, "Cell Size");
  EXPECT_EQ(effect_def_by_id("vignette")->params[0].default_value, 0.6f);
}

TEST(Catalogue, StickerImagesMatchTheirRows) {
  for (const auto& s : sticker_defs()) {
    const auto img = s.image;
    ASSERT_GT(img.size(), 24u) << s.id;
    if (s.id == "star_spin") {
      ASSERT_EQ(std::memcmp(img.data(), "GIF89a", 6), 0);
      EXPECT_EQ(img[6] | (img[7] << 8), 128);
      EXPECT_EQ(img[8] | (img[9] << 8), 128);
      EXPECT_TRUE(contains(img, "NETSCAPE2.0"));
    } else {
      ASSERT_EQ(std::memcmp(img.data(), "\x89PNG\r\n\x1a\n", 8), 0) << s.id;
      EXPECT_EQ(be32(img, 16), s.width) << s.id;
      EXPECT_EQ(be32(img, 20), s.height) << s.id;
      EXPECT_EQ(img[24], 8);  // bit depth
      EXPECT_EQ(img[25], 6);  // RGBA
      EXPECT_EQ(contains(img, "acTL"), s.animated) << s.id;
    }
    EXPECT_EQ(s.width, s.animated ? 128u : 256u);
  }
  const auto* beat = sticker_def_by_id("heart_beat");
  ASSERT_NE(beat, nullptr);
  // acTL: 12 frames, looping forever (0 plays).
  const auto img = beat->image;
  for (std::size_t i = 8; i + 16 < img.size(); ++i) {
    if (std::memcmp(img.data() + i, "acTL", 4) == 0) {
      EXPECT_EQ(be32(img, i + 4), 12u);
      EXPECT_EQ(be32(img, i + 8), 0u);
      break;
    }
  }
}

}  // namespace
}  // namespace velmora::models
