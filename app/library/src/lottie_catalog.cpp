// The Lottie sticker catalogue's entry step and thread.

#include <sys/stat.h>

#include "catalog_refresh.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/library/lottie_catalog.hpp"
#include "velmora/media/lottie.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetLottie;

const CatalogSpec kSpec{CatalogNoun::Animation, T, "/v1/assets/lottie", "lottie.json", settings::CacheId::Lottie,
                        texts::kLottieNoDiskPath, texts::kLottieUiFailed};

// The file's size is checked before a parser sees it.
core::Result<media::LottieAnimation, std::string> load_bounded(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > kLottieFileLimit) {
    return core::err(core::fill(texts::kLottieTooLarge, {std::to_string(kLottieFileLimit)}));
  }
  auto loaded = media::load_lottie_file(path.string());
  if (!loaded) return core::err(loaded.error().display());
  return std::move(*loaded);
}

CatalogContent<LottieRow, LottieAsset> lottie_entries(const std::vector<cloud::CatalogEntry>& entries,
                                                      const fs::path& folder, const core::CancelToken& stop) {
  CatalogContent<LottieRow, LottieAsset> out;
  for (const cloud::CatalogEntry& e : entries) {
    if (!catalog_id_names_a_file(e.id)) continue;
    const fs::path path = folder / (e.id + ".json");
    if (!is_plain_file(path)) {
      if (auto got = cloud::cloud_download_to_file(e.file_url, path, stop, nullptr); !got) {
        core::log_warn(T, core::fill(texts::kLottieDownloadSkipped, {cloud::cloud_error_fmt(got.error())}),
                       {{"asset", e.id}});
        continue;
      }
    }
    auto animation = load_bounded(path);
    if (!animation) {
      core::log_warn(T, core::fill(texts::kLottieAssetSkipped, {animation.error()}), {{"asset", e.id}});
      std::error_code ignored;
      fs::remove(path, ignored);  // fetched again at the next refresh
      continue;
    }
    SharedPicture thumbnail;
    if (auto frame = media::render_lottie_frame(*animation, 0); frame) {
      thumbnail = std::make_shared<const core::RgbaImage>(std::move(*frame));
    } else {
      core::log_warn(T, core::fill(texts::kLottieThumbnailFailed, {frame.error().display()}), {{"asset", e.id}});
    }
    out.registry[e.id] = LottieAsset{path, animation->composition_width, animation->composition_height};
    out.rows.push_back(LottieRow{e.id, core::clean_display_text(e.name), std::move(thumbnail)});
  }
  return out;
}

}  // namespace

WorkerSpawn<LottieRefresh> spawn_lottie_worker(CatalogWorkerEnv<LottieStickersView> env,
                                               std::shared_ptr<LottieRegistry> registry) {
  return spawn_worker<LottieRefresh>(
      std::string(texts::kLottieThreadName),
      [env = std::move(env), registry = std::move(registry)](core::Receiver<LottieRefresh> rx,
                                                             const core::CancelToken& stop) mutable {
        const std::string base = env.api_base ? env.api_base() : cloud::cloud_api_base_url();
        while (next_request(rx, stop)) {
          catalog_refresh<LottieStickersView, LottieRow, LottieAsset>(
              env, base, kSpec, *registry, [&stop](const auto& entries, const LayoutFolders& folders) {
                return lottie_entries(entries, *folders.assets, stop);
              });
        }
      });
}

}  // namespace velmora::library
