#pragma once
// One Vulkan context and compositor for the GPU tests, with the validation layers on when they
// are installed; a validation error fails the test that caused it. Without any Vulkan device
// the GPU tests are skipped with the reason.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shader_reference.hpp"
#include "velmora/compositor/compositor.hpp"

namespace velmora::compositor::testing {

class GpuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static GpuContext& context();
  static Compositor& compositor();

  // Renders and returns the sink; fails the test on an error.
  core::RgbaFrameSink render(const FrameCanvas& canvas, const std::vector<CompositorPass>& passes);
  core::Result<void, CompositorError> try_render(const FrameCanvas& canvas, const std::vector<CompositorPass>& passes,
                                                 core::RgbaFrameSink& sink);
};

// Every channel within `tolerance` of the reference; reports the first differences.
::testing::AssertionResult images_near(const core::RgbaFrameSink& actual, const ref::Texture& expected, int tolerance = 2);

// A straight-alpha bitmap whose pixels are given by f(x, y).
core::RgbaImage make_bitmap(std::uint32_t w, std::uint32_t h,
                            const std::function<Rgba8(std::uint32_t, std::uint32_t)>& f);

}  // namespace velmora::compositor::testing
