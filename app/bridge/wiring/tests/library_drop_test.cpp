#include <gtest/gtest.h>

#include "velmora/core/log.hpp"
#include "velmora/wiring/library_drop.hpp"

namespace velmora::wiring {
namespace {

using models::GeneratorKind;

TEST(LibraryPayload, WordsStickersAndEffectsMakeTheirGenerators) {
  struct Case {
    std::string_view payload;
    std::optional<GeneratorKind> kind;
  };
  const Case cases[] = {
      {"text", GeneratorKind::Text},       {"solid", GeneratorKind::SolidColor}, {"rect", GeneratorKind::Shape},
      {"ellipse", GeneratorKind::Shape},   {"sticker:heart", GeneratorKind::Sticker},
      {"effect:", GeneratorKind::Effect},  {"effect:blur", GeneratorKind::Effect},
      {"sticker:Heart", std::nullopt},     {"sticker:", std::nullopt},          {"sticker", std::nullopt},
      {"Text", std::nullopt},              {" text", std::nullopt},             {"", std::nullopt},
      {"text-preset:p", std::nullopt},     {"lottie:x", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto g = generator_from_library_payload(c.payload);
    EXPECT_EQ(g.has_value(), c.kind.has_value()) << c.payload;
    if (g && c.kind) {
      EXPECT_EQ(g->kind(), *c.kind) << c.payload;
    }
  }
  const auto text = generator_from_library_payload("text");
  EXPECT_EQ(text->as<models::Generator::Text>()->content, "Title");
  EXPECT_EQ(text->as<models::Generator::Text>()->style, models::TextStyle{});
  EXPECT_EQ(generator_from_library_payload("solid")->as<models::Generator::SolidColor>()->rgba, (models::Rgba{30, 30, 30, 255}));
  const auto ellipse = generator_from_library_payload("ellipse");
  const auto* shape = ellipse->as<models::Generator::Shape>();
  EXPECT_EQ(shape->shape.kind(), models::ShapeKind::Ellipse);
  EXPECT_EQ(shape->width, models::Param<float>::constant(200.0F));
  EXPECT_EQ(shape->height, models::Param<float>::constant(200.0F));
  EXPECT_EQ(shape->corner_radius, models::Param<float>::constant(0.0F));
  EXPECT_FALSE(shape->stroke.has_value());
  EXPECT_EQ(generator_from_library_payload("sticker:heart")->as<models::Generator::Sticker>()->asset, "heart");
}

TEST(LibraryDrop, CataloguePayloadsAreLookedUpAndUnknownOnesLogged) {
  library::TextPresetRegistry presets;
  library::TextPreset bold;
  bold.id = "bold";
  bold.font_family = "Inter";
  bold.font_size = 64.0F;
  bold.fill = {255, 0, 0, 255};
  bold.sample_text = "Hello";
  bold.animation_in = "fade_in";
  presets.replace({{"bold", bold}});
  library::LottieRegistry lottie;
  lottie.replace({{"wave", library::LottieAsset{"/cache/lottie/wave.json", 512, 256}}});
  const LoadedCatalogues loaded{&presets, &lottie};
  const LibraryDropTarget target{"t3", 48, 2, 72};

  const auto drop = library_drop_command("text-preset:bold", target, loaded);
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->track, "t3");
  EXPECT_EQ(drop->start, 48);
  EXPECT_EQ(drop->lane, 2);
  EXPECT_EQ(drop->duration, 72);
  const auto* text = drop->generator.as<models::Generator::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->content, "Hello");
  EXPECT_EQ(text->style.font, "Inter");
  EXPECT_EQ(text->style.fill, (models::Rgba{255, 0, 0, 255}));
  ASSERT_EQ(drop->animations.size(), 1u);
  EXPECT_EQ(drop->animations[0].slot, "in");
  EXPECT_EQ(drop->animations[0].animation, "fade_in");
  EXPECT_FALSE(drop->effect.has_value());

  const auto sticker = library_drop_command("lottie:wave", target, loaded);
  ASSERT_TRUE(sticker);
  const auto* anim = sticker->generator.as<models::Generator::Lottie>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->path, "/cache/lottie/wave.json");
  EXPECT_EQ(anim->width, 512u);

  const auto effect = library_drop_command("effect:", target, loaded);
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->effect, "");  // an empty effect id is passed on

  struct Refusal {
    std::string_view payload;
    LoadedCatalogues catalogues;
    std::string_view message;
    std::string_view field;
  };
  const Refusal refusals[] = {
      {"text-preset:", loaded, "ignoring drop of unknown text preset", "preset_id"},
      {"text-preset:bold", {}, "ignoring drop of unknown text preset", "preset_id"},  // not loaded yet
      {"lottie:gone", loaded, "ignoring drop of unknown lottie asset", "lottie_id"},
      {"sticker:Heart", loaded, "ignoring drop of unknown generator key", "generator"},
      {"Solid", loaded, "ignoring drop of unknown generator key", "generator"},
  };
  for (const Refusal& r : refusals) {
    core::LogCapture log;
    EXPECT_FALSE(library_drop_command(r.payload, target, r.catalogues)) << r.payload;
    EXPECT_TRUE(log.contains(core::LogLevel::Warn, r.message)) << r.payload;
  }
}

}  // namespace
}  // namespace velmora::wiring
