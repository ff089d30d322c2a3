#include "velmora/media/frame.hpp"

namespace velmora::media {

std::string_view decode_mode_name(DecodeMode mode) noexcept {
  return mode == DecodeMode::Gpu ? "Gpu" : "Cpu";
}

std::string_view pixel_format_name(PixelFormat format) noexcept {
  switch (format) {
    case PixelFormat::Nv12: return "Nv12";
    case PixelFormat::P010: return "P010";
    case PixelFormat::Yuv420p: return "Yuv420p";
    case PixelFormat::Rgba8: return "Rgba8";
    case PixelFormat::Bgra8: return "Bgra8";
  }
  return "Nv12";
}

FramePayload FramePayload::pooled(std::vector<Plane> planes, std::shared_ptr<core::BytePool> pool) {
  FramePayload out(std::move(planes));
  out.pool_ = std::move(pool);
  return out;
}

FramePayload::FramePayload(FramePayload&& other) noexcept
    : v_(std::move(other.v_)), pool_(std::exchange(other.pool_, nullptr)) {}

FramePayload& FramePayload::operator=(FramePayload&& other) noexcept {
  if (this != &other) {
    release();
    v_ = std::move(other.v_);
    pool_ = std::exchange(other.pool_, nullptr);
  }
  return *this;
}

FramePayload& FramePayload::operator=(const FramePayload& other) {
  if (this != &other) {
    release();
    v_ = other.v_;
  }
  return *this;
}

FramePayload::~FramePayload() { release(); }

void FramePayload::release() noexcept {
  if (!pool_) return;
  if (auto* planes = std::get_if<std::vector<Plane>>(&v_)) {
    for (auto& p : *planes) pool_->give_back(std::move(p.data));
    planes->clear();
  }
  pool_.reset();
}

GpuSurface make_gpu_surface(SurfaceKind kind, const SharedTextureSurface& surface,
                            std::function<void()> on_release) {
  auto* owned = new SharedTextureSurface(surface);
  std::shared_ptr<const SharedTextureSurface> guard(owned, [release = std::move(on_release)](const SharedTextureSurface* s) {
    delete s;
    if (release) release();
  });
  return GpuSurface{kind, std::move(guard)};
}

}  // namespace velmora::media
