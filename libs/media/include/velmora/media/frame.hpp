#pragma once
// The decoded video frame: the one frame type every decoder produces, the compositor uploads and
// the encoder consumes, with the stream information a video decoder reports.
//
//   coded picture (width × height, e.g. 1920 × 1088)
//   +-------------------------------+
//   | visible (x, y, width, height) |   e.g. (0, 0, 1920, 1080)
//   |                               |
//   +-------------------------------+   rows below `visible` are decoder padding

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "velmora/core/byte_pool.hpp"
#include "velmora/core/time.hpp"

namespace velmora::media {

// Gpu: deliver frames as shared GPU textures when the platform can (never here: no hardware
// decode device exists on this platform, so such decoders deliver CPU planes). Cpu: always planes.
enum class DecodeMode : std::uint8_t { Gpu = 0, Cpu = 1 };
// "Gpu" / "Cpu".
std::string_view decode_mode_name(DecodeMode mode) noexcept;

// Decoders produce Nv12 (and P010 for 10-bit sources); the renderer produces Rgba8 for the encoder.
enum class PixelFormat : std::uint8_t { Nv12 = 0, P010 = 1, Yuv420p = 2, Rgba8 = 3, Bgra8 = 4 };
// "Nv12", "P010", "Yuv420p", "Rgba8", "Bgra8".
std::string_view pixel_format_name(PixelFormat format) noexcept;

// Colour description as small codes.
//   transfer:  0 BT.709, 1 sRGB, 2 SMPTE ST 2084 (PQ), 3 HLG, 4 other
//   matrix:    0 BT.709, 1 BT.601, 2 BT.2020, 4 other (3 is never produced)
//   primaries: 0 BT.709, 1 SMPTE 170M, 2 BT.470 System B/G, 3 BT.2020, 4 DCI-P3, 5 other
// A missing tag reads as code 0; `full_range` is false unless the stream says full range.
struct ColourTags {
  bool full_range = false;
  std::uint8_t transfer = 0;
  std::uint8_t matrix = 0;
  std::uint8_t primaries = 0;

  friend constexpr bool operator==(const ColourTags&, const ColourTags&) noexcept = default;
};

// One plane of pixels in memory: `rows` rows of `stride` bytes each.
struct Plane {
  std::vector<std::uint8_t> data;
  std::uint32_t stride = 0;
  std::uint32_t rows = 0;

  friend bool operator==(const Plane&, const Plane&) = default;
};

// The part of the coded picture to show; always inside the coded size.
struct VisibleRect {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  friend constexpr bool operator==(const VisibleRect&, const VisibleRect&) noexcept = default;
};

// An opaque OS handle carried across to the importer (never closed by it).
using NativeHandle = std::uintptr_t;

// A frame held in a pooled, shared NV12 texture of the decoder's coded size. Its content is
// complete once the fence behind `fence_handle` has reached `fence_value`. The ids name the same
// texture or fence for the whole process, so importers may cache what they opened under them.
struct SharedTextureSurface {
  NativeHandle texture_handle = 0;
  std::uint64_t texture_id = 0;
  NativeHandle fence_handle = 0;
  std::uint64_t pool_id = 0;
  std::uint64_t fence_value = 0;

  friend constexpr bool operator==(const SharedTextureSurface&, const SharedTextureSurface&) noexcept = default;
};

enum class SurfaceKind : std::uint8_t { CoreVideoPixelBuffer = 0, AHardwareBuffer = 1, D3D11Texture2D = 2 };

// A GPU payload. `surface` is both the read-only description and the release guard: when the
// last holder drops it, the texture goes back to its pool. Hold the frame until its GPU use ends.
struct GpuSurface {
  SurfaceKind kind = SurfaceKind::D3D11Texture2D;
  std::shared_ptr<const SharedTextureSurface> surface;
};

// Builds a GPU payload whose release runs `on_release` (may be empty) once every copy is gone.
// Test decoders use it to exercise the compositor's and renderer's refusal and retry roads.
GpuSurface make_gpu_surface(SurfaceKind kind, const SharedTextureSurface& surface,
                            std::function<void()> on_release = {});

// Where a frame's pixels are: planes in memory (Nv12/P010: luma then interleaved chroma; Rgba8:
// one plane) or a GPU surface. Pooled planes return their byte buffers to their pool when the
// payload is dropped, on whichever thread drops it; a copy of a payload is an ordinary one.
class FramePayload {
 public:
  FramePayload() = default;
  FramePayload(const FramePayload& other) : v_(other.v_) {}
  FramePayload& operator=(const FramePayload& other);
  FramePayload(FramePayload&& other) noexcept;
  FramePayload& operator=(FramePayload&& other) noexcept;
  ~FramePayload();

  static FramePayload cpu(std::vector<Plane> planes) { return FramePayload(std::move(planes)); }
  static FramePayload pooled(std::vector<Plane> planes, std::shared_ptr<core::BytePool> pool);
  static FramePayload gpu(GpuSurface surface) { return FramePayload(std::move(surface)); }

  bool is_cpu() const noexcept { return std::holds_alternative<std::vector<Plane>>(v_); }
  bool is_gpu() const noexcept { return std::holds_alternative<GpuSurface>(v_); }
  // Null when the payload is of the other kind.
  const std::vector<Plane>* planes() const noexcept { return std::get_if<std::vector<Plane>>(&v_); }
  std::vector<Plane>* planes() noexcept { return std::get_if<std::vector<Plane>>(&v_); }
  const GpuSurface* gpu_surface() const noexcept { return std::get_if<GpuSurface>(&v_); }

 private:
  explicit FramePayload(std::vector<Plane> p) : v_(std::move(p)) {}
  explicit FramePayload(GpuSurface s) : v_(std::move(s)) {}
  void release() noexcept;
  std::variant<std::vector<Plane>, GpuSurface> v_;
  std::shared_ptr<core::BytePool> pool_;  // where the planes' bytes go back to, if anywhere
};

struct DecodedFrame {
  FramePayload payload;
  // From a decoder: 100-nanosecond units at 10000000/1.
  core::RationalTime pts{};
  // Coded size of the picture held by the payload.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  VisibleRect visible{};
  ColourTags colour{};
  std::uint8_t rotation = 0;  // quarter turns clockwise, 0..3
  PixelFormat format = PixelFormat::Nv12;
};

// The rate of every decoder timestamp and duration: 100 ns units.
inline constexpr core::Rational kHundredNanos{10'000'000, 1};

// A video stream's information, read on open and again when the stream's format changes.
struct VideoInfo {
  // Media duration at kHundredNanos; none when neither stream nor container states it.
  std::optional<core::RationalTime> duration;
  std::uint32_t width = 0;  // coded size
  std::uint32_t height = 0;
  std::uint32_t display_width = 0;  // size of the visible rectangle
  std::uint32_t display_height = 0;
  core::Rational frame_rate{30, 1};  // nominal; 30/1 when the stream gives none
  core::Rational time_base = kHundredNanos;
  ColourTags colour{};
  std::uint8_t rotation = 0;
  PixelFormat format = PixelFormat::Nv12;
};

}  // namespace velmora::media
