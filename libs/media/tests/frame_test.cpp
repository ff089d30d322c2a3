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

}  // namespace
}  // namespace velmora::media
