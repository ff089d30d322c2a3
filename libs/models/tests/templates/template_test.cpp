#include "velmora/models/templates/template.hpp"
#include "velmora/test_support/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "persist/fixtures.hpp"

namespace velmora::models {
namespace {

namespace fs = std::filesystem;
using testing::fps30;
using testing::ticks;

MediaSource media(std::uint64_t id, core::Rational rate, std::int64_t frames, bool image = false, std::uint32_t width = 1920) {
  return MediaSource{MediaId{id}, "m" + std::to_string(id) + ".mp4", width, width == 0 ? 0u : 1080u, rate,
                     core::RationalTime{frames, rate}, true, image};
}

// A Video track whose clips 11, 12, 13 (90 ticks each) are slots with the given orders.
Template slot_template(std::vector<std::uint32_t> orders, SlotMedia accepts = SlotMedia::Any) {
  Project p = testing::minimal_project();
  // A loaded template has raised the id counters past its own ids; do the same here so the
  // filled project's fresh id never collides with the template's, whatever ran before.
  id_observe(p.id);
  p.media[MediaId{500}] = media(500, fps30(), 10000);
  Track v = testing::track(1, TrackKind::Video, "V");
  v.main = true;
  for (std::size_t i = 0; i < orders.size(); ++i) {
    Clip c = testing::media_clip(11 + i, MediaId{500}, static_cast<std::int64_t>(i) * 90, 90);
    c.replaceable = Replaceable{orders[i], accepts, std::nullopt};
    testing::put(p.timeline, v, c);
  }
  p.timeline.tracks[v.id] = v;
  p.timeline.order = {v.id};
  return Template{template_schema_current(), TemplateId{77}, TemplateMeta{"T", std::nullopt, TemplateCategory::Trending, {}, std::nullopt, std::nullopt}, p};
}

const Clip& clip_of(const Project& p, std::uint64_t id) { return p.timeline.tracks.at(TrackId{1}).clips.at(ClipId{id}); }

TEST(Templates, SaveAndLoadRoundTrip) {
  std::string tmpl_dir = (fs::temp_directory_path() / "velmora-tmpl-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl_dir.data());
  const fs::path file = dir / "template.velmorat";
  auto made = template_new(testing::rich_project(), TemplateMeta{"Trip", std::nullopt, TemplateCategory::Travel, {}, core::RationalTime{5, fps30()}, "Desc"});
  ASSERT_TRUE(made);
  made->schema = ProjectSchema{1, "something else", {"ext"}};
  ASSERT_TRUE(template_save_to_file(*made, file));
  const std::string text = test_support::read_all(file);
  EXPECT_EQ(text.rfind("{\n  \"schema\": {\n    \"version\": 2,\n    \"kind\": \"velmora.template\"\n  },\n  \"id\": ", 0), 0u);
  // No author and no tags: left out of the metadata.
  EXPECT_NE(text.find("\"meta\": {\n    \"name\": \"Trip\",\n    \"category\": \"travel\",\n    \"cover\": {"),
            std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);

  auto loaded = template_load_from_file(file);
  ASSERT_TRUE(loaded) << loaded.error().display();
  EXPECT_EQ(loaded->schema, template_schema_current());
  EXPECT_EQ(loaded->id, made->id);
  EXPECT_EQ(loaded->meta, made->meta);
  EXPECT_EQ(loaded->project, testing::rich_project_as_read());
  fs::remove_all(dir);
}

TEST(Templates, LoadRefusals) {
  const std::string project = R"({"schema": 2, "id": 1, "name": "p", "metadata": {}, "media": [],
      "timeline": {"frame_rate": [30, 1], "tracks": [], "order": [], "clip_index": []}})";
  const std::string expected_template = "expected ProjectSchema { version: 2, kind: \"velmora.template\", extensions: [] })";
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {R"({"schema": {"version": 1, "kind": "velmora.template"}, "id": 3, "meta": {"name": "n"}, "project": )" + project + "}",
       "ok"},
      {R"({"schema": 2, "id": 3, "meta": {"name": "n"}, "project": )" + project + "}",
       "unsupported project schema (found ProjectSchema { version: 2, kind: \"velmora.project\", extensions: [] }, " +
           expected_template},
      {R"({"schema": {"version": 3, "kind": "velmora.template"}, "id": 3, "meta": {"name": "n"}, "project": )" + project + "}",
       "unsupported project schema (found ProjectSchema { version: 3, kind: \"velmora.template\", extensions: [] }, " +
           expected_template},
      {R"({"schema": {"version": 2, "kind": ""}, "id": 3, "meta": {"name": "n"}, "project": )" + project + "}",
       "unsupported project schema (found ProjectSchema { version: 2, kind: \"\", extensions: [] }, " + expected_template},
      {R"({"schema_version": {"version": 2, "kind": "velmora.template"}, "id": 3, "meta": {"name": "n"}, "project": )" +
           project + "}",
       "invalid project file: missing field `schema`"},
      {R"({"schema": {"version": 2, "kind": "velmora.template"}, "id": 3, "meta": {"name": "n", "tags": null}, "project": )" +
           project + "}",
       "invalid project file: invalid type: null, expected a sequence"},
      {R"({"schema": {"version": 2, "kind": "velmora.template"}, "id": 3, "meta": {"name": "n"}, "project": {"id": 1}})",
       "invalid project file: missing field `schema`"},
      {R"({"schema": {"version": 2, "kind": "velmora.template"}, "id": 3, "meta": {"name": "n", "category": "food"}, "project": )" +
           project + "}",
       "invalid project file: unknown variant `food`, expected one of `trending`, `travel`, `lifestyle`, `birthday`, "
       "`wedding`, `slideshow`, `vlog`, `gaming`, `business`, `education`, `other`"},
      {"[]", "invalid project file: missing schema"},
  };
  for (const Case& c : cases) {
    auto t = template_load_from_text(c.text);
    EXPECT_EQ(t ? std::string("ok") : t.error().display(), c.expected) << c.text;
  }
  auto minimal = template_load_from_text(cases[0].text);
  ASSERT_TRUE(minimal);
  EXPECT_EQ(minimal->schema.version, 1u);
  EXPECT_EQ(minimal->meta, (TemplateMeta{"n", std::nullopt, TemplateCategory::Trending, {}, std::nullopt, std::nullopt}));
}

