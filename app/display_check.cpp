// Looking for a display before Qt does.

#include "display_check.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

#include "velmora/core/format.hpp"

namespace velmora::app {

namespace {

constexpr std::string_view kNoDisplay =
    R"(there is no display to show the window on ({}). Run Velmora in a desktop session, or on a virtual X server: xvfb-run -s "-screen 0 1920x1080x24" ./scripts/run)";
constexpr std::string_view kNoVariable = R"(neither DISPLAY nor WAYLAND_DISPLAY is set)";
constexpr std::string_view kUnreachable = R"(the X display "{}" cannot be reached)";

// The check's connection stays open for the life of the process: a bare X server (xvfb-run's)
// resets when its last client leaves, and during that reset it refuses the windowing layer's own
// connection that follows a moment later.
void* g_held_connection = nullptr;

// xcb_connect through the library the windowing layer itself loads, so the check needs nothing
// at build time.
bool x_display_reachable(const char* display) {
  void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (xcb == nullptr) return true;  // no X library to ask: leave the answer to the windowing layer
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  auto has_error = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
  if (connect == nullptr || has_error == nullptr || disconnect == nullptr) {
    ::dlclose(xcb);
    return true;
  }
  void* c = connect(display, nullptr);
  const bool reachable = c != nullptr && has_error(c) == 0;
  if (!reachable) {
    if (c != nullptr) disconnect(c);
    ::dlclose(xcb);
    return false;
  }
  g_held_connection = c;  // the library stays loaded with it
  return true;
}

}  // namespace

std::optional<std::string> missing_display() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool x_platform = platform == nullptr || std::string_view(platform).empty() || std::string_view(platform).starts_with("xcb");
  if (!x_platform) return std::nullopt;  // a platform chosen on purpose (wayland, offscreen, vnc ...)
  if (display == nullptr || *display == '\0') {
    if (wayland != nullptr && *wayland != '\0' && platform == nullptr) return std::nullopt;
    return core::fill(kNoDisplay, {kNoVariable});
  }
  if (!x_display_reachable(display)) return core::fill(kNoDisplay, {core::fill(kUnreachable, {display})});
  return std::nullopt;
}

}  // namespace velmora::app
