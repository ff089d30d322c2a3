#pragma once
// The Lottie sticker catalogue, thread "velmora-lottie": every listed animation as "<id>.json" in
// the Lottie cache, loaded once per refresh to prove it plays and to learn its size, its first
// frame drawn as the tile's thumbnail, and the registry through which a dropped "lottie:<id>"
// finds the file and its size. Files over 16 MiB are refused before they are parsed; frames are
// drawn at most 512 pixels a side.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "velmora/library/catalog.hpp"
#include "velmora/library/catalog_registry.hpp"
#include "velmora/library/strip_frames.hpp"
#include "velmora/library/worker_thread.hpp"

namespace velmora::library {

inline constexpr std::uint64_t kLottieFileLimit = 16ULL << 20;

struct LottieAsset {
  std::filesystem::path path;
  std::uint32_t width = 0;  // the animation's own size
  std::uint32_t height = 0;
  friend bool operator==(const LottieAsset&, const LottieAsset&) = default;
};

struct LottieRow {
  std::string id;
  std::string name;
  SharedPicture thumbnail;  // null when the first frame could not be drawn
};

using LottieRegistry = CatalogRegistry<LottieAsset>;
using LottieStickersView = CatalogView<LottieRow>;

struct LottieRefresh {};
using LottieCatalogWorker = WorkerHandle<LottieRefresh>;

WorkerSpawn<LottieRefresh> spawn_lottie_worker(CatalogWorkerEnv<LottieStickersView> env,
                                               std::shared_ptr<LottieRegistry> registry);

}  // namespace velmora::library