TEST(Templates, SlotsAreFilledInSlotOrderThenById) {
  Template t = slot_template({2, 0, 1, 0});
  EXPECT_EQ(template_slot_count(t), 4u);
  const std::vector<SlotPick> picks = {{std::nullopt, media(601, fps30(), 200)},
                                       {std::nullopt, media(602, fps30(), 200)},
                                       {std::nullopt, media(603, fps30(), 200)}};
  auto filled = template_fill_slots(t, picks);
  ASSERT_TRUE(filled) << filled.error().display();
  // Order 0 holds clips 12 and 14 (ids ascending), then order 1 is clip 13; clip 11 keeps its media.
  EXPECT_EQ(clip_of(*filled, 12).content.media()->media, MediaId{601});
  EXPECT_EQ(clip_of(*filled, 14).content.media()->media, MediaId{602});
  EXPECT_EQ(clip_of(*filled, 13).content.media()->media, MediaId{603});
  EXPECT_EQ(clip_of(*filled, 11).content.media()->media, MediaId{500});
  EXPECT_EQ(filled->media.size(), 4u);
  EXPECT_NE(filled->id, t.project.id);
  EXPECT_EQ(t, slot_template({2, 0, 1, 0}));  // the template itself is untouched

  auto none = template_fill_slots(t, {});
  ASSERT_TRUE(none);
  Project expected = t.project;
  expected.id = none->id;
  EXPECT_EQ(*none, expected);
}

