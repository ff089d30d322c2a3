#include "gpu_fixture.hpp"

#include <memory>
#include <sstream>

namespace velmora::compositor::testing {
namespace {

struct Shared {
  std::optional<GpuContext> context;
  std::optional<Compositor> compositor;
  std::string skip_reason;
  bool tried = false;
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

void GpuTest::SetUpTestSuite() {
  auto& s = shared();
  if (s.tried) return;
  s.tried = true;
  GpuContextOptions options;
  options.validation = true;
  auto ctx = gpu_context_new(options);
  if (!ctx) {
    s.skip_reason = ctx.error().display();
    return;
  }
  s.context.emplace(std::move(*ctx));
  s.compositor.emplace(compositor_build_pipelines(*s.context));
}

void GpuTest::SetUp() {
  if (!shared().context) GTEST_SKIP() << "no usable Vulkan device, GPU test skipped: " << shared().skip_reason;
  (void)context().take_validation_errors();
}

void GpuTest::TearDown() {
  if (!shared().context) return;
  const auto errors = context().take_validation_errors();
  std::ostringstream all;
  for (const auto& e : errors) all << e << "\n";
  EXPECT_TRUE(errors.empty()) << "Vulkan validation errors:\n" << all.str();
}

GpuContext& GpuTest::context() { return *shared().context; }
Compositor& GpuTest::compositor() { return *shared().compositor; }

core::Result<void, CompositorError> GpuTest::try_render(const FrameCanvas& canvas,
                                                        const std::vector<CompositorPass>& passes,
                                                        core::RgbaFrameSink& sink) {
  return compositor_render_frame(compositor(), context(), canvas, passes, sink);
}

core::RgbaFrameSink GpuTest::render(const FrameCanvas& canvas, const std::vector<CompositorPass>& passes) {
  core::RgbaFrameSink sink;
  auto r = try_render(canvas, passes, sink);
  EXPECT_TRUE(r) << r.error().display();
  return sink;
}

::testing::AssertionResult images_near(const core::RgbaFrameSink& actual, const ref::Texture& expected, int tolerance) {
  if (actual.width != expected.w || actual.height != expected.h) {
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " != " << expected.w
                                         << "x" << expected.h;
  }
  const auto want = expected.bytes();
  std::ostringstream msg;
  int bad = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const int d = std::abs(static_cast<int>(actual.bytes[i]) - static_cast<int>(want[i]));
    if (d > tolerance) {
      if (bad < 8) {
        const std::size_t p = i / 4;
        msg << " (" << p % actual.width << "," << p / actual.width << ")[" << i % 4
            << "]: got " << int(actual.bytes[i]) << " want " << int(want[i]) << ";";
      }
      ++bad;
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " channels differ by more than " << tolerance << ":" << msg.str();
}

core::RgbaImage make_bitmap(std::uint32_t w, std::uint32_t h,
                            const std::function<Rgba8(std::uint32_t, std::uint32_t)>& f) {
  core::RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const auto c = f(x, y);
      std::copy(c.begin(), c.end(), img.pixels.begin() + static_cast<std::ptrdiff_t>((y * w + x) * 4));
    }
  }
  return img;
}

}  // namespace velmora::compositor::testing
