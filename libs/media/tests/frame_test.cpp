#include <gtest/gtest.h>

#include "velmora/media/audio_reader.hpp"
#include "velmora/media/encoder.hpp"
#include "velmora/media/frame.hpp"
#include "velmora/media/video_decoder.hpp"

namespace velmora::media {
namespace {

TEST(FrameTypes, NamesAreTheLoggedForms) {
  EXPECT_EQ(decode_mode_name(DecodeMode::Gpu), "Gpu");
  EXPECT_EQ(decode_mode_name(DecodeMode::Cpu), "Cpu");
  const std::pair<PixelFormat, std::string_view> names[] = {
      {PixelFormat::Nv12, "Nv12"}, {PixelFormat::P010, "P010"}, {PixelFormat::Yuv420p, "Yuv420p"},
      {PixelFormat::Rgba8, "Rgba8"}, {PixelFormat::Bgra8, "Bgra8"}};
  for (const auto& [format, name] : names) EXPECT_EQ(pixel_format_name(format), name);
}

TEST(FrameTypes, GpuSurfaceReleasesOnceWhenTheLastCopyGoes) {
  int released = 0;
  {
    DecodedFrame frame;
    frame.payload = FramePayload::gpu(make_gpu_surface(SurfaceKind::D3D11Texture2D,
                                                       SharedTextureSurface{1, 2, 3, 4, 5},
                                                       [&] { ++released; }));
    DecodedFrame copy = frame;
    ASSERT_TRUE(copy.payload.is_gpu());
    EXPECT_EQ(copy.payload.planes(), nullptr);
    EXPECT_EQ(copy.payload.gpu_surface()->surface->fence_value, 5u);
    frame = DecodedFrame{};
    EXPECT_EQ(released, 0);
  }
  EXPECT_EQ(released, 1);
}

TEST(FrameTypes, PooledPlanesGoBackOnceWhenTheFrameIsDropped) {
  auto pool = std::make_shared<core::BytePool>(8);
  auto bytes = pool->take(64);
  const auto* storage = bytes.data();
  {
    std::vector<Plane> planes;  // not from an initializer list, which would copy the bytes
    planes.push_back(Plane{std::move(bytes), 8, 8});
    DecodedFrame frame;
    frame.payload = FramePayload::pooled(std::move(planes), pool);
    DecodedFrame copy = frame;  // an ordinary copy: its bytes are its own
    DecodedFrame moved = std::move(frame);
    frame = DecodedFrame{};  // the moved-from frame gives nothing back
    EXPECT_EQ(pool->idle(), 0u);
    moved.payload = FramePayload{};  // replacing a pooled payload returns its planes
    EXPECT_EQ(pool->idle(), 1u);
  }
  EXPECT_EQ(pool->idle(), 1u);  // the copy was not pooled
  EXPECT_EQ(pool->take(64).data(), storage);
}

}  // namespace
}  // namespace velmora::media
