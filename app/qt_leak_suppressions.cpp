// Leak checking of the program (and its whole-program test) under AddressSanitizer. Qt Quick's
// software scene graph (Qt 6.4) keeps an Image's texture and its picture past the window when
// the window goes at the end of the run (and when it was hidden before the item went, as the
// whole-program test does between two starts), and its SVG image reader's pictures (the preview's
// transport icons). Those allocations of Qt's image path are not reported; every other leak still
// is. Qt's libraries have no frame pointers, so stacks are unwound the slow way, or the names to
// match would be cut off. Outside sanitizer builds nothing calls these.

extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:malloc_context_size=30"; }

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:QQuickImage::updatePaintNode\n"
         "leak:QQuickPixmap::load\n"
         "leak:libqsvg.so\n";
}
