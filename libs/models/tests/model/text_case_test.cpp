#include <gtest/gtest.h>

#include "velmora/models/text_style.hpp"

namespace velmora::models {
namespace {

TEST(TextCase, Mappings) {
  struct Case {
    TextCase c;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {TextCase::Normal, "MiXeD ß", "MiXeD ß"},
      {TextCase::Upper, "straße", "STRASSE"},
      {TextCase::Lower, "ÉCOLE Ω", "école ω"},
      {TextCase::Title, "hello WORLD-wide", "Hello World-wide"},
      {TextCase::Title, "ÉCOLE  d'été", "École  D'été"},
      {TextCase::Title, "ßa\tçb\u3000ÿ", "SSa\tÇb\u3000Ÿ"},
      {TextCase::Upper, "", ""},
      {TextCase::Upper, "a\xff" "b", "A\uFFFDB"},  // invalid UTF-8 becomes U+FFFD
      {TextCase::Upper, "😀x", "😀X"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_case_apply(c.c, c.in), c.out) << c.in;
}

TEST(TextStyle, Defaults) {
  const TextStyle s;
  EXPECT_EQ(s.size, 90.0f);
  EXPECT_EQ(s.fill, (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(s.line_spacing, 1.2f);
  EXPECT_EQ(s.align_h, TextAlignH::Center);
  EXPECT_EQ(s.align_v, TextAlignV::Middle);
  EXPECT_TRUE(s.wrap);
  EXPECT_FALSE(s.stroke || s.background || s.shadow || s.effect_preset);
  EXPECT_EQ(text_case_name(TextCase::Upper), "Upper");
}

}  // namespace
}  // namespace velmora::models
