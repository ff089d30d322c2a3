// The export driver: staging, encoder set-up, the frame loop with one audio block per frame,
// and the commit over the destination.

#include <limits>

#include "velmora/render/audio.hpp"
#include "velmora/render/export.hpp"

#include "decode_ahead.hpp"
#include "encode_worker.hpp"
#include "export_frames.hpp"

namespace velmora::render {

using core::err;

namespace {

ExportSettings even_settings(ExportSettings s) {
  s.width = std::max<std::uint32_t>(s.width & ~1u, 2u);
  s.height = std::max<std::uint32_t>(s.height & ~1u, 2u);
  return s;
}

}  // namespace

std::uint64_t export_frame_count(const models::Project& project, core::Rational export_rate) {
  const core::Rational tl = project.timeline.frame_rate;
  if (!tl.is_valid() || !export_rate.is_valid()) return 0;
  const std::int64_t frames =
      core::rational_time_rescale(core::RationalTime(models::timeline_duration(project.timeline).value, tl), export_rate);
  return frames <= 0 ? 0 : static_cast<std::uint64_t>(frames);
}

media::EncoderConfig export_encoder_config(const models::Project& project, const ExportSettings& settings) {
  media::EncoderConfig config;
  if (build_audio_mixdown(project)) config.audio = media::AudioTrackConfig{kMixSampleRate, 2};
  const ExportSettings even = even_settings(settings);
  config.width = even.width;
  config.height = even.height;
  config.frame_rate = settings.frame_rate;
  return config;
}

core::Result<std::uint64_t, RenderError> encode_project_frames(Renderer& renderer, const models::Project& project,
                                                               media::VideoEncoder& encoder,
                                                               const ExportSettings& settings,
                                                               const ExportProgress& progress,
                                                               const core::CancelToken& cancel,
                                                               ExportStageTimes* stages) {
  const std::uint64_t total = export_frame_count(project, settings.frame_rate);
  const auto [cw, ch] = resolve_canvas_aspect(project);
  AheadJob job{&project, settings.frame_rate, settings.width, settings.height,
               settings.width == cw && settings.height == ch, 0, total};
  ExportStageTimes times;
  std::optional<AudioMixdown> mix = build_audio_mixdown(project);
  EncodeWorker worker(encoder);
  std::optional<DecodeAhead> ahead;
  ahead.emplace(renderer, job, mix);
  ExportFrames frames;
  std::vector<EncodeJob> ready;
  // Hands the frames that are complete to the encoder, in order; false once it has failed.
  const auto emit = [&] {
    for (auto& done : ready) {
      done.frame.pts = core::RationalTime(static_cast<std::int64_t>(done.index), settings.frame_rate);
      if (!worker.submit(std::move(done))) return false;
    }
    ready.clear();
    return true;
  };
  for (std::uint64_t i = 0; i < total; ++i) {
    if (progress) progress(i, total);
    if (cancel.is_cancelled()) {
      // The frames started before the cancel are written; a frame the encoder has already
      // refused, or a failure of the frame still in flight, outranks the cancel.
      auto finished = frames.finish(renderer, ready, times);
      if (!emit()) return err(worker.join_error());
      return err(worker.stop_with(finished ? RenderError::cancelled() : std::move(finished).error()));
    }
    AheadFrame next = ahead->next();
    times.audio_ms += next.audio_ms;
    EncodeJob encode{i, {}, std::move(next.audio)};
    auto started = frames.start(renderer, project, std::move(next), encode, ready, times);
    if (!started && frames.needs_software_decoding(renderer, started.error())) {
      // The compositor cannot take the decoders' frames: decode in software from here on.
      ahead.reset();
      started = frames.again_in_software(renderer, project, encode, ready);
      job.first = i + 1;
      ahead.emplace(renderer, job, mix);
    }
    if (!emit()) return err(worker.join_error());
    if (!started) return err(worker.stop_with(std::move(started).error()));
  }
  if (auto finished = frames.finish(renderer, ready, times); !finished) {
    if (!emit()) return err(worker.join_error());
    return err(worker.stop_with(std::move(finished).error()));
  }
  if (!emit()) return err(worker.join_error());
  ahead.reset();
  if (auto failed = worker.drain(); failed) return err(std::move(*failed));
  if (auto ok = encoder.finish(); !ok) return err(RenderError::encode(std::move(ok).error()));
  times.encode_ms = worker.encode_ms();
  times.audio_ms += worker.audio_ms();
  if (stages != nullptr) *stages = times;
  if (progress) progress(total, total);
  return total;
}

core::Result<std::uint64_t, RenderError> export_project_to_mp4(Renderer& renderer, const models::Project& project,
                                                               const std::filesystem::path& destination,
                                                               ExportSettings settings, const ExportProgress& progress,
                                                               const core::CancelToken& cancel,
                                                               ExportStageTimes* stages) {
  settings = even_settings(settings);
  // A timeline without frames would commit an empty file over the user's destination.
  if (export_frame_count(project, settings.frame_rate) == 0) {
    return err(RenderError::unsupported("nothing to export: the timeline has no frames at this frame rate"));
  }
  auto staging = prepare_export_staging(destination);
  if (!staging) return err(RenderError::io(std::move(staging).error()));
  const media::EncoderConfig config = export_encoder_config(project, settings);
  std::uint64_t frames = 0;
  {
    auto encoder = media::open_mp4_encoder(staging->staged_file().string(), config);
    if (!encoder) return err(RenderError::encode(std::move(encoder).error()));
    auto looped = encode_project_frames(renderer, project, **encoder, settings, progress, cancel, stages);
    if (!looped) return err(std::move(looped).error());  // staging dropped: directory removed
    frames = *looped;
  }
  if (auto committed = commit_export_staging(std::move(*staging)); !committed) {
    return err(RenderError::io(std::move(committed).error()));
  }
  return frames;
}

core::Result<std::uint64_t, RenderError> export_project_to_mp4_default(Renderer& renderer,
                                                                       const models::Project& project,
                                                                       const std::filesystem::path& destination) {
  const auto [w, h] = resolve_canvas_aspect(project);
  const core::CancelToken never;
  return export_project_to_mp4(renderer, project, destination, ExportSettings{w, h, project.timeline.frame_rate}, {},
                               never);
}

}  // namespace velmora::render
