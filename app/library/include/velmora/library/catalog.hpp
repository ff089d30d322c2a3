#pragma once
// What the asset catalogue workers share (LUTs, text presets, Lottie stickers, sound effects; the
// template gallery uses the same wording): the load states shown by the pages, the view each
// page implements, the error sentences, and the environment every catalogue thread gets.
//
// A refresh: "loading", then "results" or "empty" with the rows, or "error" with a sentence. The
// catalogue is fetched through the cloud client (entity-tag revalidation, the stored copy when
// the service is down), assets go into their cache folder, and the registry through which the
// editor finds an asset by id is replaced whole under its mutex. The storage layout's read lock
// is taken only to look the folders up, never across the network: a refresh that finds the
// layout changed when it is done runs again in the new folders. The texts of the rows come from
// the service and are cleaned for display (core::clean_display_text); ids stay as sent.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/cloud/error.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/settings/storage_layout.hpp"

namespace velmora::library {

inline constexpr std::string_view kCatalogLoading = "loading";
inline constexpr std::string_view kCatalogEmpty = "empty";
inline constexpr std::string_view kCatalogResults = "results";
inline constexpr std::string_view kCatalogError = "error";

// The noun each catalogue's messages use.
enum class CatalogNoun : std::uint8_t { Lut, Preset, Animation, Sfx, Template };

// "Couldn't reach the LUT catalog — check your connection.", "The LUT catalog is busy — try again
// in a moment.", "The LUT catalog rejected the request (404).", "The LUT catalog sent an
// unexpected response.", "The catalog fetch was interrupted."
std::string catalog_error_message(CatalogNoun noun, const cloud::CloudError& error);

// A catalogue page as the bridge implements it; runs on the UI thread.
template <class Row>
class CatalogView {
 public:
  virtual ~CatalogView() = default;
  virtual void set_catalog_status(const std::string& state, const std::string& message) = 0;
  // Replaces the rows, sets the state and empties the message.
  virtual void set_catalog_rows(std::vector<Row> rows, const std::string& state) = 0;
};

template <class View>
struct CatalogWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  View* view = nullptr;  // owned by the UI; touched only in posted closures
  std::shared_ptr<settings::SharedStorageLayout> layout;
  // Read once when the thread starts; null: cloud_api_base_url.
  std::function<std::string()> api_base;
};

// Whether a catalogue id can name a file in an asset folder: no "/", "\", ":" or NUL. Every
// other id, an empty one or one of dots included, gives one plain name inside the folder.
bool catalog_id_names_a_file(std::string_view id);

}  // namespace velmora::library
