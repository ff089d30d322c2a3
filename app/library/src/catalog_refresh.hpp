#pragma once
// The refresh skeleton the LUT, text-preset and Lottie catalogues share, and the small pieces the
// other catalogue workers use too (posting to a page, the layout's folders, file checks).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "texts_catalog.hpp"
#include "velmora/cloud/catalog.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/library/catalog.hpp"
#include "velmora/library/catalog_registry.hpp"
#include "velmora/worker/text_helpers.hpp"

namespace velmora::library {

namespace fs = std::filesystem;

// Posts `update` for the page; a post that fails is logged at warning with `failure` filled.
template <class View>
void post_view(const CatalogWorkerEnv<View>& env, std::string_view target, std::string_view failure,
               std::function<void(View&)> update) {
  if (!env.poster || env.view == nullptr) {
    core::log_warn(target, core::fill(failure, {core::kNoUiEventLoopText}));
    return;
  }
  View* view = env.view;
  auto posted = env.poster->post([view, update = std::move(update)] { update(*view); });
  if (!posted) core::log_warn(target, core::fill(failure, {posted.error()}));
}

// The cache folders of one refresh, looked up under a brief read lock.
struct LayoutFolders {
  std::uint64_t generation = 0;
  std::optional<fs::path> catalog;
  std::optional<fs::path> assets;
};
LayoutFolders layout_folders(const settings::SharedStorageLayout& layout, std::optional<settings::CacheId> assets);
bool layout_moved_since(const settings::SharedStorageLayout& layout, std::uint64_t generation);
// A layout that keeps moving under a refresh is not chased for ever.
inline constexpr int kLayoutAttempts = 3;

// A regular file itself (never through a link).
bool is_plain_file(const fs::path& path);

struct CatalogSpec {
  CatalogNoun noun;
  std::string_view target;
  std::string_view path;        // under the API base
  std::string_view cache_file;  // in the catalogue cache
  std::optional<settings::CacheId> assets;
  std::string_view no_assets_text;
  std::string_view ui_failed;  // "{}": the poster's text
};

template <class Row, class Value>
struct CatalogContent {
  std::vector<Row> rows;
  typename CatalogRegistry<Value>::Map registry;
};

// One refresh: folders, "loading", the fetch, the catalogue's entry step, the registry swap and
// the rows. The entry step downloads with `stop` as its cancel flag.
template <class View, class Row, class Value>
void catalog_refresh(const CatalogWorkerEnv<View>& env, const std::string& base_url, const CatalogSpec& spec,
                     CatalogRegistry<Value>& registry,
                     const std::function<CatalogContent<Row, Value>(const std::vector<cloud::CatalogEntry>&,
                                                                    const LayoutFolders&)>& entry_step) {
  auto status = [&](std::string_view state, std::string message) {
    post_view<View>(env, spec.target, spec.ui_failed,
                    [s = std::string(state), m = std::move(message)](View& v) { v.set_catalog_status(s, m); });
  };
  for (int attempt = 1;; ++attempt) {
    const LayoutFolders folders = layout_folders(*env.layout, spec.assets);
    if (!folders.catalog) return status(kCatalogError, std::string(texts::kCatalogNoDiskPath));
    if (spec.assets && !folders.assets) return status(kCatalogError, std::string(spec.no_assets_text));
    if (attempt == 1) status(kCatalogLoading, "");
    cloud::CloudClient client = cloud::cloud_client_new(base_url, *folders.catalog);
    auto fetched = cloud::cloud_fetch_catalog(client, std::string(spec.path), std::string(spec.cache_file));
    if (!fetched) return status(kCatalogError, catalog_error_message(spec.noun, fetched.error()));
    CatalogContent<Row, Value> content = entry_step(fetched->entries, folders);
    if (attempt < kLayoutAttempts && layout_moved_since(*env.layout, folders.generation)) continue;
    registry.replace(std::move(content.registry));
    const std::string state(content.rows.empty() ? kCatalogEmpty : kCatalogResults);
    post_view<View>(env, spec.target, spec.ui_failed, [rows = std::move(content.rows), state](View& v) mutable {
      v.set_catalog_rows(std::move(rows), state);
    });
    return;
  }
}

}  // namespace velmora::library
