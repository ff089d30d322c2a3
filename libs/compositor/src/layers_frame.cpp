// Decoded video frames as layers: CPU planes are uploaded as R8 / RG8 textures; GPU surfaces
// have no importer on this platform and are refused with the texts the renderer's CPU retry
// road recognises.

#include <cmath>
#include <numbers>
#include <cstring>
#include <limits>

#include "layers.hpp"
#include "uniforms.hpp"
#include "velmora/media/frame.hpp"

namespace velmora::compositor::detail {
namespace {

using core::err;
using media::DecodedFrame;
using media::PixelFormat;

std::string_view surface_kind_name(media::SurfaceKind k) {
  switch (k) {
    case media::SurfaceKind::CoreVideoPixelBuffer: return "CoreVideoPixelBuffer";
    case media::SurfaceKind::AHardwareBuffer: return "AHardwareBuffer";
    case media::SurfaceKind::D3D11Texture2D: return "D3D11Texture2D";
  }
  return "unknown";
}

std::string dims(std::uint32_t w, std::uint32_t h) { return std::to_string(w) + "x" + std::to_string(h); }

core::Result<std::shared_ptr<Image>, CompositorError> upload_plane(FrameRecorder& rec, const char* name,
                                                                   VkFormat format, std::size_t texel,
                                                                   std::uint32_t pw, std::uint32_t ph,
                                                                   const media::Plane& plane) {
  const std::uint64_t stride = plane.stride;
  unsigned __int128 need128 = static_cast<unsigned __int128>(stride) * ph;
  if (need128 > std::numeric_limits<std::uint64_t>::max()) {
    return err(CompositorError::malformed_frame("plane size overflow"));
  }
  const auto need = static_cast<std::uint64_t>(need128);
  if (plane.data.size() < need) {
    return err(CompositorError::malformed_frame(std::string(name) + " plane: " + std::to_string(plane.data.size()) +
                                                " bytes < stride " + std::to_string(stride) + " \u00d7 " +
                                                std::to_string(ph) + " rows"));
  }
  // A stride shorter than one row of texels cannot describe the plane.
  if (stride < pw * texel) {
    return err(CompositorError::malformed_frame(std::string(name) + " plane: stride " + std::to_string(stride) +
                                                " < row of " + std::to_string(pw * texel) + " bytes"));
  }
  if (!fits_texture_limit(rec.dev(), pw, ph)) {
    return err(CompositorError::unsupported_frame(std::string(name) + " plane " + dims(pw, ph) +
                                                  " exceeds the device's texture limit of " +
                                                  std::to_string(rec.dev().limits.maxImageDimension2D)));
  }
  if (stride % texel == 0) {
    return rec.upload_texture(VK_IMAGE_TYPE_2D, format, pw, ph, 1, plane.data.data(), stride, texel, name);
  }
  // Rows that do not start on a texel boundary are repacked.
  return rec.upload_texture_with(format, pw, ph, texel, name, [&](std::uint8_t* dst) {
    const std::size_t row = pw * texel;
    for (std::uint32_t y = 0; y < ph; ++y) {
      std::memcpy(dst + y * row, plane.data.data() + y * stride, row);
    }
  });
}

struct UploadedPlanes {
  std::vector<std::shared_ptr<Image>> planes;
  bool biplanar = false;
};

core::Result<UploadedPlanes, CompositorError> upload_cpu_planes(FrameRecorder& rec, const DecodedFrame& f) {
  const std::string fmt(media::pixel_format_name(f.format));
  std::size_t required = 0;
  if (f.format == PixelFormat::Nv12) {
    required = 2;
  } else if (f.format == PixelFormat::Yuv420p) {
    required = 3;
  } else {
    return err(CompositorError::unsupported_frame(fmt + " is not handled by the compositor yet (8-bit NV12 / I420 only)"));
  }
  static const std::vector<media::Plane> kNoPlanes;
  const auto* cpu_planes = f.payload.planes();
  const auto& planes = cpu_planes != nullptr ? *cpu_planes : kNoPlanes;
  if (planes.size() != required) {
    return err(CompositorError::malformed_frame(fmt + " needs " + std::to_string(required) + " planes, got " +
                                                std::to_string(planes.size())));
  }
  const std::uint32_t cw = (f.width + 1) / 2;
  const std::uint32_t ch = (f.height + 1) / 2;
  UploadedPlanes out;
  auto y = upload_plane(rec, "y", VK_FORMAT_R8_UNORM, 1, f.width, f.height, planes[0]);
  if (!y) return err(std::move(y).error());
  out.planes.push_back(*y);
  if (required == 2) {
    auto uv = upload_plane(rec, "uv", VK_FORMAT_R8G8_UNORM, 2, cw, ch, planes[1]);
    if (!uv) return err(std::move(uv).error());
    out.planes.push_back(*uv);
    out.biplanar = true;
    return out;
  }
  for (std::size_t i = 1; i < 3; ++i) {
    auto p = upload_plane(rec, i == 1 ? "u" : "v", VK_FORMAT_R8_UNORM, 1, cw, ch, planes[i]);
    if (!p) return err(std::move(p).error());
    out.planes.push_back(*p);
  }
  return out;
}

}  // namespace

core::Result<PreparedLayer, CompositorError> prepare_frame_layer(FrameRecorder& rec, const CompositorLayer& layer) {
  const DecodedFrame* frame = std::get<FrameContent>(layer.content).frame;
  if (frame == nullptr) return err(CompositorError::malformed_frame("coded size is 0x0"));
  const DecodedFrame& f = *frame;
  if (f.width == 0 || f.height == 0) {
    return err(CompositorError::malformed_frame("coded size is " + dims(f.width, f.height)));
  }
  if (const auto* gpu = f.payload.gpu_surface()) {
    if (gpu->kind != media::SurfaceKind::D3D11Texture2D) {
      return err(CompositorError::unsupported_frame("GPU surface kind " + std::string(surface_kind_name(gpu->kind)) +
                                                    " import is not implemented yet"));
    }
    if (f.format != PixelFormat::Nv12) {
      return err(CompositorError::unsupported_frame("zero-copy import supports NV12 D3D11 surfaces; got " +
                                                    std::string(media::pixel_format_name(f.format))));
    }
    return err(CompositorError::unsupported_frame("D3D12 surface import is unavailable on this device"));
  }
  auto uploaded = upload_cpu_planes(rec, f);
  if (!uploaded) return err(std::move(uploaded).error());
  const auto& planes = uploaded->planes;
  const Image& third = uploaded->biplanar ? *planes[1] : *planes[2];

  const std::uint8_t quarter_turns = f.rotation <= 3 ? f.rotation : 0;
  const float theta = layer.rotation + static_cast<float>(quarter_turns) * (std::numbers::pi_v<float> / 2.0f);
  const auto place = place_layer(rec.width(), rec.height(), layer.centre, layer.size, theta, layer.opacity);
  const auto grade = pack_grade(layer.grade);
  const auto k = yuv_coefficients(f.colour.matrix);
  YuvBlock block{};
  block.linear = place.linear;
  block.trans_opacity = place.trans_opacity;
  block.uv_rect = frame_uv_rect(layer.uv_rect, f.width, f.height, f.visible.x, f.visible.y, f.visible.width,
                                f.visible.height);
  block.coeffs = {k[0], k[1], f.colour.full_range ? 1.0f : 0.0f, uploaded->biplanar ? 1.0f : 0.0f};
  block.grade_adj0 = grade.adj0;
  block.grade_adj1 = grade.adj1;

  DescriptorWrite sampler{3, VK_DESCRIPTOR_TYPE_SAMPLER};
  sampler.sampler = rec.pipes().layer_sampler;
  const auto& pipes = rec.pipes();
  if (layer_needs_fx(layer)) {
    const auto fx = pack_effects(layer);
    auto set = rec.make_set(pipes.layer[static_cast<std::size_t>(LayerPipelineKind::YuvFx)].set_layout,
                            {texture_at(0, *planes[0]), texture_at(1, *planes[1]), texture_at(2, third), sampler,
                             rec.uniform(4, block), rec.uniform(5, fx)});
    return PreparedLayer{LayerPipelineKind::YuvFx, set};
  }
  const auto kind = uploaded->biplanar && grade.adj0[3] == 0.0f ? LayerPipelineKind::YuvPlain : LayerPipelineKind::Yuv;
  auto set = rec.make_set(pipes.layer[static_cast<std::size_t>(kind)].set_layout,
                          {texture_at(0, *planes[0]), texture_at(1, *planes[1]), texture_at(2, third), sampler,
                           rec.uniform(4, block)});
  return PreparedLayer{kind, set};
}

}  // namespace velmora::compositor::detail
