// AI media results into the project: thumbnails of images, and imports confirmed by the preview
// worker.

#include "ai_media_state.hpp"
#include "bounded_picture.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/core/hash.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetAiMedia;

}  // namespace

std::string ai_url_hash(const std::string& url) { return std::to_string(core::fnv1a_64(url)); }

void ai_fetch_thumbnail(AiState& st, std::size_t index, const std::string& url) {
  auto permit = cloud::download_cache_begin_download(*st.env.cache, "ai-thumbs/" + ai_url_hash(url) + ".img");
  if (!permit) return;
  if (!is_plain_file(permit->destination()) &&
      !cloud::cloud_download_to_file(url, permit->destination(), st.stop, nullptr)) {
    return;
  }
  auto picture = load_bounded_picture(permit->destination());
  cloud::download_cache_end_download(std::move(*permit));
  if (!picture) return;
  auto shared = std::make_shared<const core::RgbaImage>(std::move(*picture));
  ai_post(st, [index, shared](AiMediaView& v) { v.set_result_thumbnail(false, index, shared); });
}

void ai_import(AiState& st, const AiMediaImport& r) {
  const bool speech = r.kind == "tts";
  auto& list = speech ? st.speech : st.visual;
  if (r.index >= list.size() || !list[r.index].url) return;
  const GeneratedItem item = list[r.index];
  const char* fallback = item.kind == 0 ? "png" : item.kind == 1 ? "mp4" : "wav";
  const std::string key = "ai/" + ai_url_hash(*item.url) + "." + cloud::url_file_extension(*item.url).value_or(fallback);
  auto permit = cloud::download_cache_begin_download(*st.env.cache, key);
  if (!permit) {
    core::log_warn(T, core::fill(texts::kAiCachePathFailed, {cloud::cloud_error_fmt(permit.error())}));
    return;
  }
  const fs::path file = permit->destination();
  bool fresh = false;
  if (!cloud::download_cache_lookup(*st.env.cache, key)) {
    if (auto got = cloud::cloud_download_to_file(*item.url, file, st.stop, nullptr); !got) {
      core::log_warn(T, core::fill(texts::kAiDownloadFailedLog, {cloud::cloud_error_fmt(got.error())}));
      return ai_status(st, std::string(texts::kAiDownloadFailed));
    }
    fresh = true;
  }
  core::log_info(T, core::fill(texts::kAiImporting, {core::debug_quoted(item.prompt), file.string()}));
  if (auto p = cloud::download_cache_protect_path(*st.env.cache, file); !p) {
    core::log_warn(T, core::fill(texts::kAiProtectFailedLog, {cloud::cloud_error_fmt(p.error())}));
    return ai_status(st, std::string(texts::kAiNotSafe));
  }
  auto imported = st.env.import_media ? st.env.import_media(file, st.stop)
                                      : core::Result<void, std::string>(core::err(std::string(core::kNoUiEventLoopText)));
  cloud::download_cache_end_download(std::move(*permit));
  if (fresh) cloud::download_cache_evict_to_quota(*st.env.cache);
  if (!imported) {
    core::log_warn(T, core::fill(texts::kAiImportRefusedLog, {imported.error()}));
    return ai_status(st, core::fill(texts::kAiImportRefused, {imported.error()}));
  }
  ai_post(st, [speech, index = r.index](AiMediaView& v) { v.set_result_state(speech, index, "imported"); });
}

}  // namespace velmora::library
