// Leak checking of this test binary under AddressSanitizer. The Vulkan drivers and the
// validation layer (with the system libraries they pull in) keep allocations for the life of
// the process, and the loader unloads them before the leak report, which hides their names. So
// they are kept resident, and what they hold is not reported; leaks of our own code still are.

#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepVulkanDriversResident {
  KeepVulkanDriversResident() {
    for (const char* lib : {"libvulkan_lvp.so", "libvulkan_intel.so", "libvulkan_intel_hasvk.so",
                            "libvulkan_radeon.so", "libVkLayer_khronos_validation.so"}) {
      // Deliberately never closed: RTLD_NODELETE keeps the code mapped for the report.
      (void)dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    }
  }
};
const KeepVulkanDriversResident keep_drivers;

}  // namespace

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvulkan\n"
         "leak:libVkLayer\n"
         "leak:libLLVM\n"
         "leak:libdrm\n"
         "leak:libxcb\n"
         "leak:libX11\n"
         "leak:libwayland\n"
         "leak:libicuuc\n"
         "leak:libtwolame\n"
         "leak:libfontconfig\n";
}
