// The audio mix-down: audible clips collected once with every time in 48 kHz sample frames,
// then mixed block by block (seek, read, retime, gain, add, clamp).

#include <algorithm>
#include <cmath>
#include <limits>

#include "velmora/models/effect_instance.hpp"
#include "velmora/models/retime.hpp"
#include "velmora/render/audio.hpp"

namespace velmora::render {

using core::err;

std::int64_t ticks_to_sample_frames(std::int64_t ticks, core::Rational rate) noexcept {
  if (!rate.is_valid()) return 0;
  const __int128 v = static_cast<__int128>(ticks) * kMixSampleRate * rate.den / rate.num;
  if (v > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
  if (v < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

std::optional<AudioMixdown> build_audio_mixdown(const models::Project& project) {
  const auto& tl = project.timeline;
  const core::Rational rate = tl.frame_rate;
  AudioMixdown mix;
  for (const auto& tid : tl.order) {
    const auto* track = models::timeline_track_by_id(tl, tid);
    if (track == nullptr || track->muted) continue;
    for (const models::Clip* clip : models::track_clips_sorted(*track)) {
      if (clip->freeze_frame || clip->reversed) continue;
      if (const float* v = clip->volume.constant_value(); v != nullptr && *v <= 0.0f) continue;
      if (!models::timeline_clip_plays_own_audio(tl, clip->id)) continue;
      const auto* m = clip->content.media();
      if (m == nullptr) continue;
      const auto* media = models::project_media_by_id(project, m->media);
      if (media == nullptr || !media->has_audio) continue;
      MixSource s;
      s.path = media->path;
      s.start = ticks_to_sample_frames(clip->timeline.start.value, rate);
      s.end = ticks_to_sample_frames(clip->timeline.start.value + clip->timeline.duration.value, rate);
      s.source_start = ticks_to_sample_frames(m->source.start.value, m->source.start.rate);
      if (clip->speed_curve.is_constant_of(1.0f)) {
        if (clip->speed.num == clip->speed.den) {
          s.time_map.kind = SourceTimeMap::Kind::Identity;
        } else {
          s.time_map = {SourceTimeMap::Kind::Ratio, clip->speed.num, clip->speed.den, {}};
        }
      } else {
        s.time_map = {SourceTimeMap::Kind::Curve, 1, 1, clip->speed_curve};
        s.source_length = ticks_to_sample_frames(m->source.duration.value, m->source.start.rate);
        s.average_speed = models::clip_average_speed(*clip);
      }
      s.volume = clip->volume;
      if (auto* kfs = s.volume.keyframes()) {
        for (auto& k : *kfs) k.tick = ticks_to_sample_frames(k.tick, rate);
      }
      s.fade_in = ticks_to_sample_frames(clip->fade_in, rate);
      s.fade_out = ticks_to_sample_frames(clip->fade_out, rate);
      s.denoise = clip->denoise;
      mix.sources.push_back(std::move(s));
    }
  }
  if (mix.sources.empty()) return std::nullopt;
  return mix;
}

namespace {

core::DecodeError step_error(std::string_view step, const MixSource& s, const core::DecodeError& e) {
  return core::DecodeError::decode(std::string(step) + " " + s.path.string() + ": " + e.display());
}

core::Result<void, core::DecodeError> open_mix_source(AudioMixdown& mix, MixSource& s) {
  auto opened = mix.open_reader ? mix.open_reader(s.path.string())
                                : media::open_audio_reader(s.path.string(), kMixSampleRate, 2);
  if (!opened) return err(step_error("open audio source", s, opened.error()));
  s.reader = std::move(*opened);
  if (s.denoise) s.reader = std::make_unique<DenoiseSource>(std::move(s.reader), 2);
  return {};
}

double map_source(const MixSource& s, std::int64_t l) {
  const double ld = static_cast<double>(l);
  switch (s.time_map.kind) {
    case SourceTimeMap::Kind::Identity: return ld;
    case SourceTimeMap::Kind::Ratio: return ld * static_cast<double>(s.time_map.num) / static_cast<double>(s.time_map.den);
    case SourceTimeMap::Kind::Curve: break;
  }
  double p = ld / static_cast<double>(std::max<std::int64_t>(s.end - s.start, 1));
  if (s.average_speed > 0.0) p = models::speed_curve_integral_at(s.time_map.curve, p) / s.average_speed;
  return p * static_cast<double>(s.source_length);
}

void mix_source_into(const MixSource& s, std::int64_t first_frame, std::size_t frames, std::size_t offset,
                     std::span<float> block, std::span<const float> input) {
  const std::size_t n = std::min(frames * 2, std::min(input.size(), block.size() - offset));
  if (s.volume.is_constant_of(1.0f) && s.fade_in == 0 && s.fade_out == 0) {
    for (std::size_t i = 0; i < n; ++i) block[offset + i] += input[i];
    return;
  }
  const std::int64_t length = s.end - s.start;
  for (std::size_t k = 0; 2 * k + 1 < n; ++k) {
    const std::int64_t local = first_frame + static_cast<std::int64_t>(k) - s.start;
    const float g = models::clip_gain_at(local, length, s.volume, s.fade_in, s.fade_out);
    block[offset + 2 * k] += g * input[2 * k];
    block[offset + 2 * k + 1] += g * input[2 * k + 1];
  }
}

}  // namespace

core::Result<void, core::DecodeError> mix_audio_block(AudioMixdown& mix, std::int64_t b_start, std::span<float> block) {
  std::fill(block.begin(), block.end(), 0.0f);
  const std::int64_t e_end = b_start + static_cast<std::int64_t>(block.size() / 2);
  for (auto& s : mix.sources) {
    if (s.start >= e_end || b_start >= s.end || s.exhausted) continue;
    const std::int64_t a = std::max(b_start, s.start);
    const std::int64_t b = std::min(e_end, s.end);
    if (!s.reader) {
      if (auto ok = open_mix_source(mix, s); !ok) return ok;
    }
    if (s.time_map.kind == SourceTimeMap::Kind::Identity) {
      const std::int64_t requested = s.source_start + (a - s.start);
      if (auto ok = s.reader->seek(requested); !ok) return err(step_error("seek audio source", s, ok.error()));
      std::int64_t a2 = a;
      if (auto pos = s.reader->position()) a2 = a + std::min(std::max<std::int64_t>(*pos - requested, 0), b - a);
      const auto frames = static_cast<std::size_t>(b - a2);
      mix.scratch.assign(frames * 2, 0.0f);
      if (frames == 0) continue;
      auto got = s.reader->read(mix.scratch);
      if (!got) return err(step_error("decode audio source", s, got.error()));
      if (*got < frames) s.exhausted = true;
      mix_source_into(s, a2, static_cast<std::size_t>(*got), static_cast<std::size_t>(2 * (a2 - b_start)), block,
                      std::span<const float>(mix.scratch).first(static_cast<std::size_t>(*got) * 2));
      continue;
    }
    double lo_v = std::numeric_limits<double>::infinity(), hi_v = -lo_v;
    std::vector<double> positions;
    positions.reserve(static_cast<std::size_t>(b - a));
    for (std::int64_t l = a - s.start; l < b - s.start; ++l) {
      const double p = map_source(s, l);
      positions.push_back(p);
      lo_v = std::min(lo_v, p);
      hi_v = std::max(hi_v, p);
    }
    const auto lo = static_cast<std::int64_t>(std::floor(lo_v));
    const std::int64_t n = static_cast<std::int64_t>(std::ceil(hi_v)) - lo + 1;
    if (n < 1) continue;
    if (auto ok = s.reader->seek(s.source_start + lo); !ok) return err(step_error("seek audio source", s, ok.error()));
    mix.source_window.assign(static_cast<std::size_t>(n) * 2, 0.0f);
    auto got = s.reader->read(mix.source_window);
    if (!got) return err(step_error("decode audio source", s, got.error()));
    if (*got < static_cast<std::uint64_t>(n)) s.exhausted = true;
    const std::size_t read = static_cast<std::size_t>(*got);
    mix.scratch.assign(positions.size() * 2, 0.0f);
    for (std::size_t k = 0; k < positions.size(); ++k) {
      const double x = positions[k] - static_cast<double>(lo);
      const double fi = std::max(std::floor(x), 0.0);
      const auto i = static_cast<std::size_t>(fi);
      const float f = static_cast<float>(x - fi);
      if (i >= read) continue;
      for (std::size_t ch = 0; ch < 2; ++ch) {
        const float s0 = mix.source_window[i * 2 + ch];
        mix.scratch[k * 2 + ch] = i + 1 < read ? s0 + (mix.source_window[(i + 1) * 2 + ch] - s0) * f : s0;
      }
    }
    mix_source_into(s, a, positions.size(), static_cast<std::size_t>(2 * (a - b_start)), block, mix.scratch);
  }
  for (float& v : block) v = std::clamp(v, -1.0f, 1.0f);
  return {};
}

}  // namespace velmora::render
