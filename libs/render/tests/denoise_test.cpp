#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "fake_reader.hpp"
#include "project_fixture.hpp"
#include "velmora/render/audio.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::render {
namespace {

using namespace testing;

TEST(DenoiseSource, FramesItsInputAndDropsTheFirstFrame) {
  auto inner = std::make_unique<FakeReader>(100000, 2, [](std::int64_t, std::size_t) { return 0.0f; });
  auto* fake = inner.get();
  DenoiseSource source(std::move(inner), 2);
  std::vector<float> out(200);
  auto got = source.read(out);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, 100u);
  EXPECT_EQ(fake->frames_read, 960);  // two 480-frame reads: the first frame is discarded
  EXPECT_EQ(source.queued_frames(), 380u);
  for (float v : out) EXPECT_NEAR(v, 0.0f, 1e-4f);  // silence in, silence out

  ASSERT_TRUE(source.seek(0));
  EXPECT_EQ(source.queued_frames(), 0u);
  fake->frames_read = 0;
  ASSERT_TRUE(source.read(out));
  EXPECT_EQ(fake->frames_read, 960);  // one frame dropped again after the seek
}

TEST(DenoiseSource, TrailingSamplesShortOfAFrameNeverComeOut) {
  DenoiseSource source(std::make_unique<FakeReader>(1000, 2, [](std::int64_t, std::size_t) { return 0.0f; }), 2);
  std::vector<float> out(2 * 2000);
  auto got = source.read(out);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, 480u);  // frame one dropped, frame two delivered, 40 frames left over
}

// Speech made by espeak-ng, mixed with steady noise: the suppressor must take noise away in the
// pauses while keeping the speech. Both packaged suppressors are measured; the mix-down uses the
// better one (logged here so the choice can be revisited).
TEST(NoiseSuppressor, ReducesNoiseOnNoisySpeech) {
  test_support::TempDir dir;
  const auto wav = dir.path() / "speech.raw";
  if (!run("espeak-ng -w '" + (dir.path() / "s.wav").string() + "' 'Velmora turns your clips into a film. " +
           "Speak clearly, then pause.'") ||
      !run("ffmpeg -v error -y -i '" + (dir.path() / "s.wav").string() + "' -ar 48000 -ac 1 -f f32le '" +
           wav.string() + "'")) {
    GTEST_SKIP() << "espeak-ng or ffmpeg unavailable";
  }
  std::ifstream in(wav, std::ios::binary);
  std::vector<float> speech;
  float sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) speech.push_back(sample * 0.5f);
  ASSERT_GT(speech.size(), 48000u);
  std::mt19937 rng(7);
  std::normal_distribution<float> noise(0.0f, 0.03f);
  std::vector<float> noisy(speech.size());
  for (std::size_t i = 0; i < speech.size(); ++i) noisy[i] = speech[i] + noise(rng);

  // Energy of what comes out, over what went in (dB), after the suppressor's start-up second.
  auto run_through = [](SuppressorKind kind, const std::vector<float>& input) {
    DenoiseSource source(std::make_unique<FakeReader>(static_cast<std::int64_t>(input.size()), 1,
                                                      [&](std::int64_t f, std::size_t) {
                                                        return input[static_cast<std::size_t>(f)];
                                                      }),
                         1, kind);
    std::vector<float> out(input.size());
    auto got = source.read(out);
    EXPECT_TRUE(got);
    out.resize(got ? static_cast<std::size_t>(*got) : 0);
    return out;
  };
  auto energy = [](const std::vector<float>& v, std::size_t from) {
    double e = 0.0;
    for (std::size_t k = from; k < v.size(); ++k) e += static_cast<double>(v[k]) * static_cast<double>(v[k]);
    return e;
  };
  std::vector<float> noise_only(noisy.size());
  for (auto& x : noise_only) x = noise(rng);
  struct Measure {
    double noise_db;   // noise removed from a noise-only input
    double speech_db;  // energy kept of the noisy speech, against the clean speech
  };
  auto measure = [&](SuppressorKind kind) {
    const auto quiet = run_through(kind, noise_only);
    const auto cleaned = run_through(kind, noisy);
    return Measure{10.0 * std::log10(energy(noise_only, 48000) / std::max(energy(quiet, 48000), 1e-12)),
                   10.0 * std::log10(energy(cleaned, 48000) / std::max(energy(speech, 48000), 1e-12))};
  };
  const Measure speex = measure(SuppressorKind::Speex);
  const Measure webrtc = measure(SuppressorKind::WebRtc);
  std::printf("noise removed: speex %.1f dB, webrtc %.1f dB; speech energy kept: speex %.1f dB, webrtc %.1f dB\n",
              speex.noise_db, webrtc.noise_db, speex.speech_db, webrtc.speech_db);
  const Measure chosen = kDefaultSuppressor == SuppressorKind::WebRtc ? webrtc : speex;
  EXPECT_GT(chosen.noise_db, 6.0);
  EXPECT_GT(chosen.speech_db, -6.0);  // the speech itself survives
  // The default is the one that removes more noise on this fixture.
  EXPECT_GE(chosen.noise_db, std::max(speex.noise_db, webrtc.noise_db));
}

}  // namespace
}  // namespace velmora::render
