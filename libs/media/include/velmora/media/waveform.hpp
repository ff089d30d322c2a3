#pragma once
// Waveform peaks: a file's sound decoded once as 48 kHz mono and reduced to peak magnitudes in
// [0, 1], either as a fixed number of bars or at a density in time.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::media {

inline constexpr std::size_t kPeakReadBlock = 32768;

struct WaveformPeaks {
  std::vector<float> peaks;
  double peaks_per_second = 0.0;
};

// One value per `group` samples (the last group may be shorter): the largest |sample|, at most 1.
core::Result<std::vector<float>, core::DecodeError> read_peak_envelope(const std::string& path, std::size_t group);

// `buckets` bars over the whole sound (groups of 1024 samples reduced to the bars).
core::Result<std::vector<float>, core::DecodeError> waveform_peaks(const std::string& path, std::size_t buckets);

// About `peaks_per_second` values per second, reduced to at most `max_points`.
core::Result<WaveformPeaks, core::DecodeError> waveform_at_resolution(const std::string& path, std::size_t max_points,
                                                                      double peaks_per_second);

// The maximum of each bucket's share of `envelope` (n values, `buckets` buckets), for the buckets
// in [first, last): bucket i covers [⌊n·i/b⌋, ⌈n·(i+1)/b⌉) limited to at least one value.
std::vector<float> reduce_peaks_to_buckets(std::span<const float> envelope, std::size_t buckets, std::size_t first,
                                           std::size_t last);

// Samples per envelope value for a density: 48000 / rate rounded half away from zero, at least 1.
std::size_t peak_group_size(double peaks_per_second) noexcept;

// An envelope of groups of `group` samples as at most `max_points` peaks with their density.
WaveformPeaks peaks_from_envelope(std::vector<float> envelope, std::size_t max_points, std::size_t group);

}  // namespace velmora::media
