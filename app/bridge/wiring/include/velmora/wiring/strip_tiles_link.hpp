#pragma once
// The timeline's strip tiles: FilmstripState's two tile callbacks over the library's picture
// caches and the strip worker, and the worker's "new tiles" notice as a rise of
// FilmstripState.strip_revision. Runs on the UI thread.
//
//   clip block ──filmstrip_tiles(media, in-point, length, rate, speed, zoom, columns)──▶ link
//   link: strip_span (which steps) → cache lookup → ask the strip worker for the misses
//   strip worker ──(posted)──▶ caches store, bump_strip_revision ──▶ the block asks again

#include <cstdint>
#include <functional>
#include <string>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/library/strips.hpp"

namespace velmora::wiring {

class StripTilesLink final : public library::StripsView {
 public:
  // The file version the UI shows for a media (library::media_file_version of its path); 0 while
  // the media is unknown.
  using VersionOf = std::function<std::uint64_t(models::MediaId)>;

  // Installs the callbacks; `caches`, `strips` and `globals` outlive the link.
  StripTilesLink(bridge::UiGlobals& globals, library::PictureCaches& caches,
                 const core::Sender<worker::StripRequest>& strips, VersionOf version_of);
  ~StripTilesLink() override;
  StripTilesLink(const StripTilesLink&) = delete;
  StripTilesLink& operator=(const StripTilesLink&) = delete;

  void bump_strip_revision() override;

 private:
  bridge::UiGlobals& globals_;
};

// The strip worker is started before the link (the link needs its sender), so the worker is given
// this view, which forwards to the link once it exists and drops deliveries after it is gone.
struct StripsViewForward final : library::StripsView {
  void bump_strip_revision() override {
    if (link != nullptr) link->bump_strip_revision();
  }
  StripTilesLink* link = nullptr;
};

// The file version of a media as the media bin shows it (its path's media_file_version); 0 for
// a media the bin does not list.
std::uint64_t shown_media_version(bridge::UiGlobals& globals, models::MediaId media);

}  // namespace velmora::wiring
