#pragma once
// The Vulkan device every compositor call runs on: headless, Vulkan 1.3 through the system
// loader. A discrete or integrated GPU is preferred, else any device (a software rasteriser
// such as lavapipe serves on machines without a GPU).

#include <memory>
#include <string>
#include <vector>

#include "velmora/compositor/error.hpp"
#include "velmora/core/result.hpp"

namespace velmora::compositor {

namespace detail {
struct Device;
}
class Compositor;

struct GpuContextOptions {
  // Turn on VK_LAYER_KHRONOS_validation when it is installed and record its error messages.
  bool validation = false;
};

class GpuContext {
 public:
  // "llvmpipe (LLVM …)" and the like.
  std::string device_name() const;
  bool validation_enabled() const;
  // Validation error messages seen since the last call (emptied by the call).
  std::vector<std::string> take_validation_errors() const;

 private:
  friend core::Result<GpuContext, CompositorError> gpu_context_new(const GpuContextOptions&);
  friend Compositor compositor_build_pipelines(const GpuContext&);
  std::shared_ptr<detail::Device> device;  // shared with the compositor built on it
};

// NoAdapter when no Vulkan device exists, RequestDevice when the chosen one refuses to open.
// The environment variable VELMORA_VK_VALIDATION=1 also turns validation on.
core::Result<GpuContext, CompositorError> gpu_context_new(const GpuContextOptions& options = {});

}  // namespace velmora::compositor
