#pragma once
// PreviewActivity: what the UI thread tells the proxy, strip and thumbnail workers about the
// preview, so they keep their work out of the way while the user plays or scrubs. The UI writes
// it; the workers read it with relaxed loads. Shared by reference count.
//
//   held back while   playing
//                     or fewer than 500 ms since the last preview frame request
//   the workers then look again every 100 ms

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>

namespace velmora::library {

inline constexpr std::uint64_t kNoFrameRequestYet = std::numeric_limits<std::uint64_t>::max();
inline constexpr std::uint64_t kQuietAfterFrameRequestMs = 500;
inline constexpr std::chrono::milliseconds kHoldBackPoll{100};

struct PreviewActivity {
  using Clock = std::chrono::steady_clock;

  explicit PreviewActivity(Clock::time_point start = Clock::now()) : started(start) {}

  const Clock::time_point started;
  // Milliseconds since `started` of the last preview frame request; kNoFrameRequestYet before one.
  std::atomic<std::uint64_t> last_frame_request_ms{kNoFrameRequestYet};
  std::atomic<bool> playing{false};
};

// UI thread: a preview frame was requested now (every seek included).
void preview_activity_note_frame_request(PreviewActivity& activity,
                                         PreviewActivity::Clock::time_point now = PreviewActivity::Clock::now());

// Whether background picture work should wait.
bool preview_activity_holds_back(const PreviewActivity& activity,
                                 PreviewActivity::Clock::time_point now = PreviewActivity::Clock::now());

}  // namespace velmora::library
