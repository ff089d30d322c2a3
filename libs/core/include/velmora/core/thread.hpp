#pragma once
// Named worker threads. The full name ("velmora-text-presets") is kept for logs; the operating
// system is given its first 15 bytes, all that Linux keeps.

#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace velmora::core {

// Names the calling thread (full name for logs, cut for the OS).
void set_current_thread_name(std::string_view name);
// The full name given to this thread, or "" for a thread never named.
const std::string& current_thread_name();
// The name the OS is given: at most 15 bytes, cut on a UTF-8 character boundary.
std::string os_thread_name(std::string_view name);

template <class F>
std::thread spawn_named(std::string name, F&& body) {
  return std::thread([n = std::move(name), b = std::forward<F>(body)]() mutable {
    set_current_thread_name(n);
    b();
  });
}

}  // namespace velmora::core
