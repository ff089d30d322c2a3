#include "pacing.hpp"

#include <algorithm>
#include <thread>

namespace velmora::library {

bool sleep_unless_stopped(std::chrono::milliseconds d, const core::CancelToken& stop) {
  constexpr std::chrono::milliseconds kStep{20};
  const auto end = std::chrono::steady_clock::now() + d;
  while (!stop.is_cancelled()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return true;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kStep, end - now));
  }
  return false;
}

bool wait_for_quiet_preview(const PreviewActivity& activity, const core::CancelToken& stop) {
  while (preview_activity_holds_back(activity)) {
    if (!sleep_unless_stopped(kHoldBackPoll, stop)) return false;
  }
  return !stop.is_cancelled();
}

}  // namespace velmora::library
