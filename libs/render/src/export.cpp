// The export driver: staging, encoder set-up, the frame loop with one audio block per frame,
// and the commit over the destination.

#include <limits>

#include "velmora/render/audio.hpp"
#include "velmora/render/export.hpp"

#include "encode_worker.hpp"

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
                                                               const core::CancelToken& cancel) {
  const std::uint64_t total = export_frame_count(project, settings.frame_rate);
  const auto [cw, ch] = resolve_canvas_aspect(project);
  const bool native = settings.width == cw && settings.height == ch;
  EncodeWorker worker(encoder, build_audio_mixdown(project), settings.frame_rate);
  for (std::uint64_t i = 0; i < total; ++i) {
    // A frame the encoder has already refused outranks a cancel or a later render failure.
    if (progress) progress(i, total);
    if (cancel.is_cancelled()) return err(worker.stop_with(RenderError::cancelled()));
    const core::RationalTime at(static_cast<std::int64_t>(i), settings.frame_rate);
    auto image = native ? render_canvas_frame(renderer, project, at)
                        : render_output_frame(renderer, project, at, settings.width, settings.height);
    if (!image) return err(worker.stop_with(std::move(image).error()));
    media::DecodedFrame frame;
    frame.format = media::PixelFormat::Rgba8;
    frame.width = image->width;
    frame.height = image->height;
    frame.visible = {0, 0, image->width, image->height};
    frame.pts = at;
    frame.payload = media::FramePayload::cpu(
        {media::Plane{std::move(image->pixels), image->width * 4, image->height}});
    if (!worker.submit(EncodeJob{i, std::move(frame)})) return err(worker.join_error());
  }
  if (auto failed = worker.drain(); failed) return err(std::move(*failed));
  if (auto ok = encoder.finish(); !ok) return err(RenderError::encode(std::move(ok).error()));
  if (progress) progress(total, total);
  return total;
}

core::Result<std::uint64_t, RenderError> export_project_to_mp4(Renderer& renderer, const models::Project& project,
                                                               const std::filesystem::path& destination,
                                                               ExportSettings settings, const ExportProgress& progress,
                                                               const core::CancelToken& cancel) {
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
    auto looped = encode_project_frames(renderer, project, **encoder, settings, progress, cancel);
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
