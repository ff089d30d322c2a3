#include "velmora/library/activity.hpp"

namespace velmora::library {

namespace {

std::uint64_t elapsed_ms(const PreviewActivity& a, PreviewActivity::Clock::time_point now) {
  if (now <= a.started) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - a.started).count());
}

}  // namespace

void preview_activity_note_frame_request(PreviewActivity& activity, PreviewActivity::Clock::time_point now) {
  activity.last_frame_request_ms.store(elapsed_ms(activity, now), std::memory_order_relaxed);
}

bool preview_activity_holds_back(const PreviewActivity& activity, PreviewActivity::Clock::time_point now) {
  if (activity.playing.load(std::memory_order_relaxed)) return true;
  const std::uint64_t last = activity.last_frame_request_ms.load(std::memory_order_relaxed);
  if (last == kNoFrameRequestYet) return false;
  const std::uint64_t since = elapsed_ms(activity, now);
  return (since > last ? since - last : 0) < kQuietAfterFrameRequestMs;
}

}  // namespace velmora::library
