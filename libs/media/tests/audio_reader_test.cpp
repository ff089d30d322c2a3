#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>

#include "fixtures.hpp"
#include "pcm_source.hpp"

namespace velmora::media {
namespace {

using core::DecodeError;
using testing::fixture;

// A scripted source: each read hands out the next block; positioning picks a new script.
class FakeSource final : public PcmSource {
 public:
  struct Block {
    std::int64_t timestamp;
    std::vector<float> samples;  // interleaved at the source's channels
  };

  FakeSource(PcmFormat format, std::vector<Block> blocks, int* reads = nullptr)
      : format_(format), blocks_(blocks.begin(), blocks.end()), reads_(reads) {}

  // What the source delivers after set_position(hns): blocks_from(hns).
  std::function<std::vector<Block>(std::int64_t)> blocks_from;
  bool fail_positioning = false;
  bool never_deliver = false;
  std::vector<std::int64_t> positions;

  PcmFormat format() const override { return format_; }

  core::Result<void, DecodeError> read(PcmRead& out) override {
    if (reads_) ++*reads_;
    if (never_deliver) return {};
    if (blocks_.empty()) {
      out.end_of_stream = true;
      return {};
    }
    const Block b = blocks_.front();
    blocks_.pop_front();
    out.has_sample = true;
    out.timestamp = b.timestamp;
    if (format_.is_i16) {
      for (float s : b.samples) {
        const auto v = static_cast<std::int16_t>(s);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.bytes.insert(out.bytes.end(), p, p + 2);
      }
    } else {
      const auto* p = reinterpret_cast<const std::uint8_t*>(b.samples.data());
      out.bytes.assign(p, p + b.samples.size() * 4);
    }
    return {};
  }

  core::Result<void, DecodeError> set_position(std::int64_t hns) override {
    if (fail_positioning) return core::err(DecodeError::seek("refused"));
    positions.push_back(hns);
    auto next = blocks_from ? blocks_from(hns) : std::vector<Block>{};
    blocks_.assign(next.begin(), next.end());
    return {};
  }

