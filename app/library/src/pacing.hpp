#pragma once
// Waiting points of the background picture workers.

#include <chrono>

#include "velmora/core/cancel.hpp"
#include "velmora/library/activity.hpp"

namespace velmora::library {

// Sleeps `d` in steps short enough to notice `stop`; false when stop was raised.
bool sleep_unless_stopped(std::chrono::milliseconds d, const core::CancelToken& stop);

// Waits, polling every 100 ms, until the preview leaves room; false when stop was raised.
bool wait_for_quiet_preview(const PreviewActivity& activity, const core::CancelToken& stop);

}  // namespace velmora::library
