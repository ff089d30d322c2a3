#include <cstdlib>
#include <cstring>

#include "velmora/compositor/gpu_context.hpp"
#include "velmora/core/log.hpp"
#include "vk_device.hpp"

namespace velmora::compositor {
namespace detail {
namespace {

constexpr const char* kLogTarget = "velmora_compositor::gpu";
constexpr const char* kValidationLayer = "VK_LAYER_KHRONOS_validation";

VKAPI_ATTR VkBool32 VKAPI_CALL on_validation_message(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                     VkDebugUtilsMessageTypeFlagsEXT,
                                                     const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                     void* user) {
  if ((severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0 && data != nullptr) {
    const auto* dev = static_cast<const Device*>(user);
    std::lock_guard lock(dev->validation_mutex);
    dev->validation_errors.emplace_back(data->pMessage != nullptr ? data->pMessage : "");
  }
  return VK_FALSE;
}

bool layer_available(const char* name) {
  std::uint32_t count = 0;
  if (vkEnumerateInstanceLayerProperties(&count, nullptr) != VK_SUCCESS) return false;
  std::vector<VkLayerProperties> layers(count);
  if (vkEnumerateInstanceLayerProperties(&count, layers.data()) != VK_SUCCESS) return false;
  for (const auto& l : layers) {
    if (std::strcmp(l.layerName, name) == 0) return true;
  }
  return false;
}

bool layer_extension_available(const char* layer, const char* extension) {
  std::uint32_t count = 0;
  if (vkEnumerateInstanceExtensionProperties(layer, &count, nullptr) != VK_SUCCESS) return false;
  std::vector<VkExtensionProperties> exts(count);
  if (vkEnumerateInstanceExtensionProperties(layer, &count, exts.data()) != VK_SUCCESS) return false;
  for (const auto& e : exts) {
    if (std::strcmp(e.extensionName, extension) == 0) return true;
  }
  return false;
}

int device_rank(VkPhysicalDeviceType t) {
  switch (t) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU:
      return 0;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU:
      return 1;
    default:
      return 2;
  }
}

struct Candidate {
  VkPhysicalDevice device;
  std::uint32_t family;
  int rank;
};

// A Vulkan 1.3 device with a graphics queue, dynamic rendering and synchronization2.
bool usable(VkPhysicalDevice pd, std::uint32_t& family) {
  VkPhysicalDeviceProperties props;
  vkGetPhysicalDeviceProperties(pd, &props);
  if (props.apiVersion < VK_API_VERSION_1_3) return false;
  VkPhysicalDeviceVulkan13Features f13{};
  f13.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES;
  VkPhysicalDeviceFeatures2 f2{};
  f2.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2;
  f2.pNext = &f13;
  vkGetPhysicalDeviceFeatures2(pd, &f2);
  if (f13.dynamicRendering != VK_TRUE || f13.synchronization2 != VK_TRUE) return false;
  std::uint32_t count = 0;
  vkGetPhysicalDeviceQueueFamilyProperties(pd, &count, nullptr);
  std::vector<VkQueueFamilyProperties> families(count);
  vkGetPhysicalDeviceQueueFamilyProperties(pd, &count, families.data());
  for (std::uint32_t i = 0; i < count; ++i) {
    if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0) {
      family = i;
      return true;
    }
  }
  return false;
}

}  // namespace

Device::~Device() {
  if (device != VK_NULL_HANDLE && !abandoned_work.load()) vkDestroyDevice(device, nullptr);
  if (messenger != VK_NULL_HANDLE) {
    auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
    if (destroy != nullptr) destroy(instance, messenger, nullptr);
  }
  if (instance != VK_NULL_HANDLE && !abandoned_work.load()) vkDestroyInstance(instance, nullptr);
}

void Device::label(VkObjectType type, std::uint64_t handle, const char* text) const {
  if (set_object_name == nullptr) return;
  VkDebugUtilsObjectNameInfoEXT info{};
  info.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT;
  info.objectType = type;
  info.objectHandle = handle;
  info.pObjectName = text;
  set_object_name(device, &info);
}

std::string vk_result_name(VkResult r) {
  switch (r) {
    case VK_SUCCESS: return "VK_SUCCESS";
    case VK_TIMEOUT: return "VK_TIMEOUT";
    case VK_NOT_READY: return "VK_NOT_READY";
    case VK_ERROR_OUT_OF_HOST_MEMORY: return "VK_ERROR_OUT_OF_HOST_MEMORY";
    case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
    case VK_ERROR_INITIALIZATION_FAILED: return "VK_ERROR_INITIALIZATION_FAILED";
    case VK_ERROR_DEVICE_LOST: return "VK_ERROR_DEVICE_LOST";
    case VK_ERROR_LAYER_NOT_PRESENT: return "VK_ERROR_LAYER_NOT_PRESENT";
    case VK_ERROR_EXTENSION_NOT_PRESENT: return "VK_ERROR_EXTENSION_NOT_PRESENT";
    case VK_ERROR_FEATURE_NOT_PRESENT: return "VK_ERROR_FEATURE_NOT_PRESENT";
    case VK_ERROR_INCOMPATIBLE_DRIVER: return "VK_ERROR_INCOMPATIBLE_DRIVER";
    case VK_ERROR_TOO_MANY_OBJECTS: return "VK_ERROR_TOO_MANY_OBJECTS";
    case VK_ERROR_OUT_OF_POOL_MEMORY: return "VK_ERROR_OUT_OF_POOL_MEMORY";
    case VK_ERROR_FRAGMENTED_POOL: return "VK_ERROR_FRAGMENTED_POOL";
    default: return "VkResult " + std::to_string(static_cast<int>(r));
  }
}

void vk_check(VkResult r, const char* what) {
  if (r != VK_SUCCESS) {
    core::fatal(kLogTarget, std::string(what) + " failed: " + vk_result_name(r));
  }
}

}  // namespace detail

