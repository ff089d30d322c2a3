#include "velmora/media/waveform.hpp"

#include <algorithm>
#include <cmath>

#include "texts.hpp"
#include "velmora/media/audio_reader.hpp"

namespace velmora::media {

using core::DecodeError;
using core::err;
using core::Result;

namespace {
constexpr std::uint32_t kPeakRate = 48'000;
}  // namespace

Result<std::vector<float>, DecodeError> read_peak_envelope(const std::string& path, std::size_t group) {
  auto opened = open_audio_reader(path, kPeakRate, 1);
  if (!opened) return err(std::move(opened).error());
  AudioReader& reader = *opened.value();
  const std::size_t g = std::max<std::size_t>(group, 1);
  std::vector<float> block(kPeakReadBlock);
  std::vector<float> envelope;
  float peak = 0.0f;
  std::size_t counter = 0;
  while (true) {
    auto got = reader.read(block);
    if (!got) return err(std::move(got).error());
    if (got.value() == 0) break;
    for (std::size_t i = 0; i < got.value(); ++i) {
      const float magnitude = std::min(std::fabs(block[i]), 1.0f);
      if (!std::isnan(magnitude)) peak = std::max(peak, magnitude);
      if (++counter == g) {
        envelope.push_back(peak);
        peak = 0.0f;
        counter = 0;
      }
    }
  }
  if (counter > 0) envelope.push_back(peak);
  return envelope;
}

std::vector<float> reduce_peaks_to_buckets(std::span<const float> e, std::size_t buckets, std::size_t first,
                                           std::size_t last) {
  std::vector<float> out;
  const std::size_t n = e.size();
  if (n == 0 || buckets == 0) return out;
  last = std::min(last, buckets);
  for (std::size_t i = first; i < last; ++i) {
    const auto lo = static_cast<std::size_t>(static_cast<unsigned __int128>(n) * i / buckets);
    const unsigned __int128 hi_num = static_cast<unsigned __int128>(n) * (i + 1);
    auto hi = static_cast<std::size_t>((hi_num + buckets - 1) / buckets);
    hi = std::min(std::max(hi, lo + 1), n);
    float peak = 0.0f;
    for (std::size_t k = lo; k < hi; ++k) {
      if (!std::isnan(e[k])) peak = std::max(peak, e[k]);
    }
    out.push_back(peak);
  }
  return out;
}

Result<std::vector<float>, DecodeError> waveform_peaks(const std::string& path, std::size_t buckets) {
  if (buckets == 0) return err(DecodeError::unsupported(std::string(texts::kZeroBuckets)));
  auto envelope = read_peak_envelope(path, 1024);
  if (!envelope) return err(std::move(envelope).error());
  if (envelope.value().empty()) return err(DecodeError::unsupported(std::string(texts::kNoSamples)));
  return reduce_peaks_to_buckets(envelope.value(), buckets, 0, buckets);
}

std::size_t peak_group_size(double peaks_per_second) noexcept {
  const double g = std::round(static_cast<double>(kPeakRate) / peaks_per_second);
  return g >= 1.0 ? static_cast<std::size_t>(g) : 1;
}

WaveformPeaks peaks_from_envelope(std::vector<float> envelope, std::size_t max_points, std::size_t group) {
  const double per_second = static_cast<double>(kPeakRate) / static_cast<double>(group);
  const std::size_t n = envelope.size();
  if (n <= max_points) return WaveformPeaks{std::move(envelope), per_second};
  return WaveformPeaks{reduce_peaks_to_buckets(envelope, max_points, 0, max_points),
                       per_second * static_cast<double>(max_points) / static_cast<double>(n)};
}

Result<WaveformPeaks, DecodeError> waveform_at_resolution(const std::string& path, std::size_t max_points,
                                                          double peaks_per_second) {
  if (!(peaks_per_second > 0.0) || max_points == 0) {
    return err(DecodeError::unsupported(std::string(texts::kInvalidResolution)));
  }
  const std::size_t group = peak_group_size(peaks_per_second);
  auto envelope = read_peak_envelope(path, group);
  if (!envelope) return err(std::move(envelope).error());
  if (envelope.value().empty()) return err(DecodeError::unsupported(std::string(texts::kNoSamples)));
  return peaks_from_envelope(std::move(envelope).value(), max_points, group);
}

}  // namespace velmora::media