 private:
  PcmFormat format_;
  std::deque<Block> blocks_;
  int* reads_;
};

// A block of `frames` stereo frames whose left sample is the source frame index and whose right
// sample is its negative, stamped at `first` frames of 48 kHz.
FakeSource::Block stereo_ramp(std::int64_t first, std::int64_t frames) {
  FakeSource::Block b{first * 10'000'000 / 48'000, {}};
  for (std::int64_t i = 0; i < frames; ++i) {
    b.samples.push_back(static_cast<float>(first + i));
    b.samples.push_back(-static_cast<float>(first + i));
  }
  return b;
}

constexpr PcmFormat kStereo48k{48'000, 2, false};

TEST(AudioChannelMap, TableOfLayouts) {
  struct Case {
    std::vector<float> in;
    std::vector<float> out;
  };
  const float k = 0.70710678f;
  const Case cases[] = {
      {{0.25f, -0.5f}, {0.25f, -0.5f}},                          // same layout
      {{0.5f}, {0.5f, 0.5f, 0.5f}},                               // mono everywhere
      {{0.2f, 0.4f}, {0.3f}},                                     // mean for mono
      {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f}},                         // extra sources dropped
      {{0.1f, 0.2f}, {0.1f, 0.2f, 0.2f, 0.2f}},                   // last source repeated
      {{0.0f, 0.0f, 0.5f, 0.9f, 0.0f, 0.0f}, {0.5f * k, 0.5f * k}},  // 5.1: centre kept, LFE dropped
      {{0.1f, 0.2f, 0.0f, 0.0f, 0.4f, 0.8f}, {0.1f + 0.4f * k, 0.2f + 0.8f * k}},
  };
  for (const auto& c : cases) {
    std::vector<float> out(c.out.size(), -9.0f);
    map_channels(c.in, out);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.out[i]) << c.in.size() << "→" << i;
  }
}

TEST(AudioReaderCore, ResamplesLinearlyAndSpreadsMonoOverBothChannels) {
  // 44.1 kHz mono ramp: sample i has value i.
  std::vector<FakeSource::Block> blocks;
  for (int b = 0; b < 50; ++b) {
    FakeSource::Block block{static_cast<std::int64_t>(b) * 1024 * 10'000'000 / 44'100, {}};
    for (int i = 0; i < 1024; ++i) block.samples.push_back(static_cast<float>(b * 1024 + i));
    blocks.push_back(block);
  }
  auto reader = make_buffered_audio_reader(std::make_unique<FakeSource>(PcmFormat{44'100, 1, false}, blocks),
                                           48'000, 2, std::nullopt);
  std::vector<float> out(2 * 48'001);
  auto got = reader->read(out);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got.value(), 48'001u);
  for (std::size_t k : {0u, 1u, 2u, 1000u, 48'000u}) {
    const double expected = static_cast<double>(k) * 44'100.0 / 48'000.0;
    EXPECT_NEAR(out[2 * k], expected, 1e-2) << k;
    EXPECT_EQ(out[2 * k], out[2 * k + 1]);
  }
  // 48000 output frames span exactly 44100 source frames.
  EXPECT_FLOAT_EQ(out[2 * 48'000], 44'100.0f);
}

TEST(AudioReaderCore, ConvertsSixteenBitSamples) {
  auto reader = make_buffered_audio_reader(
      std::make_unique<FakeSource>(PcmFormat{48'000, 1, true},
                                   std::vector<FakeSource::Block>{{0, {16384.0f, -32768.0f, 32767.0f}}}),
      48'000, 1, std::nullopt);
  std::vector<float> out(3);
  ASSERT_EQ(reader->read(out).value(), 3u);
  EXPECT_EQ(out, (std::vector<float>{0.5f, -1.0f, 32767.0f / 32768.0f}));
}

TEST(AudioReaderCore, SeekIsExactToTheFrame) {
  // After positioning, the source resumes at `resume` frames.
  for (std::int64_t resume : {47'000, 48'000, 48'010}) {
    auto source = std::make_unique<FakeSource>(kStereo48k, std::vector<FakeSource::Block>{stereo_ramp(0, 4800)});
    source->blocks_from = [resume](std::int64_t) {
      return std::vector<FakeSource::Block>{stereo_ramp(resume, 2000), stereo_ramp(resume + 2000, 2000)};
    };
    auto reader = make_buffered_audio_reader(std::move(source), 48'000, 2, std::nullopt);
    EXPECT_FALSE(reader->position().has_value());
    ASSERT_TRUE(reader->seek(48'000).has_value());
    const std::int64_t first = std::max<std::int64_t>(resume, 48'000);
    EXPECT_EQ(reader->position(), first) << resume;
    std::vector<float> out(2 * 100);
    ASSERT_EQ(reader->read(out).value(), 100u);
    EXPECT_EQ(out[0], static_cast<float>(first)) << resume;
    EXPECT_EQ(out[1], -static_cast<float>(first));
    EXPECT_EQ(reader->position(), first + 100);
  }
}

TEST(AudioReaderCore, ShortForwardSeeksDecodeThroughAndNegativeSeeksClamp) {
  auto owned = std::make_unique<FakeSource>(kStereo48k, std::vector<FakeSource::Block>{stereo_ramp(0, 96'000)});
  FakeSource* source = owned.get();
  source->blocks_from = [](std::int64_t hns) {
    return std::vector<FakeSource::Block>{stereo_ramp(hns * 48'000 / 10'000'000, 1000)};
  };
  auto reader = make_buffered_audio_reader(std::move(owned), 48'000, 2, std::nullopt);
  std::vector<float> out(2 * 10);
  ASSERT_EQ(reader->read(out).value(), 10u);
  ASSERT_TRUE(reader->seek(10 + 48'000).has_value());  // one second ahead: no repositioning
  EXPECT_TRUE(source->positions.empty());
  ASSERT_EQ(reader->read(out).value(), 10u);
  EXPECT_EQ(out[0], 48'010.0f);
  ASSERT_TRUE(reader->seek(-5).has_value());
  ASSERT_EQ(source->positions, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(reader->position(), 0);
  ASSERT_EQ(reader->read(out).value(), 10u);
  EXPECT_EQ(out[0], 0.0f);
}

TEST(AudioReaderCore, SeekPastTheEndReadsNothingWithoutTouchingTheSource) {
  int reads = 0;
  auto owned = std::make_unique<FakeSource>(kStereo48k, std::vector<FakeSource::Block>{stereo_ramp(0, 100)}, &reads);
  FakeSource* source = owned.get();
  auto reader = make_buffered_audio_reader(std::move(owned), 48'000, 2, std::uint64_t{96'000});
  ASSERT_TRUE(reader->seek(96'000).has_value());
  std::vector<float> out(20);
  EXPECT_EQ(reader->read(out).value(), 0u);
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(source->positions.empty());
}

TEST(AudioReaderCore, GapsBecomeSilenceAndPartialFramesStayUntouched) {
  // Frames 0..9, then the source jumps to frame 15.
  auto reader = make_buffered_audio_reader(
      std::make_unique<FakeSource>(kStereo48k, std::vector<FakeSource::Block>{stereo_ramp(0, 10), stereo_ramp(15, 10)}),
      48'000, 2, std::nullopt);
  std::vector<float> first(5, 7.0f);
  ASSERT_EQ(reader->read(first).value(), 2u);
  EXPECT_EQ(first[4], 7.0f);
  std::vector<float> rest(2 * 30, 7.0f);
  ASSERT_EQ(reader->read(rest).value(), 23u);
  EXPECT_EQ(rest[2 * 7], 9.0f);   // frame 9
  EXPECT_EQ(rest[2 * 8], 0.0f);   // frames 10..14 are silence
  EXPECT_EQ(rest[2 * 12], 0.0f);
  EXPECT_EQ(rest[2 * 13], 15.0f);
  EXPECT_EQ(rest[2 * 23], 7.0f);  // past the end: untouched
}

TEST(AudioReaderCore, FailuresKeepTheFixedTextsAndTheState) {
  auto owned = std::make_unique<FakeSource>(kStereo48k, std::vector<FakeSource::Block>{stereo_ramp(0, 100)});
  FakeSource* source = owned.get();
  auto reader = make_buffered_audio_reader(std::move(owned), 48'000, 2, std::nullopt);
  std::vector<float> out(20);
  ASSERT_EQ(reader->read(out).value(), 10u);
  source->fail_positioning = true;
  auto s = reader->seek(90'000);
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error().display(), "seek failed: refused");
  EXPECT_EQ(reader->position(), 10);
  ASSERT_EQ(reader->read(out).value(), 10u);
  EXPECT_EQ(out[0], 10.0f);

  auto silent = std::make_unique<FakeSource>(kStereo48k, std::vector<FakeSource::Block>{});
  silent->never_deliver = true;
  auto stuck = make_buffered_audio_reader(std::move(silent), 48'000, 2, std::nullopt);
  auto r = stuck->read(out);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "decode failed: the decoder produced no audio within the read budget");
}

// Reads a whole file; returns the interleaved samples.
std::vector<float> read_all(AudioReader& reader, std::uint16_t channels) {
  std::vector<float> all;
  std::vector<float> block(4096 * channels);
  while (true) {
    auto got = reader.read(block);
    EXPECT_TRUE(got.has_value()) << got.error().display();
    if (!got || got.value() == 0) break;
    all.insert(all.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got.value() * channels));
  }
  return all;
}

float peak(const std::vector<float>& s, std::size_t channel, std::size_t channels) {
  float m = 0.0f;
  for (std::size_t i = channel; i < s.size(); i += channels) m = std::max(m, std::fabs(s[i]));
  return m;
}

TEST(AudioReader, SurroundDownmixKeepsTheCentreOnBothRoads) {
  for (AudioRoad road : {AudioRoad::Exact, AudioRoad::Native}) {
    auto reader = open_audio_reader_on(fixture("surround.wav"), 48'000, 2, road);
    ASSERT_TRUE(reader.has_value()) << reader.error().display();
    const auto samples = read_all(*reader.value(), 2);
    EXPECT_NEAR(static_cast<double>(samples.size()), 96'000.0, 2'000.0);
    // The tone lives only in the centre channel; at -3 dB it peaks near 0.125 × 0.707.
    EXPECT_NEAR(peak(samples, 0, 2), 0.0884, 0.01) << static_cast<int>(road);
    EXPECT_NEAR(peak(samples, 1, 2), 0.0884, 0.01) << static_cast<int>(road);
  }
}

TEST(AudioReader, DeliversTheRequestedRateOnBothRoads) {
  for (AudioRoad road : {AudioRoad::Exact, AudioRoad::Native}) {
    auto reader = open_audio_reader_on(fixture("tone44k.wav"), 48'000, 2, road);
    ASSERT_TRUE(reader.has_value()) << reader.error().display();
    const auto samples = read_all(*reader.value(), 2);
    EXPECT_NEAR(static_cast<double>(samples.size()) / 2.0, 48'000.0, 64.0) << static_cast<int>(road);
    EXPECT_NEAR(peak(samples, 0, 2), 0.0625, 0.003) << static_cast<int>(road);  // full level in both channels
    EXPECT_EQ(samples[2 * 1000], samples[2 * 1000 + 1]);
  }
}

TEST(AudioReader, ReadsCompressedAudioAndSeeksToTheFrame) {
  for (const char* name : {"av.mp4", "cover.mp3"}) {
    auto reader = open_audio_reader(fixture(name), 48'000, 2);
    ASSERT_TRUE(reader.has_value()) << reader.error().display();
    EXPECT_FALSE(reader.value()->position().has_value());
    ASSERT_TRUE(reader.value()->seek(24'000).has_value());
    EXPECT_EQ(reader.value()->position(), 24'000);
    const auto rest = read_all(*reader.value(), 2);
    EXPECT_NEAR(static_cast<double>(rest.size()) / 2.0, 24'000.0, 2'500.0) << name;
    EXPECT_GT(peak(rest, 0, 2), 0.05f) << name;
  }
}

TEST(AudioReader, RefusesWithTheFixedTexts) {
  struct Case {
    std::string path;
    std::uint32_t rate;
    std::uint16_t channels;
    std::string display;
  };
  const Case cases[] = {
      {fixture("av.mp4"), 0, 2, "unsupported: zero audio rate or channels"},
      {fixture("av.mp4"), 48'000, 0, "unsupported: zero audio rate or channels"},
      {fixture("video_only.mp4"), 48'000, 2, "unsupported: no audio track found"},
      {fixture("garbage.bin"), 48'000, 2, "unsupported: FFmpeg does not recognize this container format"},
  };
  for (const auto& c : cases) {
    auto r = open_audio_reader(c.path, c.rate, c.channels);
    ASSERT_FALSE(r.has_value()) << c.path;
    EXPECT_EQ(r.error().display(), c.display);
  }
}

}  // namespace
}  // namespace velmora::media
