#include "export_frames.hpp"

namespace velmora::render {

namespace {

// Idle NV12 pictures the export keeps: those queued for the encoder and one being drawn.
constexpr std::size_t kIdlePlanes = 12;

}  // namespace

ExportFrames::ExportFrames() : sink_(std::make_shared<core::BytePool>(kIdlePlanes)) {}

core::Nv12Planes ExportFrames::Sink::allocate(std::uint32_t width, std::uint32_t height) {
  std::vector<media::Plane> planes;
  planes.push_back(media::Plane{pool_->take(std::size_t{width} * height), width, height});
  planes.push_back(media::Plane{pool_->take(std::size_t{width} * (height / 2)), width, height / 2});
  frame_ = media::DecodedFrame{};
  frame_.payload = media::FramePayload::pooled(std::move(planes), pool_);
  frame_.width = width;
  frame_.height = height;
  frame_.visible = media::VisibleRect{0, 0, width, height};
  frame_.format = media::PixelFormat::Nv12;
  auto& p = *frame_.payload.planes();
  return core::Nv12Planes{p[0].data, width, p[1].data, width};
}

core::Result<media::DecodedFrame, RenderError> ExportFrames::next(Renderer& r, const models::Project& project,
                                                                  AheadFrame ahead, ExportStageTimes& times) {
  times.decode_ms += ahead.decode_ms;
  times.conversion_ms += ahead.conversion_ms;
  if (ahead.failed) return core::err(std::move(*ahead.failed));
  if (ahead.direct) {
    ++times.direct_frames;
    return std::move(*ahead.direct);
  }
  scene_ = std::move(ahead.scene);
  return composite(r, project, &ahead.video, times);
}

bool ExportFrames::needs_software_decoding(const Renderer& r, const RenderError& error) const {
  const auto* ce = error.as<RenderError::Compositor>();
  return r.decode_mode == media::DecodeMode::Gpu && ce != nullptr &&
         ce->error.kind == compositor::CompositorError::Kind::UnsupportedFrame;
}

core::Result<media::DecodedFrame, RenderError> ExportFrames::again_in_software(Renderer& r,
                                                                               const models::Project& project) {
  r.decode_mode = media::DecodeMode::Cpu;
  r.decoder_index.clear();
  r.decoders.clear();
  ExportStageTimes ignored;
  return composite(r, project, nullptr, ignored);
}

core::Result<media::DecodedFrame, RenderError> ExportFrames::composite(Renderer& r, const models::Project& project,
                                                                       FetchedVideoFrames* video,
                                                                       ExportStageTimes& times) {
  if (auto drawn = realize_scene_nv12(r, project, scene_, sink_, video); !drawn) return core::err(std::move(drawn).error());
  const auto stats = r.compositor.last_frame_stats();
  times.upload_ms += stats.upload_ms;
  times.composite_ms += stats.gpu_ms;
  times.readback_ms += stats.readback_ms;
  ++times.composited_frames;
  return sink_.take();
}

}  // namespace velmora::render
