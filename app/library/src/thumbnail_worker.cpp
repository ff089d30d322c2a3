// The thumbnail thread: a first-in, first-out queue, one picture per request.

#include <deque>

#include "letterbox.hpp"
#include "scratch.hpp"
#include "texts_media.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/library/thumbnails.hpp"
#include "velmora/media/waveform.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetThumbnails;

struct ThumbState {
  ThumbnailWorkerEnv env;
  std::deque<worker::ThumbnailRequest> queue;
  std::optional<render::Renderer> renderer;
};

std::string_view kind_text(worker::ThumbnailKind k) {
  switch (k) {
    case worker::ThumbnailKind::Video: return "Video";
    case worker::ThumbnailKind::AudioOnly: return "Audio";
    case worker::ThumbnailKind::StillImage: return "Image";
  }
  return "Video";
}

core::Result<core::RgbaImage, std::string> render_visual(ThumbState& st, const std::filesystem::path& path) {
  if (!st.renderer) {
    auto made = render::renderer_new();
    if (!made) return core::err(made.error().display());
    st.renderer.emplace(std::move(*made));
  }
  auto probe = media::probe_media_file(path.string());
  if (!probe) return core::err(probe.error().display());
  auto scratch = scratch_source_new("thumbnail", path, *probe, ScratchKind::Preview);
  if (!scratch) return core::err(scratch.error());
  const std::int64_t frame = thumbnail_frame_index(scratch->rate, scratch->length);
  auto image = render::render_timeline_frame(*st.renderer, scratch->project, core::RationalTime(frame, scratch->rate),
                                             kVisualThumbnailSide, kVisualThumbnailSide);
  for (const auto& [id, m] : scratch->project.media) render::renderer_forget_media(*st.renderer, id);
  if (!image) return core::err(image.error().display());
  return letterbox(std::move(*image), kVisualThumbnailSide, kVisualThumbnailSide,
                   scratch->project.timeline.canvas.background);
}

core::Result<core::RgbaImage, std::string> make_thumbnail(ThumbState& st, const worker::ThumbnailRequest& r) {
  if (r.kind == worker::ThumbnailKind::AudioOnly) {
    auto peaks = media::waveform_peaks(r.path.string(), kAudioThumbnailBars);
    if (!peaks) return core::err(peaks.error().display());
    return draw_audio_thumbnail(*peaks);
  }
  return render_visual(st, r.path);
}

void run(ThumbState& st, const worker::ThumbnailRequest& r) {
  auto image = make_thumbnail(st, r);
  if (!image) {
    core::log_error(T, core::fill(texts::kThumbnailFailed, {image.error()}),
                    {{"media_id", r.media.value}, {"path", r.path.string()}});
    return;
  }
  core::log_info(T, texts::kThumbnailReady,
                 {{"media_id", r.media.value}, {"width", image->width}, {"height", image->height}, {"kind", kind_text(r.kind)}});
  auto picture = std::make_shared<const core::RgbaImage>(std::move(*image));
  PictureCaches* caches = st.env.caches;
  ThumbnailsView* view = st.env.view;
  auto closure = [caches, view, picture, media = r.media, version = media_file_version(r.path)] {
    if (caches == nullptr || !caches->on_ui_thread()) return;
    caches->thumbnail_insert(media, version, picture);
    if (view != nullptr) view->set_media_thumbnail(media, version, picture);
  };
  auto posted = st.env.poster ? st.env.poster->post(std::move(closure))
                              : core::Result<void, std::string>(core::err(std::string(core::kNoUiEventLoopText)));
  if (!posted) core::log_error(T, core::fill(texts::kThumbnailDeliveryFailed, {posted.error()}), {{"media_id", r.media.value}});
}

void drain(ThumbState& st, core::Receiver<worker::ThumbnailRequest>& rx) {
  while (auto r = rx.try_recv()) st.queue.push_back(std::move(*r));
}

}  // namespace

void thumbnails_worker_loop(core::Receiver<worker::ThumbnailRequest> requests, ThumbnailWorkerEnv env,
                            const core::CancelToken& stop) {
  ThumbState st{std::move(env), {}, std::nullopt};
  while (!stop.is_cancelled()) {
    if (st.queue.empty()) {
      auto r = next_request(requests, stop);
      if (!r) return;
      st.queue.push_back(std::move(*r));
    }
    drain(st, requests);
    if (st.env.activity && preview_activity_holds_back(*st.env.activity)) {
      auto r = next_request_within(requests, stop, kHoldBackPoll);
      if (r) {
        st.queue.push_back(std::move(*r));
      } else if (r.error() == core::RecvError::Disconnected) {
        return;
      }
      continue;
    }
    worker::ThumbnailRequest next = std::move(st.queue.front());
    st.queue.pop_front();
    run(st, next);
  }
}

WorkerSpawn<worker::ThumbnailRequest> spawn_thumbnail_worker(ThumbnailWorkerEnv env) {
  return spawn_worker<worker::ThumbnailRequest>(
      std::string(texts::kThumbsThreadName),
      [env = std::move(env)](core::Receiver<worker::ThumbnailRequest> rx, const core::CancelToken& stop) mutable {
        thumbnails_worker_loop(std::move(rx), std::move(env), stop);
      });
}

}  // namespace velmora::library
