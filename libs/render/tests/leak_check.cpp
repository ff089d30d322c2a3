// Leak checking of the rendering tests under AddressSanitizer: the Vulkan driver and the system
// libraries it loads keep allocations until the process ends and are unloaded before the report,
// which would hide their names. They are kept mapped and their allocations are not reported;
// leaks of our own code still are.

#include <dlfcn.h>

namespace {

struct DriversStayLoaded {
  DriversStayLoaded() {
    const char* const libs[] = {"libvulkan_lvp.so", "libvulkan_intel.so", "libvulkan_radeon.so",
                                "libVkLayer_khronos_validation.so"};
    for (const char* lib : libs) (void)dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }
};
const DriversStayLoaded drivers_stay_loaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvulkan\nleak:libVkLayer\nleak:libLLVM\nleak:libdrm\nleak:libxcb\nleak:libX11\n"
         "leak:libwayland\nleak:libicuuc\nleak:libfontconfig\nleak:libx264\nleak:libavcodec\n";
}
