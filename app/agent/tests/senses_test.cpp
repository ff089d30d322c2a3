// The senses without a GPU: argument checks and their order, the timeline map's layout, and the
// label helpers.

#include "velmora/agent/senses.hpp"

#include <gtest/gtest.h>

#include "velmora/agent/timeline_map.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::agent {
namespace {

using core::Json;

models::Project project_with_tracks(std::size_t n, std::optional<std::size_t> main_at_order = std::nullopt) {
  models::Project p = engine::project_new("Map", 30, 1);
  for (std::size_t i = 0; i < n; ++i) {
    models::Track t;
    t.id = *models::id_allocate<models::TrackId>();
    t.kind = models::TrackKind::Video;
    t.name = "T" + std::to_string(i);
    t.main = main_at_order && *main_at_order == i;
    p.timeline.tracks[t.id] = t;
    p.timeline.order.push_back(t.id);
  }
  return p;
}

std::array<std::uint8_t, 4> pixel(const SchematicCanvas& c, std::uint32_t x, std::uint32_t y) {
  const std::size_t at = (std::size_t{y} * c.width + x) * 4;
  return {c.pixels[at], c.pixels[at + 1], c.pixels[at + 2], c.pixels[at + 3]};
}

TEST(TimelineMap, SizeRowsAndBands) {
  const models::Project empty = engine::project_new("Empty", 30, 1);
  auto narrow = render_timeline_map(empty, TimelineMapArguments{0.0, std::nullopt, std::nullopt, 100});
  ASSERT_TRUE(narrow.has_value());
  EXPECT_EQ(narrow->width, 320u);
  EXPECT_EQ(narrow->height, 110u);
  EXPECT_EQ(pixel(*narrow, 200, 5), (std::array<std::uint8_t, 4>{27, 30, 37, 255}));  // header band
  EXPECT_EQ(render_timeline_map(empty, TimelineMapArguments{0.0, std::nullopt, std::nullopt, 5000})->width, 1024u);

  auto fourteen = render_timeline_map(project_with_tracks(14), TimelineMapArguments{0.0, 10.0, std::nullopt, 768});
  EXPECT_EQ(fourteen->height, 734u);
  // 15 tracks: 13 shown and one omitted row (the last row), 20 with the main track deep down:
  // the main track replaces the thirteenth and the omitted row comes before it.
  auto fifteen = render_timeline_map(project_with_tracks(15), TimelineMapArguments{0.0, 10.0, std::nullopt, 768});
  EXPECT_EQ(fifteen->height, 734u);
  EXPECT_EQ(pixel(*fifteen, 2, 38 + 48 * 13 + 2), (std::array<std::uint8_t, 4>{55, 43, 65, 255}));
  auto twenty = render_timeline_map(project_with_tracks(20, 2), TimelineMapArguments{0.0, 10.0, std::nullopt, 768});
  EXPECT_EQ(pixel(*twenty, 2, 38 + 48 * 12 + 2), (std::array<std::uint8_t, 4>{55, 43, 65, 255}));
  EXPECT_NE(pixel(*twenty, 2, 38 + 48 * 13 + 2), (std::array<std::uint8_t, 4>{55, 43, 65, 255}));

  // A playhead at the window end sits at W - 9.
  auto head = render_timeline_map(empty, TimelineMapArguments{0.0, 1.0, 1.0, 320});
  EXPECT_EQ(pixel(*head, 311, 60), (std::array<std::uint8_t, 4>{255, 59, 79, 255}));
  EXPECT_EQ(render_timeline_map(empty, TimelineMapArguments{-1e-300, std::nullopt, std::nullopt, 768}).error(),
            "timeline-map start must be finite and non-negative");
  EXPECT_TRUE(render_timeline_map(empty, TimelineMapArguments{-0.0, std::nullopt, std::nullopt, 768}).has_value());
}

TEST(TimelineMap, Labels) {
  const std::pair<double, std::string> times[] = {{12, "12s"}, {12.5, "12.5s"}, {75, "1:15"}, {90.5, "1:30.5"}, {0.004, "0s"}};
  for (const auto& [t, want] : times) EXPECT_EQ(format_time_label(t), want) << t;
  std::string out;
  push_escaped_label_text(out, "a\nb\x01" "cdef", 5);
  EXPECT_EQ(out, "a\\nb?");
  out.clear();
  push_escaped_label_text(out, "ab\n", 3);
  EXPECT_EQ(out, "ab");  // the pair would pass the budget
}

TEST(Senses, ChecksComeBeforeAnyRendering) {
  VisionState vision;
  vision.make_renderer = []() -> core::Result<render::Renderer, render::RenderError> {
    return core::err(render::RenderError::unsupported("no renderer in this test"));
  };
  models::Project p = engine::project_new("Senses", 30, 1);
  models::MediaSource sound;
  sound.id = *models::id_allocate<models::MediaId>();
  sound.path = "/music/song.mp3";
  sound.has_audio = true;
  models::project_insert_media(p, sound);
  const std::string id = std::to_string(sound.id.value);
  const std::pair<std::string, std::pair<std::string, Json>> cases[] = {
      {"unknown media sense tool 'media_x'; expected one of: media_timeline_map, media_preview_frame, media_pool_sheet, "
       "media_asset_frame, media_asset_strip",
       {"media_x", Json::object()}},
      {"arguments for 'media_pool_sheet' must be a JSON object", {"media_pool_sheet", Json::array()}},
      {"media-pool sheet page must be a positive integer", {"media_pool_sheet", {{"page", 0}}}},
      {"media-pool sheet page 2 is out of range; choose 1-1", {"media_pool_sheet", {{"page", 2}}}},
      {"media-pool sheet max_width must be between 320 and 1024 pixels (got 100)", {"media_pool_sheet", {{"max_width", 100}}}},
      {"media_id must be a positive integer", {"media_asset_frame", {{"media_id", 0}}}},
      {"asset-strip count must be between 1 and 8 (got 9)",
       {"media_asset_strip", {{"media_id", 99999}, {"start_seconds", 0}, {"end_seconds", 1}, {"count", 9}}}},
      {"media #" + id + " is audio-only; choose a video or still image", {"media_asset_frame", {{"media_id", sound.id.value}}}},
      {"unknown project media id 99999", {"media_asset_frame", {{"media_id", 99999}}}},
      {"timeline-map start is too large for a one-second window", {"media_timeline_map", {{"start_seconds", 1e308}}}},
      {"timeline-map end must be after start", {"media_timeline_map", {{"start_seconds", 2}, {"end_seconds", 2}}}},
      {"preview frame time must be non-negative (got -1s)", {"media_preview_frame", {{"seconds", -1}}}},
      {"max_width must be between 64 and 768 pixels (got 10)", {"media_preview_frame", {{"max_width", 10}}}},
      {"invalid arguments for 'media_asset_frame': invalid type: null, expected f64",
       {"media_asset_frame", {{"media_id", 3}, {"seconds", nullptr}}}},
      {"vision renderer is unavailable: unsupported: no renderer in this test", {"media_preview_frame", Json::object()}},
  };
  for (const auto& [want, call] : cases) {
    auto r = run_media_sense(vision, p, call.first, call.second, 0.0);
    ASSERT_FALSE(r.has_value()) << want;
    EXPECT_EQ(r.error(), want);
  }
  auto sheet = run_media_sense(vision, p, "media_pool_sheet", Json::object(), 0.0);
  ASSERT_TRUE(sheet.has_value()) << sheet.error();
  EXPECT_EQ(sheet->text,
            "Media-pool contact sheet 'media pool sheet page 1 of 1': page 1 of 1, showing 0 of 0 visual item(s); 1 "
            "audio-only or nonvisual item(s) are listed but not pictured.\nPictured visual media: none.\nNot pictured:\n- #" +
                id + " song.mp3 (audio-only, 0.00s)");
  auto map = run_media_sense(vision, p, "media_timeline_map", {{"playhead_seconds", 0.5}}, 0.0);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->text,
            "Timeline schematic 'timeline map 0.00s-1.00s': 0.00s-1.00s at 768px, 0 lanes, 0 clips, playhead 0.50s.");
  ASSERT_EQ(map->images.size(), 1u);
  EXPECT_EQ(map->images[0].media_type, "image/png");
}

}  // namespace
}  // namespace velmora::agent
