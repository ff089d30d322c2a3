// The strip worker's two jobs: filmstrip frames and waveform tiles of one media.

#include <algorithm>
#include <cmath>

#include "letterbox.hpp"
#include "strip_state.hpp"
#include "texts_media.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetStrips;

void post_or_log(StripState& st, std::function<void()> closure, std::string_view failure, models::MediaId media) {
  auto posted = st.env.poster ? st.env.poster->post(std::move(closure))
                              : core::Result<void, std::string>(core::err(std::string(core::kNoUiEventLoopText)));
  if (!posted) core::log_error(T, core::fill(failure, {posted.error()}), {{"media_id", media.value}});
}

// The one-clip project of a media, made on first need from its proxy or its registered file.
ScratchSource* scratch_of(StripState& st, models::MediaId media) {
  if (ScratchSource* s = st.scratch.find(media)) return s;
  auto reg = st.registrations.find(media);
  if (reg == st.registrations.end()) {
    core::log_error(T, texts::kFilmstripUnregistered, {{"media_id", media.value}});
    st.filmstrip_failures.insert(media);
    return nullptr;
  }
  auto proxy = st.proxies.find(media);
  const std::filesystem::path file = proxy != st.proxies.end() ? proxy->second : reg->second.path;
  auto probe = media::probe_media_file(file.string());
  auto made = probe ? scratch_source_new("strip", file, *probe, ScratchKind::Preview)
                    : core::Result<ScratchSource, std::string>(core::err(probe.error().display()));
  if (!made) {
    core::log_error(T, core::fill(texts::kFilmstripOpenFailed, {made.error()}), {{"media_id", media.value}});
    st.filmstrip_failures.insert(media);
    return nullptr;
  }
  return &st.scratch.put(media, std::move(*made));
}

render::Renderer* renderer_of(StripState& st, models::MediaId media) {
  if (st.renderer) return &*st.renderer;
  auto made = render::renderer_new();
  if (!made) {
    core::log_error(T, core::fill(texts::kStripRendererFailed, {made.error().display()}));
    st.filmstrip_failures.insert(media);
    return nullptr;
  }
  st.renderer.emplace(std::move(*made));
  return &*st.renderer;
}

SharedPicture filmstrip_picture(StripState& st, models::MediaId media, std::int64_t time_us) {
  if (st.filmstrip_failures.contains(media)) return nullptr;
  ScratchSource* s = scratch_of(st, media);
  if (s == nullptr) return nullptr;
  render::Renderer* r = renderer_of(st, media);
  if (r == nullptr) return nullptr;
  const double at = static_cast<double>(time_us) / 1'000'000.0 * s->rate.num / s->rate.den;
  const auto frame = static_cast<std::int64_t>(std::clamp(std::floor(at), 0.0, static_cast<double>(std::max<std::int64_t>(s->length - 1, 0))));
  auto image = render::render_timeline_frame(*r, s->project, core::RationalTime(frame, s->rate), kFilmstripWidth,
                                             kFilmstripHeight);
  if (!image) {
    core::log_error(T, core::fill(texts::kFilmstripRenderFailed, {image.error().display()}),
                    {{"media_id", media.value}, {"frame", frame}});
    return nullptr;
  }
  return std::make_shared<const core::RgbaImage>(
      letterbox(std::move(*image), kFilmstripWidth, kFilmstripHeight, s->project.timeline.canvas.background));
}

const media::WaveformPeaks* peaks_of(StripState& st, models::MediaId media) {
  if (const media::WaveformPeaks* p = st.peaks.find(media)) return p;
  if (st.waveform_failures.contains(media)) return nullptr;
  auto reg = st.registrations.find(media);
  if (reg == st.registrations.end()) {
    core::log_error(T, texts::kWaveformUnregistered, {{"media_id", media.value}});
    st.waveform_failures.insert(media);
    return nullptr;
  }
  auto peaks = media::waveform_at_resolution(reg->second.path.string(), kWaveformMaxPeaks, kWaveformPeaksPerSecond);
  if (!peaks) {
    core::log_error(T, core::fill(texts::kPeakDecodeFailed, {peaks.error().display()}),
                    {{"media_id", media.value}, {"path", reg->second.path.string()}});
    st.waveform_failures.insert(media);
    return nullptr;
  }
  core::log_info(T, texts::kPeaksComputed,
                 {{"media_id", media.value}, {"peaks", peaks->peaks.size()}, {"per_second", peaks->peaks_per_second}});
  return &st.peaks.put(media, std::move(*peaks));
}

}  // namespace

void run_filmstrip_job(StripState& st, const worker::StripFilmstrip& job) {
  if (job.times_us.empty()) return;
  std::vector<std::int64_t> times = job.times_us;
  std::sort(times.begin(), times.end());
  auto frames = std::make_shared<std::vector<FilmstripFrame>>();
  for (std::int64_t t : times) frames->push_back(FilmstripFrame{t, filmstrip_picture(st, job.media, t)});
  PictureCaches* caches = st.env.caches;
  StripsView* view = st.env.view;
  post_or_log(
      st,
      [caches, view, frames, media = job.media, version = job.version] {
        if (caches == nullptr || !caches->on_ui_thread()) return;
        caches->filmstrip_store(media, version, *frames, caches->next_stamp());
        if (view != nullptr) view->bump_strip_revision();
      },
      texts::kFilmstripDeliveryFailed, job.media);
}

void run_waveform_job(StripState& st, const worker::StripWaveform& job) {
  if (job.starts_us.empty()) return;
  const media::WaveformPeaks* peaks = peaks_of(st, job.media);
  const double span_s = static_cast<double>(waveform_tile_span_us(job.level)) / 1'000'000.0;
  auto tiles = std::make_shared<std::vector<WaveformTile>>();
  for (std::int64_t s : job.starts_us) {
    SharedPicture picture;
    if (peaks != nullptr) {
      picture = std::make_shared<const core::RgbaImage>(render_waveform_tile(
          peaks->peaks, peaks->peaks_per_second, static_cast<double>(s) / 1'000'000.0, span_s, kWaveformWidth,
          kWaveformHeight));
    }
    tiles->push_back(WaveformTile{s, std::move(picture)});
  }
  PictureCaches* caches = st.env.caches;
  StripsView* view = st.env.view;
  post_or_log(
      st,
      [caches, view, tiles, media = job.media, version = job.version, level = job.level] {
        if (caches == nullptr || !caches->on_ui_thread()) return;
        caches->waveform_store(media, version, level, *tiles, caches->next_stamp());
        if (view != nullptr) view->bump_strip_revision();
      },
      texts::kWaveformDeliveryFailed, job.media);
}

}  // namespace velmora::library
