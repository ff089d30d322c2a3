#pragma once
// A device the test drives by hand, and projects with sound.

#include "fixture.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/library/audio.hpp"
#include "velmora/models/edits/media.hpp"

namespace velmora::library::testing {

class HandDevice final : public AudioDeviceLayer {
 public:
  std::uint16_t channels = 2;
  std::optional<std::string> refuse;  // output_channels fails with this text
  AudioDataCallback data;

  core::Result<std::uint16_t, std::string> output_channels() override {
    if (refuse) return core::err(*refuse);
    return channels;
  }
  core::Result<std::unique_ptr<AudioStream>, std::string> open_stream(std::uint16_t, AudioDataCallback d,
                                                                      AudioErrorCallback) override {
    data = std::move(d);
    return std::unique_ptr<AudioStream>(std::make_unique<Stream>(this));
  }
  // One device callback of `frames` frames.
  std::vector<float> pull(std::size_t frames) {
    std::vector<float> out(frames * channels, 1.0F);
    if (data) data(out.data(), out.size(), channels);
    return out;
  }

 private:
  struct Stream final : AudioStream {
    explicit Stream(HandDevice* d) : device(d) {}
    ~Stream() override { device->data = nullptr; }
    core::Result<void, std::string> start() override { return {}; }
    HandDevice* device;
  };
};

// A project at 30/1 with one audio clip of `file` from tick 0 for `ticks`.
inline worker::MixerProject sound_project(const fs::path& file, std::int64_t ticks,
                                                            core::Rational rate = {30, 1}) {
  models::Project p = engine::project_new("sound", rate.num, rate.den);
  models::MediaSource m;
  m.id = models::id_allocate<models::MediaId>().value();
  m.path = file;
  m.frame_rate = {1000, 1};
  m.duration = core::RationalTime(60'000, {1000, 1});
  m.has_audio = true;
  models::project_insert_media(p, m);
  models::Track t;
  t.id = models::id_allocate<models::TrackId>().value();
  t.kind = models::TrackKind::Audio;
  t.name = "A1";
  models::timeline_add_track(p.timeline, t);
  const std::int64_t ms = ticks * 1000 * rate.den / rate.num;
  auto clip = models::project_insert_media_clip(p, t.id, m.id,
                                                core::TimeRange({0, {1000, 1}}, {ms, {1000, 1}}), {0, rate});
  EXPECT_TRUE(clip.has_value());
  return worker::MixerProject(new models::Project(std::move(p)));
}

inline bool any_sound(const std::vector<float>& s) {
  return std::any_of(s.begin(), s.end(), [](float v) { return v != 0.0F; });
}

}  // namespace velmora::library::testing
