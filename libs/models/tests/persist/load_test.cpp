#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "persist/fixtures.hpp"
#include "velmora/core/json.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/persist/schema.hpp"

namespace velmora::models {
namespace {

using core::Json;

const char* kMinimal = R"({"id": 1, "name": "p", "metadata": {}, "media": [],
  "timeline": {"frame_rate": [30, 1], "tracks": [], "order": [], "clip_index": []}})";

// The minimal project with `edit` applied to its parsed tree.
template <class F>
std::string doc(F edit) {
  Json j = Json::parse(kMinimal);
  edit(j);
  return core::json_write_compact(j);
}

std::string load_result(const std::string& text) {
  auto p = project_load_from_text(text);
  if (!p) return p.error().display();
  return "ok v" + std::to_string(p->schema.version) + " " + p->schema.kind;
}

std::string unsupported(std::uint32_t version, const char* kind) {
  return "unsupported project schema (found ProjectSchema { version: " + std::to_string(version) + ", kind: \"" + kind +
         "\", extensions: [] }, expected ProjectSchema { version: 2, kind: \"velmora.project\", extensions: [] })";
}

TEST(ProjectLoad, SchemaStampsEnvelopesAndMigration) {
  const std::string repr = "invalid project file: invalid schema: data did not match any variant of untagged enum Repr";
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {doc([](Json& j) { j["schema"] = 2; }), "ok v2 velmora.project"},
      // The empty kind passes the check as the project kind; the project keeps the stamp it read.
      {doc([](Json& j) { j["schema"] = {{"version", 2}, {"kind", ""}}; }), "ok v2 "},
      {doc([](Json& j) { j["schema"] = {{"version", 2}}; }), repr},
      {doc([](Json& j) { j["schema"] = 2.0; }), repr},
      {doc([](Json& j) { j["schema"] = "2"; }), repr},
      {doc([](Json& j) { j["schema"] = -1; }), repr},
      {doc([](Json& j) { j["schema"] = nullptr; }), repr},
      {doc([](Json& j) { j["schema"] = 4294967296ull; }), repr},
      {doc([](Json& j) { j["schema"] = 3; }), unsupported(3, "velmora.project")},
      {doc([](Json& j) { j["schema"] = 0; }), unsupported(0, "velmora.project")},
      {doc([](Json& j) { j["schema"] = {{"version", 2}, {"kind", "velmora.template"}}; }),
       unsupported(2, "velmora.template")},
      {doc([](Json& j) { j["schema_version"] = 1; }), "ok v1 velmora.project"},
      {doc([](Json& j) {
         j["schema"] = 2;
         j["schema_version"] = 2;
       }),
       "invalid project file: duplicate field `schema`"},
      {doc([](Json&) {}), "invalid project file: missing schema"},
      {"[]", "invalid project file: missing schema"},
      {"5", "invalid project file: missing schema"},
      {"null", "invalid project file: missing schema"},
      {doc([](Json& j) { j = Json{{"version", 1}, {"project", j}}; }), "ok v1 velmora.project"},
      {doc([](Json& j) { j = Json{{"version", "1"}, {"project", j}}; }), "invalid project file: missing schema"},
      {doc([](Json& j) { j = Json{{"version", 1}, {"project", 5}}; }), "invalid project file: missing schema"},
      {doc([](Json& j) {
         j["schema"] = {{"version", 0}, {"kind", "velmora.project"}};
         j = Json{{"version", 2}, {"project", j}};
       }),
       "ok v2 velmora.project"},
      {doc([](Json& j) {
         j["schema"] = 1;
         j = Json{{"version", 2}, {"project", j}};
       }),
       "ok v1 velmora.project"},
      {doc([](Json& j) {
         j["schema_version"] = 1;
         j = Json{{"version", 2}, {"project", j}};
       }),
       "ok v1 velmora.project"},
      {doc([](Json& j) {
         j["schema"] = 2;
         j = Json{{"version", 1}, {"project", j}, {"schema", 2}};
       }),
       "invalid project file: missing field `id`"},
      {doc([](Json& j) {
         j["schema"] = 2;
         j.erase("timeline");
       }),
       "invalid project file: missing field `timeline`"},
  };
  for (const Case& c : cases) EXPECT_EQ(load_result(c.text), c.expected) << c.text;
}

