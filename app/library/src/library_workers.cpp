// Start-up and shut-down of the library's threads.

#include <system_error>

#include "velmora/compositor/text.hpp"
#include "velmora/core/log.hpp"
#include "velmora/library/library_workers.hpp"

namespace velmora::library {

namespace {

template <class W>
void stop(std::unique_ptr<W>& w) {
  if (w) w->request_stop();
}
template <class W>
void join(std::unique_ptr<W>& w) {
  if (w) w->shutdown();
}

template <class W, class Spawn>
bool take(std::unique_ptr<W>& slot, Spawn spawned, std::string& error) {
  if (!spawned) {
    error = spawned.error();
    return false;
  }
  slot = std::move(*spawned);
  return true;
}

}  // namespace

core::Result<std::unique_ptr<MediaWorkers>, std::string> MediaWorkers::start(MediaWorkersEnv env) {
  auto w = std::make_unique<MediaWorkers>();
  std::string error;
  const bool ok =
      take(w->thumbnails_, spawn_thumbnail_worker({env.poster, env.caches, env.thumbnails_view, env.activity}), error) &&
      take(w->strips_, spawn_strip_worker({env.poster, env.caches, env.strips_view, env.activity}), error) &&
      take(w->proxies_, spawn_proxy_worker({env.layout, w->slot_, env.activity}), error);
  if (!ok) return core::err(std::move(error));
  return w;
}

void MediaWorkers::connect(worker::PublishContext& context) const {
  context.thumbnails = thumbnails_->sender();
  context.strips = strips_->sender();
  context.proxies = proxies_->sender();
}

void MediaWorkers::shutdown() {
  stop(proxies_);
  stop(strips_);
  stop(thumbnails_);
  join(proxies_);
  join(strips_);
  join(thumbnails_);
  slot_->clear();
}

core::Result<std::unique_ptr<LibraryWorkers>, std::string> LibraryWorkers::start(LibraryWorkersEnv env) {
  auto w = std::make_unique<LibraryWorkers>();
  std::string error;
  auto catalog = [&env]<class View>(View* view) { return CatalogWorkerEnv<View>{env.poster, view, env.layout, env.api_base}; };
  AiMediaWorkerEnv ai;
  ai.poster = env.poster;
  ai.view = env.ai_media_view;
  ai.cache = env.cache;
  ai.import_media = preview_import_media(env.preview);
  ai.store = env.secret_store;
  const bool ok =
      take(w->templates,
           spawn_templates_worker({env.poster, env.templates_view, env.preview, env.cache, env.layout, w->template_apply,
                                   env.api_base}),
           error) &&
      take(w->ai_media, spawn_ai_media_worker(std::move(ai)), error) &&
      take(w->text_presets_worker, spawn_text_presets_worker(catalog(env.text_presets_view), w->text_presets), error) &&
      take(w->lottie_worker, spawn_lottie_worker(catalog(env.lottie_view), w->lottie), error) &&
      take(w->sfx, spawn_sfx_worker({catalog(env.sfx_view), env.cache, preview_import_media(env.preview)}), error) &&
      take(w->lut_worker, spawn_lut_catalog_worker(catalog(env.lut_view), w->luts), error);
  if (!ok) return core::err(std::move(error));
  try {
    w->fonts_ = std::thread([poster = env.poster, view = env.fonts_view, list = env.list_fonts] {
      std::vector<std::string> families = list ? list() : compositor::list_system_font_families();
      if (!poster || view == nullptr) return;
      (void)poster->post([view, families = std::move(families)]() mutable { view->set_font_families(std::move(families)); });
    });
  } catch (const std::system_error& e) {
    return core::err(e.code().message());
  }
  return w;
}

void LibraryWorkers::shutdown() {
  stop(templates);
  stop(ai_media);
  stop(text_presets_worker);
  stop(lottie_worker);
  stop(sfx);
  stop(lut_worker);
  join(templates);
  join(ai_media);
  join(text_presets_worker);
  join(lottie_worker);
  join(sfx);
  join(lut_worker);
  if (fonts_.joinable()) fonts_.join();
  template_apply->join_all();
}

}  // namespace velmora::library
