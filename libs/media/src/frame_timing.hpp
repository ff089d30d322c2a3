#pragma once
// The video decoder's timing decisions, kept free of I/O so they can be checked exactly: when to
// decode forward rather than seek, and which decoded frame answers a request for a time.

#include <optional>

#include "velmora/core/time.hpp"

namespace velmora::media {

// Seconds over which decoding forward frame by frame is expected to cost less than one seek:
// (seek_cost / frame_cost) frames, at least two frames and at most 10 s. fps is the frame rate
// when valid, else 30.
double forward_window_seconds(double seek_cost_ms, double frame_cost_ms, core::Rational frame_rate) noexcept;

enum class Road { Seek, Forward };

// frame_at's choice for `target` after the frame at `last_pts`.
Road choose_road(const std::optional<core::RationalTime>& last_pts, core::RationalTime target, double window_s,
                 core::Rational frame_rate) noexcept;

// frame_near's test: a target a short way ahead of `last_pts` is served by frame_at.
bool near_goes_forward(const std::optional<core::RationalTime>& last_pts, core::RationalTime target,
                       double window_s, core::Rational frame_rate) noexcept;

// Whether a frame stamped `pts` answers a request for `target`: at or after it, or at most one
// unit of pts's rate (and half a frame period) before it.
bool accepts_frame(core::RationalTime pts, core::RationalTime target, core::Rational frame_rate) noexcept;

// a is at or after b, by cross-multiplication in 128 bits.
bool at_or_after(core::RationalTime a, core::RationalTime b) noexcept;

// A time in 100 ns units, truncated toward zero; rate parts below 1 count as 1.
std::int64_t hundred_nanos_of(core::RationalTime t) noexcept;

}  // namespace velmora::media