TEST(ProjectLoad, TextRules) {
  const std::string good = doc([](Json& j) { j["schema"] = 2; });
  EXPECT_EQ(load_result(good + " \n\t\r\n"), "ok v2 velmora.project");
  EXPECT_EQ(load_result("\xEF\xBB\xBF" + good), "invalid project file: expected value at line 1 column 1");
  EXPECT_EQ(load_result(good + "x").rfind("invalid project file: trailing characters at line 1 column ", 0), 0u);
  EXPECT_EQ(load_result(good + "\xff"), "invalid project file: stream did not contain valid UTF-8");
  std::string deep = doc([](Json& j) {
    j["schema"] = 2;
    j["deep"] = nullptr;
  });
  const std::string nest127 = std::string(126, '[') + std::string(126, ']');
  const std::string nest128 = std::string(127, '[') + std::string(127, ']');
  auto with = [&](const std::string& nest) {
    std::string t = deep;
    t.replace(t.find("null"), 4, nest);
    return t;
  };
  EXPECT_EQ(load_result(with(nest127)), "ok v2 velmora.project");
  EXPECT_EQ(load_result(with(nest128)).rfind("invalid project file: recursion limit exceeded at line 1 column ", 0), 0u);
  // A repeated key keeps its last value; a repeated table key keeps its last pair.
  const std::string repeated = R"({"schema": 2, "id": 1, "name": "first", "name": "second", "metadata": {}, "media": [
      [4, {"id": 4, "path": "a", "width": 1, "height": 1, "frame_rate": [30, 1], "duration": [9, [30, 1]], "has_audio": false}],
      [4, {"id": 4, "path": "b", "width": 1, "height": 1, "frame_rate": [30, 1], "duration": [9, [30, 1]], "has_audio": false}]],
      "timeline": {"frame_rate": [30, 1], "tracks": [], "order": [], "clip_index": []}})";
  auto p = project_load_from_text(repeated);
  ASSERT_TRUE(p) << p.error().display();
  EXPECT_EQ(p->name, "second");
  ASSERT_EQ(p->media.size(), 1u);
  EXPECT_EQ(p->media.at(MediaId{4}).path, "b");
}

TEST(ProjectLoad, FilesThatCannotBeReadWhole) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-load-XXXXXX").string();
  const std::filesystem::path dir = ::mkdtemp(tmpl.data());
  ASSERT_EQ(::mkfifo((dir / "pipe.velmora").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {dir / "missing.velmora", "invalid project file: No such file or directory (os error 2)"},
      {dir, "invalid project file: Is a directory (os error 21)"},
      {dir / "pipe.velmora", "invalid project file: not a regular file"},  // refused without blocking
  };
  for (const Case& c : cases) {
    auto p = project_load_from_file(c.path);
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().display(), c.expected);
  }
  std::filesystem::remove_all(dir);
}

TEST(ProjectLoad, IdsReadRaiseTheCountersEvenWhenTheLoadFails) {
  const std::string text = R"({"schema": 2, "id": 900001, "name": "p", "metadata": {}, "media": [],
    "timeline": {"frame_rate": [30, 1], "tracks": [[900002, {"id": 900002, "kind": "Video", "name": "V",
      "enabled": true, "muted": false, "clips": [[900041, {"id": 900041, "content": {"Media": {"media": 900003,
      "source": [[0, [30, 1]], [1, [30, 1]]]}}, "timeline": [[0, [30, 1]], [1, [30, 1]]], "link": 900004,
      "volume": "loud"}]]}]], "order": [], "clip_index": []}})";
  EXPECT_EQ(load_result(text), "invalid project file: data did not match any variant of untagged enum Param");
  EXPECT_GE(id_allocate<ProjectId>()->value, 900002u);
  EXPECT_GE(id_allocate<TrackId>()->value, 900003u);
  EXPECT_GE(id_allocate<ClipId>()->value, 900042u);
  EXPECT_GE(id_allocate<MediaId>()->value, 900004u);
  EXPECT_GE(id_allocate<LinkId>()->value, 900005u);
}

TEST(ProjectLoad, LoadingNormalisesTheTrackOrder) {
  Project p = testing::rich_project();
  p.timeline.order = {TrackId{3}, TrackId{12}, TrackId{1}, TrackId{2}, TrackId{4}, TrackId{5}, TrackId{6}, TrackId{7}};
  for (auto& [id, t] : p.timeline.tracks) t.main = false;
  auto text = serialize_project(p);
  ASSERT_TRUE(text);
  auto loaded = project_load_from_text(*text);
  ASSERT_TRUE(loaded) << loaded.error().display();
  const std::vector<TrackId> expected{TrackId{2}, TrackId{12}, TrackId{1}, TrackId{4},
                                      TrackId{5}, TrackId{6},  TrackId{7}, TrackId{3}};
  EXPECT_EQ(loaded->timeline.order, expected);
  EXPECT_TRUE(loaded->timeline.tracks.at(TrackId{12}).main);
}

