#pragma once
// The library's media bins and their thumbnails, on the UI thread.
//
//   each projection      show_rows: ProjectState.media_items and audio_items take the pool's
//                        rows (changed rows in place, so tiles stay), each with the thumbnail
//                        the UI's cache holds for the file the row shows
//   thumbnail worker     set_media_thumbnail: rows of that media showing that file version
//                        take the picture (a relinked file never shows the old file's picture)
//   media left the pool  evict: its cached thumbnail goes
//
// Pictures reach QML without a copy: the image wraps the worker's pixels and keeps them alive.

#include <QImage>
#include <cstdint>
#include <unordered_map>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/library/picture_caches.hpp"
#include "velmora/library/thumbnails.hpp"
#include "velmora/worker/timeline_view.hpp"

namespace velmora::wiring {

// The picture as an image over the same pixels; empty for no picture.
QImage picture_image(const library::SharedPicture& picture);

class MediaBinLink final : public library::ThumbnailsView {
 public:
  // `caches` may be absent (no thumbnail worker): rows then have no thumbnails.
  MediaBinLink(bridge::UiGlobals& globals, library::PictureCaches* caches) : globals_(globals), caches_(caches) {}

  void show_rows(const worker::TimelineSnapshot& rows);
  void set_media_thumbnail(models::MediaId media, std::uint64_t version, const library::SharedPicture& picture) override;
  void evict(models::MediaId media);

 private:
  struct Shown {
    std::uint64_t version = 0;
    QImage image;
  };
  QImage thumbnail_for(const QString& id, const QString& path);

  bridge::UiGlobals& globals_;
  library::PictureCaches* caches_;
  // One image per media, so a rebuilt row compares equal to the row it replaces.
  std::unordered_map<std::uint64_t, Shown> images_;
};

}  // namespace velmora::wiring
