#pragma once
// The Vulkan instance, device and queue behind a GpuContext, shared by the compositor objects
// built on it so that the device outlives every object made from it.

#include <vulkan/vulkan.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::compositor::detail {

struct Device {
  VkInstance instance = VK_NULL_HANDLE;
  VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
  VkPhysicalDevice physical = VK_NULL_HANDLE;
  VkDevice device = VK_NULL_HANDLE;
  VkQueue queue = VK_NULL_HANDLE;
  std::uint32_t queue_family = 0;
  VkPhysicalDeviceMemoryProperties memory{};
  VkPhysicalDeviceLimits limits{};
  std::string name;
  bool validation = false;
  PFN_vkSetDebugUtilsObjectNameEXT set_object_name = nullptr;

  // Work that never finished within its timeout; the device is then leaked rather than
  // destroyed under the GPU's feet.
  std::atomic<bool> abandoned_work{false};

  mutable std::mutex validation_mutex;
  mutable std::vector<std::string> validation_errors;

  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  void label(VkObjectType type, std::uint64_t handle, const char* name) const;
  template <class H>
  void label(VkObjectType type, H handle, const char* text) const {
    label(type, reinterpret_cast<std::uint64_t>(handle), text);
  }
};

// "VK_ERROR_DEVICE_LOST" and the like.
std::string vk_result_name(VkResult r);
// Stops the program: a Vulkan call that cannot fail in a sound program did.
void vk_check(VkResult r, const char* what);

}  // namespace velmora::compositor::detail
