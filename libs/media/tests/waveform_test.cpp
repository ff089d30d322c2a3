#include "velmora/media/waveform.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "fixtures.hpp"

namespace velmora::media {
namespace {

using testing::fixture;

// 2 s of 48 kHz mono: a full-scale square wave, or samples at twice full scale.
std::string sound(const std::string& name, const std::string& filter) {
  const std::string path = testing::temp_path(name);
  EXPECT_TRUE(testing::run_program({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                    "aevalsrc=" + filter + ":s=48000:d=2", "-c:a", "pcm_f32le", path}));
  return path;
}

TEST(Waveform, EnvelopeGroupsAndFullScaleLimit) {
  const std::string square = sound("square.wav", "if(lt(mod(t*100\\,1)\\,0.5)\\,1\\,-1)");
  auto envelope = read_peak_envelope(square, 1024);
  ASSERT_TRUE(envelope.has_value()) << envelope.error().display();
  EXPECT_EQ(envelope.value().size(), 94u);  // 93 full groups and one of 768 samples
  for (float v : envelope.value()) EXPECT_EQ(v, 1.0f);

  const std::string loud = sound("loud.wav", "2*sin(2*PI*440*t)");
  auto limited = waveform_peaks(loud, 40);
  ASSERT_TRUE(limited.has_value()) << limited.error().display();
  ASSERT_EQ(limited.value().size(), 40u);
  for (float v : limited.value()) EXPECT_EQ(v, 1.0f);
}

TEST(Waveform, BucketsCoverTheEnvelopeAndRepeatWhenFew) {
  const std::vector<float> ten{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  const auto forty = reduce_peaks_to_buckets(ten, 40, 0, 40);
  ASSERT_EQ(forty.size(), 40u);
  for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(forty[i], ten[i / 4]) << i;
  EXPECT_EQ(reduce_peaks_to_buckets(ten, 3, 0, 3), (std::vector<float>{0.4f, 0.7f, 1.0f}));
  EXPECT_EQ(reduce_peaks_to_buckets(ten, 3, 1, 2), (std::vector<float>{0.7f}));
  const std::vector<float> with_nan{std::nanf(""), 0.25f};
  EXPECT_EQ(reduce_peaks_to_buckets(with_nan, 1, 0, 1), (std::vector<float>{0.25f}));
}

TEST(Waveform, ResolutionGroupsAndReduction) {
  EXPECT_EQ(peak_group_size(100.0), 480u);
  EXPECT_EQ(peak_group_size(30.0), 1600u);
  EXPECT_EQ(peak_group_size(7.0), 6857u);
  EXPECT_EQ(peak_group_size(1e9), 1u);
  // Ten hours at 100 per second reduced to two million points.
  const WaveformPeaks reduced = peaks_from_envelope(std::vector<float>(3'600'000, 0.5f), 2'000'000, 480);
  EXPECT_EQ(reduced.peaks.size(), 2'000'000u);
  EXPECT_NEAR(reduced.peaks_per_second, 55.5556, 1e-3);
  const WaveformPeaks kept = peaks_from_envelope(std::vector<float>(10, 0.5f), 100, 6857);
  EXPECT_EQ(kept.peaks.size(), 10u);
  EXPECT_DOUBLE_EQ(kept.peaks_per_second, 48'000.0 / 6857.0);

  auto at100 = waveform_at_resolution(fixture("tone44k.wav"), 2'000'000, 100.0);
  ASSERT_TRUE(at100.has_value()) << at100.error().display();
  EXPECT_EQ(at100.value().peaks_per_second, 100.0);
  EXPECT_NEAR(static_cast<double>(at100.value().peaks.size()), 100.0, 1.0);
}

TEST(Waveform, RefusalsKeepTheirTexts) {
  const std::string tone = fixture("tone44k.wav");
  struct Case {
    core::DecodeError error;
    std::string display;
  };
  const Case cases[] = {
      {waveform_peaks(tone, 0).error(), "unsupported: zero waveform buckets"},
      {waveform_at_resolution(tone, 10, 0.0).error(), "unsupported: invalid waveform resolution"},
      {waveform_at_resolution(tone, 10, std::nan("")).error(), "unsupported: invalid waveform resolution"},
      {waveform_at_resolution(tone, 0, 100.0).error(), "unsupported: invalid waveform resolution"},
      {waveform_peaks(fixture("video_only.mp4"), 40).error(), "unsupported: no audio track found"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.display(), c.display);
}

}  // namespace
}  // namespace velmora::media