std::string GpuContext::device_name() const { return device ? device->name : std::string(); }
bool GpuContext::validation_enabled() const { return device && device->validation; }
std::vector<std::string> GpuContext::take_validation_errors() const {
  if (!device) return {};
  std::lock_guard lock(device->validation_mutex);
  std::vector<std::string> out;
  out.swap(device->validation_errors);
  return out;
}

core::Result<GpuContext, CompositorError> gpu_context_new(const GpuContextOptions& options) {
  using core::err;
  auto dev = std::make_shared<detail::Device>();
  const char* env = std::getenv("VELMORA_VK_VALIDATION");
  const bool want_validation = options.validation || (env != nullptr && std::strcmp(env, "1") == 0);
  dev->validation = want_validation && detail::layer_available(detail::kValidationLayer);

  VkApplicationInfo app{};
  app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  app.pApplicationName = "velmora";
  app.pEngineName = "velmora-compositor";
  app.apiVersion = VK_API_VERSION_1_3;
  std::vector<const char*> layers;
  std::vector<const char*> extensions;
  VkDebugUtilsMessengerCreateInfoEXT dbg{};
  dbg.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
  dbg.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT;
  dbg.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                    VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
  dbg.pfnUserCallback = detail::on_validation_message;
  dbg.pUserData = dev.get();
  if (dev->validation) {
    layers.push_back(detail::kValidationLayer);
    extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
  }
  VkInstanceCreateInfo ici{};
  ici.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  ici.pApplicationInfo = &app;
  ici.enabledLayerCount = static_cast<std::uint32_t>(layers.size());
  ici.ppEnabledLayerNames = layers.data();
  ici.enabledExtensionCount = static_cast<std::uint32_t>(extensions.size());
  ici.ppEnabledExtensionNames = extensions.data();
  // Besides the core checks, synchronisation validation catches a missing barrier between passes.
  const VkValidationFeatureEnableEXT enables[] = {VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT};
  VkValidationFeaturesEXT features{};
  features.sType = VK_STRUCTURE_TYPE_VALIDATION_FEATURES_EXT;
  features.enabledValidationFeatureCount = 1;
  features.pEnabledValidationFeatures = enables;
  features.pNext = &dbg;
  if (dev->validation) {
    const bool sync_checks =
        detail::layer_extension_available(detail::kValidationLayer, VK_EXT_VALIDATION_FEATURES_EXTENSION_NAME);
    if (sync_checks) extensions.push_back(VK_EXT_VALIDATION_FEATURES_EXTENSION_NAME);
    ici.pNext = sync_checks ? static_cast<const void*>(&features) : static_cast<const void*>(&dbg);
    ici.enabledExtensionCount = static_cast<std::uint32_t>(extensions.size());
    ici.ppEnabledExtensionNames = extensions.data();
  }
  VkResult r = vkCreateInstance(&ici, nullptr, &dev->instance);
  if (r != VK_SUCCESS && dev->validation) {
    // A validation layer that cannot load must not cost the device: go on without it.
    core::log_warn(detail::kLogTarget, "Vulkan validation layer could not be enabled",
                   {{"result", detail::vk_result_name(r)}});
    dev->validation = false;
    ici.enabledLayerCount = 0;
    ici.enabledExtensionCount = 0;
    ici.pNext = nullptr;
    r = vkCreateInstance(&ici, nullptr, &dev->instance);
  }
  if (r != VK_SUCCESS) {
    dev->instance = VK_NULL_HANDLE;
    return err(CompositorError::no_adapter("Vulkan instance creation failed: " + detail::vk_result_name(r)));
  }
  if (dev->validation) {
    auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(dev->instance, "vkCreateDebugUtilsMessengerEXT"));
    if (create != nullptr) create(dev->instance, &dbg, nullptr, &dev->messenger);
  }

  std::uint32_t count = 0;
  r = vkEnumeratePhysicalDevices(dev->instance, &count, nullptr);
  std::vector<VkPhysicalDevice> physical(count);
  if (r == VK_SUCCESS && count > 0) r = vkEnumeratePhysicalDevices(dev->instance, &count, physical.data());
  if (r != VK_SUCCESS && r != VK_INCOMPLETE) {
    return err(CompositorError::no_adapter("enumerating Vulkan devices failed: " + detail::vk_result_name(r)));
  }
  std::vector<detail::Candidate> candidates;
  for (VkPhysicalDevice pd : physical) {
    std::uint32_t family = 0;
    if (!detail::usable(pd, family)) continue;
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(pd, &props);
    candidates.push_back({pd, family, detail::device_rank(props.deviceType)});
  }
  if (candidates.empty()) {
    return err(CompositorError::no_adapter(
        "no Vulkan 1.3 device with graphics, dynamic rendering and synchronization2 (" +
        std::to_string(physical.size()) + " devices seen)"));
  }
  const detail::Candidate* best = &candidates.front();
  for (const auto& c : candidates) {
    if (c.rank < best->rank) best = &c;
  }
  dev->physical = best->device;
  dev->queue_family = best->family;
  VkPhysicalDeviceProperties props;
  vkGetPhysicalDeviceProperties(dev->physical, &props);
  dev->name = props.deviceName;
  dev->limits = props.limits;
  vkGetPhysicalDeviceMemoryProperties(dev->physical, &dev->memory);

  const float priority = 1.0f;
  VkDeviceQueueCreateInfo qci{};
  qci.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
  qci.queueFamilyIndex = dev->queue_family;
  qci.queueCount = 1;
  qci.pQueuePriorities = &priority;
  VkPhysicalDeviceVulkan13Features f13{};
  f13.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES;
  f13.dynamicRendering = VK_TRUE;
  f13.synchronization2 = VK_TRUE;
  // Every 1.3 device has it; compute shaders compiled for 1.3 state their group size with it.
  f13.maintenance4 = VK_TRUE;
  VkPhysicalDeviceFeatures2 f2{};
  f2.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2;
  f2.pNext = &f13;
  VkDeviceCreateInfo dci{};
  dci.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
  dci.pNext = &f2;
  dci.queueCreateInfoCount = 1;
  dci.pQueueCreateInfos = &qci;
  r = vkCreateDevice(dev->physical, &dci, nullptr, &dev->device);
  if (r != VK_SUCCESS) {
    dev->device = VK_NULL_HANDLE;
    return err(CompositorError::request_device(dev->name + ": " + detail::vk_result_name(r)));
  }
  vkGetDeviceQueue(dev->device, dev->queue_family, 0, &dev->queue);
  if (dev->validation) {
    dev->set_object_name = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
        vkGetDeviceProcAddr(dev->device, "vkSetDebugUtilsObjectNameEXT"));
    dev->label(VK_OBJECT_TYPE_DEVICE, dev->device, "velmora-compositor");
  }
  core::log_debug(detail::kLogTarget, "GPU device ready", {{"device", dev->name}, {"validation", dev->validation}});
  GpuContext ctx;
  ctx.device = std::move(dev);
  return ctx;
}

}  // namespace velmora::compositor
