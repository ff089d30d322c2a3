#include "velmora/timeline/extent.hpp"

#include <algorithm>
#include <limits>

namespace velmora::timeline {

namespace {

bool positive_rate(std::int32_t num, std::int32_t den) { return num > 0 && den > 0; }

// A clip's end counted in another rate, converted to the view's and rounded up (toward zero for a
// negative value), saturated to 64 bits.
std::int64_t converted_end(const ClipSpan& clip, std::int32_t num, std::int32_t den) {
  const __int128 ticks = static_cast<__int128>(clip.start) + clip.length;
  const __int128 numerator = ticks * clip.rate_den * num;
  const __int128 denominator = static_cast<__int128>(clip.rate_num) * den;
  __int128 q = numerator / denominator;
  if (numerator > 0 && numerator % denominator != 0) ++q;
  constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
  constexpr __int128 kMin = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::clamp(q, kMin, kMax));
}

}  // namespace

SequenceExtent sequence_extent(const TimelineView& view) noexcept {
  std::int64_t end = 0;
  const bool view_rate = positive_rate(view.rate_num, view.rate_den);
  for (const Lane& lane : view.lanes) {
    for (const ClipSpan& clip : lane.clips) {
      const bool same = !positive_rate(clip.rate_num, clip.rate_den) || !view_rate ||
                        (clip.rate_num == view.rate_num && clip.rate_den == view.rate_den);
      end = std::max(end, same ? std::int64_t{clip.start} + clip.length : converted_end(clip, view.rate_num, view.rate_den));
    }
  }
  return SequenceExtent{view.rate_num, view.rate_den, saturate(end)};
}

}  // namespace velmora::timeline
