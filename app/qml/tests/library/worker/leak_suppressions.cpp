// Leak checking of the UI suites that run the real workers: they meet both the Vulkan driver's
// allocations (kept until the process ends, as in the render tests' leak_check.cpp) and Qt 6.4's
// own image leaks at exit (textures, and the pictures its SVG reader drew). One process has one
// suppression list, so it joins the two. The workers decode and render, so stacks are unwound the
// fast way (the slow way takes minutes here); Qt's libraries have no frame pointers, so a stack
// that starts inside Qt names only Qt's library, and those are what is listed. Allocations our
// own code makes still carry our frames and are still reported.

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

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvulkan\nleak:libVkLayer\nleak:libLLVM\nleak:libdrm\nleak:libxcb\nleak:libX11\n"
         "leak:libwayland\nleak:libicuuc\nleak:libfontconfig\nleak:libx264\nleak:libavcodec\n"
         "leak:QQuickImage::updatePaintNode\nleak:QQuickPixmap::load\n"
         "leak:libQt6Gui.so\nleak:libQt6Quick.so\nleak:libQt6Core.so\nleak:libqsvg.so\n";
}
