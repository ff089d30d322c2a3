#include "export_frames.hpp"

namespace velmora::render {

namespace {

// Idle NV12 pictures the export keeps: those queued for the encoder and one being read back.
constexpr std::size_t kIdlePlanes = 12;

}  // namespace

ExportFrames::ExportFrames() : sink_(std::make_shared<core::BytePool>(kIdlePlanes)) {}

ExportFrames::~ExportFrames() {
  if (!in_flight_) return;
  std::vector<EncodeJob> dropped;
  ExportStageTimes ignored;
  (void)finish(*renderer_, dropped, ignored);
}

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

core::Result<void, RenderError> ExportFrames::start(Renderer& r, const models::Project& project, AheadFrame ahead,
                                                    EncodeJob& job, std::vector<EncodeJob>& ready,
                                                    ExportStageTimes& times) {
  times.decode_ms += ahead.decode_ms;
  times.conversion_ms += ahead.conversion_ms;
  if (ahead.failed || ahead.direct) {
    if (auto done = finish(r, ready, times); !done) return done;
    if (ahead.failed) return core::err(std::move(*ahead.failed));
    ++times.direct_frames;
    job.frame = std::move(*ahead.direct);
    ready.push_back(std::move(job));
    return {};
  }
  scene_ = std::move(ahead.scene);
  auto ticket = submit_scene_nv12(r, project, scene_, &ahead.video);
  // The frame before this one is read back while the GPU draws this one.
  if (auto done = finish(r, ready, times); !done) return done;
  if (!ticket) return core::err(std::move(ticket).error());
  times.upload_ms += r.compositor.last_frame_stats().upload_ms;
  renderer_ = &r;
  in_flight_ = InFlight{*ticket, std::move(job)};
  return {};
}

core::Result<void, RenderError> ExportFrames::finish(Renderer& r, std::vector<EncodeJob>& ready,
                                                     ExportStageTimes& times) {
  if (!in_flight_) return {};
  InFlight flight = std::move(*in_flight_);
  in_flight_.reset();
  auto read = compositor::compositor_read_frame_nv12(r.compositor, flight.ticket, sink_);
  if (!read) return core::err(RenderError::compositor(std::move(read).error()));
  const auto stats = r.compositor.last_frame_stats();
  times.composite_ms += stats.gpu_ms;
  times.readback_ms += stats.readback_ms;
  ++times.composited_frames;
  flight.job.frame = sink_.take();
  ready.push_back(std::move(flight.job));
  return {};
}

bool ExportFrames::needs_software_decoding(const Renderer& r, const RenderError& error) const {
  const auto* ce = error.as<RenderError::Compositor>();
  return r.decode_mode == media::DecodeMode::Gpu && ce != nullptr &&
         ce->error.kind == compositor::CompositorError::Kind::UnsupportedFrame;
}

core::Result<void, RenderError> ExportFrames::again_in_software(Renderer& r, const models::Project& project,
                                                                EncodeJob& job, std::vector<EncodeJob>& ready) {
  r.decode_mode = media::DecodeMode::Cpu;
  r.decoder_index.clear();
  r.decoders.clear();
  auto ticket = submit_scene_nv12(r, project, scene_, nullptr);
  if (!ticket) return core::err(std::move(ticket).error());
  renderer_ = &r;
  in_flight_ = InFlight{*ticket, std::move(job)};
  ExportStageTimes ignored;
  return finish(r, ready, ignored);
}

}  // namespace velmora::render
