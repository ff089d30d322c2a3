#include "proxy.hpp"

#include "text_util.hpp"
#include "texts_worker.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetProxy;

}  // namespace

bool preview_bind_proxy(engine::Engine& engine, models::MediaId media, const std::filesystem::path& source,
                        const std::filesystem::path& proxy, FrameCache& cache, const PublishContext& ctx) {
  const models::MediaSource* entry = models::project_media_by_id(engine.project(), media);
  if (entry == nullptr) {
    core::log_info(T, texts::kProxyLeftPool, {{"media", media.value}});
    return false;
  }
  if (entry->path.lexically_normal() != source.lexically_normal()) {
    core::log_info(T, texts::kProxyRelinked, {{"media", media.value}});
    return false;
  }
  core::log_info(T, texts::kProxyBound, {{"media", media.value}, {"proxy", path_text(proxy)}});
  engine.bind_media_proxy(media, proxy);
  (void)cache.clear();
  // Pictures come from the proxy now; waveforms stay with the registered source file.
  if (ctx.strips) (void)ctx.strips->send(StripRequest(StripUseProxy{media, proxy}));
  return true;
}

void preview_project_maintenance(engine::Engine& engine, FrameCache& cache, const PublishContext& ctx) {
  const std::map<models::MediaId, models::MediaSource> pool = engine.project().media;  // ascending ids
  for (const auto& [id, media] : pool) engine.forget_media(id);
  if (ctx.strips) (void)ctx.strips->send(StripRequest(StripRefresh{}));
  (void)cache.clear();
  if (!ctx.proxies) return;
  for (const auto& [id, media] : pool) {
    const bool sound_only = media.width == 0 && media.has_audio;
    if (media.is_image || sound_only) continue;
    (void)ctx.proxies->send(ProxyRequest{media.path, id, media.width, media.height});
  }
}

}  // namespace velmora::worker
