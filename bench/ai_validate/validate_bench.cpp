// One tool call decoded and validated against a 5,000-clip project: accepted commands, and the
// refusal that lists every existing clip id (collected, sorted and capped at 32).
#include <benchmark/benchmark.h>

#include <string>

#include "velmora/ai/validate/validate.hpp"
#include "velmora/ai/wire/decode.hpp"
#include "velmora/core/json.hpp"
#include "velmora/models/project.hpp"

namespace {

using namespace velmora;

constexpr core::Rational kRate{30, 1};
constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 500;

// Ten video tracks of 500 abutting two-second clips, ids interleaved across the tracks so the
// id list has to be sorted.
const models::Project& big_project() {
  static const models::Project project = [] {
    models::Project p;
    p.timeline = models::timeline_new(30, 1);
    models::MediaSource media;
    media.id = models::MediaId(1);
    media.width = 1920;
    media.has_audio = true;
    media.frame_rate = kRate;
    media.duration = core::RationalTime(3600 * 30, kRate);
    p.media.emplace(media.id, media);
    for (int t = 0; t < kTracks; ++t) {
      models::Track track;
      track.id = models::TrackId(static_cast<std::uint64_t>(t + 1));
      track.kind = models::TrackKind::Video;
      track.main = t == 0;
      for (int c = 0; c < kClipsPerTrack; ++c) {
        models::Clip clip;
        clip.id = models::ClipId(static_cast<std::uint64_t>(1000 + c * kTracks + (kTracks - 1 - t)));
        clip.content = models::ClipSource::Media{media.id, core::TimeRange({0, kRate}, {60, kRate})};
        clip.timeline = core::TimeRange({c * 60, kRate}, {60, kRate});
        track.clips.emplace(clip.id, clip);
        p.timeline.clip_index.emplace(clip.id, track.id);
      }
      p.timeline.order.push_back(track.id);
      p.timeline.tracks.emplace(track.id, std::move(track));
    }
    return p;
  }();
  return project;
}

void BM_DecodeAndValidate(benchmark::State& state, const char* tool, const char* text, bool accepted) {
  const models::Project& project = big_project();
  const auto arguments = core::json_parse(text);
  for (auto _ : state) {
    auto command = ai::wire_command_from_tool_call(tool, *arguments);
    auto result = ai::validate_wire_command(*command, project);
    if (result.has_value() != accepted) state.SkipWithError("unexpected validation result");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK_CAPTURE(BM_DecodeAndValidate, split_clip, "split_clip", R"({"clip": 2509, "at": 301})", true);
BENCHMARK_CAPTURE(BM_DecodeAndValidate, add_clip, "add_clip",
                  R"({"track": 3, "media": 1, "source_start": 1, "source_duration": 2, "start": 20000})", true);
BENCHMARK_CAPTURE(BM_DecodeAndValidate, set_clip_transform, "set_clip_transform",
                  R"({"clip": 5999, "scale": 1.5, "rotation": 10})", true);
BENCHMARK_CAPTURE(BM_DecodeAndValidate, add_transition, "add_transition",
                  R"({"clip": 1009, "transition": "crossfade"})", true);
BENCHMARK_CAPTURE(BM_DecodeAndValidate, refused_missing_clip, "remove_clip", R"({"clip": 999999})", false);
BENCHMARK_CAPTURE(BM_DecodeAndValidate, refused_missing_track, "shift_clips",
                  R"({"track": 99, "from": 0, "delta": 1})", false);

}  // namespace
