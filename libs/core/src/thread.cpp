#include "velmora/core/thread.hpp"

#include <pthread.h>

namespace velmora::core {
namespace {
thread_local std::string t_name;
}

std::string os_thread_name(std::string_view name) {
  constexpr std::size_t kMax = 15;  // Linux keeps 16 bytes with the terminator
  if (name.size() <= kMax) return std::string(name);
  std::size_t cut = kMax;
  // Never split a UTF-8 sequence: back up over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut));
}

void set_current_thread_name(std::string_view name) {
  t_name = std::string(name);
  pthread_setname_np(pthread_self(), os_thread_name(name).c_str());
}

const std::string& current_thread_name() { return t_name; }

}  // namespace velmora::core
