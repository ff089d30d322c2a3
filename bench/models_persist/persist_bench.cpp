// Loading and saving a project of 5,000 clips, each with keyframed transform and volume, on
// video, audio and text tracks (a document of about 16 MB). Reports the time per document and
// the bytes per second of saving, loading, both in turn, and parsing alone; and, as the
// reference, parsing the same document with two general-purpose JSON parsers (nlohmann's value
// tree, which the loader used to build, and simdjson's DOM).

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "velmora/core/json_document.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/timeline.hpp"

namespace {

using namespace velmora;
using namespace velmora::models;

core::TimeRange ticks(std::int64_t start, std::int64_t duration) {
  const core::Rational rate{30, 1};
  return core::TimeRange{core::RationalTime{start, rate}, core::RationalTime{duration, rate}};
}

Project large_project(int clips) {
  Project p;
  p.schema = ProjectSchema{2, "velmora.project", {}};
  p.id = ProjectId{1};
  p.name = "Benchmark";
  p.timeline = timeline_new(30, 1);
  p.media[MediaId{1}] = MediaSource{MediaId{1}, "media/source.mp4", 1920, 1080, core::Rational{30, 1},
                                    core::RationalTime{1000000, core::Rational{30, 1}}, true, false};
  const TrackKind kinds[] = {TrackKind::Video, TrackKind::Audio, TrackKind::Text};
  for (std::uint64_t t = 0; t < 3; ++t) {
    Track track;
    track.id = TrackId{t + 1};
    track.kind = kinds[t];
    track.name = "Track " + std::to_string(t + 1);
    p.timeline.tracks[track.id] = track;
    p.timeline.order.push_back(track.id);
  }
  for (int i = 0; i < clips; ++i) {
    const std::uint64_t track_id = 1 + static_cast<std::uint64_t>(i % 3);
    const std::int64_t start = static_cast<std::int64_t>(i / 3) * 60;
    Clip c;
    c.id = ClipId{100 + static_cast<std::uint64_t>(i)};
    c.timeline = ticks(start, 60);
    if (track_id == 3) {
      c.content = Generator(Generator::Text{"Caption " + std::to_string(i), TextStyle{}});
    } else {
      c.content = ClipSource::Media{MediaId{1}, ticks(start, 60)};
    }
    c.transform.position = Param<Vec2>::keyframed({Keyframe<Vec2>{0, Vec2{0.0f, 0.1f}, Easing::ease_in()},
                                                   Keyframe<Vec2>{30, Vec2{0.25f, -0.125f}, Easing::linear()},
                                                   Keyframe<Vec2>{59, Vec2{0.5f, 0.3f}, Easing::bezier(0.1f, 0.2f, 0.3f, 0.9f)}});
    c.transform.opacity = Param<float>::keyframed({Keyframe<float>{0, 0.0f, {}}, Keyframe<float>{15, 1.0f, {}}});
    c.volume = Param<float>::keyframed({Keyframe<float>{0, 1.0f, {}}, Keyframe<float>{59, 0.25f, {}}});
    p.timeline.clip_index[c.id] = TrackId{track_id};
    p.timeline.tracks[TrackId{track_id}].clips[c.id] = std::move(c);
  }
  return p;
}

const std::string& document() {
  static const std::string text = *project_document_text(large_project(5000));
  return text;
}

void BM_SaveProject(benchmark::State& state) {
  const Project project = large_project(5000);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto text = project_document_text(project);
    bytes = text->size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto project = project_load_from_text(text);
    if (!project) state.SkipWithError(project.error().display().c_str());
    benchmark::DoNotOptimize(project);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// Opening a draft and saving it again: the figure the 100 ms budget is for.
void BM_LoadThenSaveProject(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto project = project_load_from_text(text);
    if (!project) state.SkipWithError(project.error().display().c_str());
    auto saved = project_document_text(*project);
    benchmark::DoNotOptimize(saved);
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadThenSaveProject)->Unit(benchmark::kMillisecond);

// The strict reader alone: syntax, UTF-8, positions, sorted members; no records decoded.
void BM_ParseDocumentStrict(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto doc = core::JsonDocument::parse(text);
    if (!doc) state.SkipWithError(doc.error().display().c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseDocumentStrict)->Unit(benchmark::kMillisecond);

void BM_ReferenceParseNlohmann(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReferenceParseNlohmann)->Unit(benchmark::kMillisecond);

void BM_ReferenceParseSimdjson(benchmark::State& state) {
  const simdjson::padded_string text(document());
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto doc = parser.parse(text);
    if (doc.error() != simdjson::SUCCESS) state.SkipWithError(simdjson::error_message(doc.error()));
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReferenceParseSimdjson)->Unit(benchmark::kMillisecond);

}  // namespace
