// Leak checking of the library suite with the real workers: it meets both the Vulkan driver's
// allocations (kept until the process ends, as in the render tests' leak_check.cpp) and Qt 6.4's
// own image-texture leak (as in the program's qt_leak_suppressions.cpp). One process has one
// suppression list, so it joins the two. Only system libraries and Qt's image path are listed;
// leaks of our own code are still reported.

#include <dlfcn.h>

namespace {

// The drivers stay mapped until the report, so their frames keep their names.
struct DriversStayLoaded {
  DriversStayLoaded() {
    const char* const libs[] = {"libvulkan_lvp.so", "libvulkan_intel.so", "libvulkan_radeon.so",
                                "libVkLayer_khronos_validation.so"};
    for (const char* lib : libs) (void)dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }
};
const DriversStayLoaded drivers_stay_loaded;

}  // namespace

extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:malloc_context_size=30"; }

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvulkan\nleak:libVkLayer\nleak:libLLVM\nleak:libdrm\nleak:libxcb\nleak:libX11\n"
         "leak:libwayland\nleak:libicuuc\nleak:libfontconfig\nleak:libx264\nleak:libavcodec\n"
         "leak:QQuickImage::updatePaintNode\nleak:QQuickPixmap::load\n";
}
