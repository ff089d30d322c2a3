#pragma once
// The UI thread's picture caches: filmstrip frames and waveform tiles of the timeline, and the
// media bin's thumbnails. They live on the UI thread, are touched only there (by the strip
// callbacks and by the closures the workers post) and are never locked; reaching one while it is
// being changed is a broken invariant and stops the program.
//
// Every key carries the media's file version (media_file_version), so a media relinked to
// another file never shows the old file's pictures.
//
// Strip caches: at most 1024 entries after a store; an overflowing store removes the entries
// with the oldest use stamps until 768 remain. A lookup restamps what it finds, so what is on
// screen survives. Keys asked for and not yet delivered are pending and not asked for again.
//
//   stamp = caches.next_stamp();
//   auto hit = caches.filmstrip_lookup(media, version, step, first, last, px_per_s, origin, stamp);
//   auto ask = caches.filmstrip_pending_filter(media, version, std::move(hit.missing));
//   if (!ask.empty()) strips.send(worker::StripFilmstrip{media, version, std::move(ask)});

#include <cstdint>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "velmora/library/strip_frames.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/settings/neighbours.hpp"

namespace velmora::library {

inline constexpr std::size_t kStripCacheCapacity = 1024;
inline constexpr std::size_t kStripCacheKeep = 768;

// One tile of the timeline's strip model.
struct StripTileRow {
  SharedPicture picture;  // null: not cached yet, or delivered without a picture
  float width = 0.0F;     // step (or span) in seconds × pixels per second
  float x = 0.0F;         // (seconds × index − origin) × pixels per second
};

struct StripLookup {
  std::vector<StripTileRow> rows;      // one per index, first to last
  std::vector<std::int64_t> missing;   // the times of the misses, in index order
};

struct StripKey {
  models::MediaId media;
  std::uint64_t version = 0;
  std::int64_t time_us = 0;
  std::int32_t level = 0;  // waveforms only
  friend bool operator==(const StripKey&, const StripKey&) = default;
};
struct StripKeyHash {
  std::size_t operator()(const StripKey& k) const noexcept;
};

class StripCache {
 public:
  struct Entry {
    SharedPicture picture;
    std::uint64_t stamp = 0;
  };
  std::unordered_map<StripKey, Entry, StripKeyHash> entries;
  std::unordered_set<StripKey, StripKeyHash> pending;
};

class PictureCaches {
 public:
  // The caches belong to the thread that makes them.
  PictureCaches();
  PictureCaches(const PictureCaches&) = delete;
  PictureCaches& operator=(const PictureCaches&) = delete;

  std::thread::id ui_thread() const noexcept { return ui_thread_; }
  bool on_ui_thread() const noexcept { return std::this_thread::get_id() == ui_thread_; }

  // One stamp per strip callback evaluation and per delivery.
  std::uint64_t next_stamp();

  StripLookup filmstrip_lookup(models::MediaId media, std::uint64_t version, std::int64_t step_us, std::int64_t first,
                               std::int64_t last, double px_per_second, double origin_s, std::uint64_t stamp);
  StripLookup waveform_lookup(models::MediaId media, std::uint64_t version, std::int32_t level, std::int64_t first,
                              std::int64_t last, double px_per_second, double origin_s, std::uint64_t stamp);
  // Marks the times pending and gives back, in order, those that were not pending already.
  std::vector<std::int64_t> filmstrip_pending_filter(models::MediaId media, std::uint64_t version,
                                                     std::vector<std::int64_t> times);
  std::vector<std::int64_t> waveform_pending_filter(models::MediaId media, std::uint64_t version, std::int32_t level,
                                                    std::vector<std::int64_t> starts);
  void filmstrip_store(models::MediaId media, std::uint64_t version, const std::vector<FilmstripFrame>& frames,
                       std::uint64_t stamp);
  void waveform_store(models::MediaId media, std::uint64_t version, std::int32_t level,
                      const std::vector<WaveformTile>& tiles, std::uint64_t stamp);

  // Entries and bytes (width × height × 4 of each picture; saturating), for the cache registry.
  settings::CacheCounts filmstrip_usage() const;
  settings::CacheCounts waveform_usage() const;
  settings::CacheCounts thumbnail_usage() const;
  // Empty the cache and its pending keys, giving what it held; the stamp counter starts again
  // once both strip caches are empty.
  settings::CacheCounts clear_filmstrips();
  settings::CacheCounts clear_waveforms();
  settings::CacheCounts clear_thumbnails();

  // One thumbnail per media; a lookup with another file version finds nothing.
  SharedPicture thumbnail_insert(models::MediaId media, std::uint64_t version, SharedPicture picture);
  SharedPicture thumbnail_get(models::MediaId media, std::uint64_t version) const;
  SharedPicture thumbnail_remove(models::MediaId media);

 private:
  class Use;  // the re-entry check around every operation
  struct Thumbnail {
    std::uint64_t version = 0;
    SharedPicture picture;
  };
  std::thread::id ui_thread_;
  mutable bool in_use_ = false;
  std::uint64_t stamp_ = 0;
  StripCache filmstrips_;
  StripCache waveforms_;
  std::unordered_map<models::MediaId, Thumbnail> thumbnails_;
};

}  // namespace velmora::library