// Files the decoders accept but later code cannot work with are refused when loaded.
TEST(ProjectLoad, RefusesProjectsThatWouldBreakLaterEdits) {
  struct Case {
    const char* name;
    void (*spoil)(Project&);
    std::string message;
  };
  auto clip = [](Project& p, std::uint64_t track, std::uint64_t id) -> Clip& {
    return p.timeline.tracks.at(TrackId{track}).clips.at(ClipId{id});
  };
  static decltype(clip) at = clip;
  const std::vector<Case> cases = {
      {"timeline rate", [](Project& p) { p.timeline.frame_rate = core::Rational{30, 0}; },
       "timeline frame rate is not positive: Rational { num: 30, den: 0 }"},
      {"media rate", [](Project& p) { p.media.at(MediaId{3}).frame_rate = core::Rational{30, -1}; },
       "media MediaId#3 has a rate with a zero or negative denominator: Rational { num: 30, den: -1 }"},
      {"marker rate", [](Project& p) { p.timeline.markers[0].tick.rate = core::Rational{1, 0}; },
       "marker MarkerId#4 has a rate with a zero or negative denominator: Rational { num: 1, den: 0 }"},
      {"source rate", [](Project& p) { at(p, 2, 23).content.media()->source.duration.rate = core::Rational{30, 0}; },
       "clip ClipId#23 has a rate with a zero or negative denominator: Rational { num: 30, den: 0 }"},
      {"speed", [](Project& p) { at(p, 2, 23).speed = core::Rational{0, 1}; },
       "clip ClipId#23 has a speed that is not positive: Rational { num: 0, den: 1 }"},
      {"clip rate", [](Project& p) { at(p, 2, 23).timeline.start.rate = core::Rational{25, 1}; },
       "clip ClipId#23 is not at the timeline frame rate"},
      {"duration", [](Project& p) { at(p, 2, 23).timeline.duration.value = 0; },
       "clip ClipId#23 has a duration that is not positive"},
      {"overflow", [](Project& p) { at(p, 2, 23).timeline.start.value = INT64_MAX - 5; },
       "clip ClipId#23 has a time range that overflows"},
      {"source overflow", [](Project& p) { at(p, 2, 23).content.media()->source.start.value = INT64_MAX; },
       "clip ClipId#23 has a time range that overflows"},
      {"non-finite", [](Project& p) { at(p, 1, 21).crop.w = 1e38f * 10.0f; },
       "clip ClipId#21 has a number that is not finite in `crop`"},
      {"overlap", [](Project& p) { at(p, 1, 22).timeline.start.value = 59; },
       "clips ClipId#21 and ClipId#22 overlap on TrackId#1"},
      {"order", [](Project& p) { p.timeline.order.push_back(TrackId{99}); },
       "track order names a missing track: TrackId#99"},
      {"index track", [](Project& p) { p.timeline.clip_index[ClipId{23}] = TrackId{99}; },
       "clip index names a missing track: TrackId#99"},
      {"index clip", [](Project& p) { p.timeline.clip_index[ClipId{77}] = TrackId{2}; },
       "clip index places ClipId#77 on TrackId#2, which does not hold it"},
      {"unindexed", [](Project& p) { p.timeline.clip_index.erase(ClipId{23}); },
       "clip index does not place ClipId#23 on TrackId#2"},
      {"media", [](Project& p) { p.media.erase(MediaId{3}); }, "clip ClipId#23 names missing media: MediaId#3"},
      {"transition", [](Project& p) { p.timeline.tracks.at(TrackId{1}).transitions[0].right = ClipId{23}; },
       "transition on TrackId#1 names a missing clip: ClipId#23"},
  };
  for (const Case& c : cases) {
    Project p = testing::rich_project();
    c.spoil(p);
    // The writer refuses infinity, so that case is spelled into the text as a number that only
    // a 32-bit float cannot hold.
    auto text = serialize_project(p);
    std::string document;
    if (text) {
      document = *text;
    } else {
      auto clean = serialize_project(testing::rich_project());
      ASSERT_TRUE(clean);
      document = *clean;
      const std::string from = "\"w\": 0.5";
      ASSERT_NE(document.find(from), std::string::npos);
      document.replace(document.find(from), from.size(), "\"w\": 1e300");
    }
    EXPECT_EQ(load_result(document), "invalid project file: " + c.message) << c.name;
  }
}

}  // namespace
}  // namespace velmora::models