TEST(Templates, PickChecks) {
  struct Case {
    const char* name;
    SlotMedia accepts;
    core::Rational speed;
    bool reversed;
    SlotPick pick;
    std::string expected;  // "ok <source start> <source duration>" or the error
  };
  const std::vector<Case> cases = {
      {"30 fps", SlotMedia::Any, {1, 1}, false, {std::nullopt, media(1, {30, 1}, 90)}, "ok 0 90"},
      {"25 fps", SlotMedia::Any, {1, 1}, false, {std::nullopt, media(1, {25, 1}, 75)}, "ok 0 75"},
      {"double speed", SlotMedia::Any, {2, 1}, false, {std::nullopt, media(1, {30, 1}, 180)}, "ok 0 180"},
      {"exactly covers", SlotMedia::VideoOnly, {1, 1}, false, {core::RationalTime{10, {30, 1}}, media(1, {30, 1}, 100)},
       "ok 10 90"},
      {"one short", SlotMedia::Any, {1, 1}, false, {core::RationalTime{10, {30, 1}}, media(1, {30, 1}, 99)},
       "media supplied for template slot ClipId#11 cannot cover its locked duration"},
      {"start rescaled", SlotMedia::Any, {1, 1}, false, {core::RationalTime{10, {25, 1}}, media(1, {30, 1}, 500)},
       "ok 12 90"},
      {"half rounds away", SlotMedia::Any, {1, 1}, false, {core::RationalTime{1, {60, 1}}, media(1, {30, 1}, 500)},
       "ok 1 90"},
      {"negative start", SlotMedia::Any, {1, 1}, false, {core::RationalTime{-1, {30, 1}}, media(1, {30, 1}, 500)},
       "media supplied for template slot ClipId#11 cannot cover its locked duration"},
      {"still image", SlotMedia::ImageOnly, {1, 1}, false, {std::nullopt, media(1, {1, 1}, 1, true)}, "ok 0 3"},
      {"sound for any", SlotMedia::Any, {1, 1}, false, {std::nullopt, media(1, {30, 1}, 900, false, 0)},
       "template slot ClipId#11 accepts Any but Audio media was supplied"},
      {"image for video", SlotMedia::VideoOnly, {1, 1}, false, {std::nullopt, media(1, {1, 1}, 1, true)},
       "template slot ClipId#11 accepts VideoOnly but Image media was supplied"},
      {"reversed", SlotMedia::Any, {1, 1}, true, {std::nullopt, media(1, {30, 1}, 1)},
       "template slot ClipId#11 is speed-ramped or reversed; filling it is not supported"},
      {"zero denominator", SlotMedia::Any, {1, 1}, false, {std::nullopt, media(1, {30, 0}, 100000)},
       "media supplied for template slot ClipId#11 cannot cover its locked duration"},
  };
  for (const Case& c : cases) {
    Template t = slot_template({0}, c.accepts);
    Clip& slot = t.project.timeline.tracks.at(TrackId{1}).clips.at(ClipId{11});
    slot.speed = c.speed;
    slot.reversed = c.reversed;
    auto filled = template_fill_slots(t, {c.pick});
    std::string got;
    if (filled) {
      const core::TimeRange& source = clip_of(*filled, 11).content.media()->source;
      got = "ok " + std::to_string(source.start.value) + " " + std::to_string(source.duration.value);
    } else {
      got = filled.error().display();
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Templates, SlotCountAndRetimingRefusals) {
  Template audio_only = slot_template({0}, SlotMedia::AudioOnly);
  EXPECT_EQ(template_slot_count(audio_only), 0u);
  auto r = template_fill_slots(audio_only, {SlotPick{std::nullopt, media(1, {30, 1}, 900, false, 0)}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "1 picks supplied for a template with 0 fill slots");

  Template ramped = slot_template({0});
  ramped.project.timeline.tracks.at(TrackId{1}).clips.at(ClipId{11}).speed_curve =
      Param<float>::keyframed({Keyframe<float>{0, 1.0f, {}}});
  auto refused = template_fill_slots(ramped, {SlotPick{std::nullopt, media(1, {30, 1}, 1)}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), ModelError(ModelError::SlotRetimed{ClipId{11}}));
}

}  // namespace
}  // namespace velmora::models
