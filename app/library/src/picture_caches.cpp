#include "velmora/library/picture_caches.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "velmora/core/log.hpp"

namespace velmora::library {

namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) { return a > kU64Max - b ? kU64Max : a + b; }

std::uint64_t picture_bytes(const SharedPicture& p) {
  if (!p) return 0;
  const std::uint64_t px = std::uint64_t{p->width} * p->height;
  return px > kU64Max / 4 ? kU64Max : px * 4;
}

settings::CacheCounts measure(const StripCache& cache) {
  settings::CacheCounts c;
  c.entries = cache.entries.size();
  for (const auto& [key, entry] : cache.entries) c.bytes = saturating_add(c.bytes, picture_bytes(entry.picture));
  return c;
}

// The capacity rule: past 1024 entries, the oldest stamps go until 768 remain.
void evict_oldest(StripCache& cache) {
  if (cache.entries.size() <= kStripCacheCapacity) return;
  std::vector<std::pair<std::uint64_t, StripKey>> by_age;
  by_age.reserve(cache.entries.size());
  for (const auto& [key, entry] : cache.entries) by_age.emplace_back(entry.stamp, key);
  const std::size_t remove = cache.entries.size() - kStripCacheKeep;
  std::nth_element(by_age.begin(), by_age.begin() + static_cast<std::ptrdiff_t>(remove), by_age.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < remove; ++i) cache.entries.erase(by_age[i].second);
}

StripLookup lookup(StripCache& cache, StripKey key, std::int64_t step_us, std::int64_t first, std::int64_t last,
                   double px_per_second, double origin_s, std::uint64_t stamp) {
  StripLookup out;
  const double step_s = static_cast<double>(step_us) / 1'000'000.0;
  for (std::int64_t i = first; i <= last; ++i) {
    if (__builtin_mul_overflow(i, step_us, &key.time_us)) key.time_us = (i < 0) != (step_us < 0) ? INT64_MIN : INT64_MAX;
    StripTileRow row;
    row.width = static_cast<float>(step_s * px_per_second);
    row.x = static_cast<float>((step_s * static_cast<double>(i) - origin_s) * px_per_second);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
      it->second.stamp = stamp;
      row.picture = it->second.picture;
    } else {
      out.missing.push_back(key.time_us);
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::vector<std::int64_t> pending_filter(StripCache& cache, StripKey key, std::vector<std::int64_t> times) {
  std::vector<std::int64_t> fresh;
  for (std::int64_t t : times) {
    key.time_us = t;
    if (cache.pending.insert(key).second) fresh.push_back(t);
  }
  return fresh;
}

}  // namespace

std::size_t StripKeyHash::operator()(const StripKey& k) const noexcept {
  std::uint64_t h = k.media.value * 0x9E3779B97F4A7C15ULL;
  h ^= k.version + 0x517CC1B727220A95ULL + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(k.time_us) + 0x2545F4914F6CDD1DULL + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.level)) + (h << 6) + (h >> 2);
  return static_cast<std::size_t>(h);
}

// Marks the caches busy for one operation; a second entry meanwhile is a broken invariant.
class PictureCaches::Use {
 public:
  explicit Use(const PictureCaches& c) : flag_(c.in_use_) {
    if (flag_) core::fatal("velmora_desktop::strips", "picture cache re-entered while it was being changed");
    flag_ = true;
  }
  ~Use() { flag_ = false; }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  bool& flag_;
};

PictureCaches::PictureCaches() : ui_thread_(std::this_thread::get_id()) {}

std::uint64_t PictureCaches::next_stamp() { return ++stamp_; }

StripLookup PictureCaches::filmstrip_lookup(models::MediaId media, std::uint64_t version, std::int64_t step_us,
                                            std::int64_t first, std::int64_t last, double px_per_second,
                                            double origin_s, std::uint64_t stamp) {
  Use use(*this);
  return lookup(filmstrips_, StripKey{media, version, 0, 0}, step_us, first, last, px_per_second, origin_s, stamp);
}

StripLookup PictureCaches::waveform_lookup(models::MediaId media, std::uint64_t version, std::int32_t level,
                                           std::int64_t first, std::int64_t last, double px_per_second,
                                           double origin_s, std::uint64_t stamp) {
  Use use(*this);
  return lookup(waveforms_, StripKey{media, version, 0, level}, waveform_tile_span_us(level), first, last,
                px_per_second, origin_s, stamp);
}

std::vector<std::int64_t> PictureCaches::filmstrip_pending_filter(models::MediaId media, std::uint64_t version,
                                                                  std::vector<std::int64_t> times) {
  Use use(*this);
  return pending_filter(filmstrips_, StripKey{media, version, 0, 0}, std::move(times));
}

std::vector<std::int64_t> PictureCaches::waveform_pending_filter(models::MediaId media, std::uint64_t version,
                                                                 std::int32_t level, std::vector<std::int64_t> starts) {
  Use use(*this);
  return pending_filter(waveforms_, StripKey{media, version, 0, level}, std::move(starts));
}

void PictureCaches::filmstrip_store(models::MediaId media, std::uint64_t version,
                                    const std::vector<FilmstripFrame>& frames, std::uint64_t stamp) {
  Use use(*this);
  for (const FilmstripFrame& f : frames) {
    const StripKey key{media, version, f.time_us, 0};
    filmstrips_.pending.erase(key);
    filmstrips_.entries[key] = StripCache::Entry{f.picture, stamp};
  }
  evict_oldest(filmstrips_);
}

void PictureCaches::waveform_store(models::MediaId media, std::uint64_t version, std::int32_t level,
                                   const std::vector<WaveformTile>& tiles, std::uint64_t stamp) {
  Use use(*this);
  for (const WaveformTile& t : tiles) {
    const StripKey key{media, version, t.start_us, level};
    waveforms_.pending.erase(key);
    waveforms_.entries[key] = StripCache::Entry{t.picture, stamp};
  }
  evict_oldest(waveforms_);
}

settings::CacheCounts PictureCaches::filmstrip_usage() const {
  Use use(*this);
  return measure(filmstrips_);
}

settings::CacheCounts PictureCaches::waveform_usage() const {
  Use use(*this);
  return measure(waveforms_);
}

settings::CacheCounts PictureCaches::thumbnail_usage() const {
  Use use(*this);
  settings::CacheCounts c;
  c.entries = thumbnails_.size();
  for (const auto& [media, t] : thumbnails_) c.bytes = saturating_add(c.bytes, picture_bytes(t.picture));
  return c;
}

settings::CacheCounts PictureCaches::clear_filmstrips() {
  Use use(*this);
  const settings::CacheCounts held = measure(filmstrips_);
  filmstrips_ = StripCache{};
  if (waveforms_.entries.empty()) stamp_ = 0;
  return held;
}

settings::CacheCounts PictureCaches::clear_waveforms() {
  Use use(*this);
  const settings::CacheCounts held = measure(waveforms_);
  waveforms_ = StripCache{};
  if (filmstrips_.entries.empty()) stamp_ = 0;
  return held;
}

settings::CacheCounts PictureCaches::clear_thumbnails() {
  settings::CacheCounts held = thumbnail_usage();
  Use use(*this);
  thumbnails_.clear();
  return held;
}

SharedPicture PictureCaches::thumbnail_insert(models::MediaId media, std::uint64_t version, SharedPicture picture) {
  Use use(*this);
  Thumbnail& slot = thumbnails_[media];
  SharedPicture previous = std::move(slot.picture);
  slot = Thumbnail{version, std::move(picture)};
  return previous;
}

SharedPicture PictureCaches::thumbnail_get(models::MediaId media, std::uint64_t version) const {
  Use use(*this);
  auto it = thumbnails_.find(media);
  if (it == thumbnails_.end() || it->second.version != version) return nullptr;
  return it->second.picture;
}

SharedPicture PictureCaches::thumbnail_remove(models::MediaId media) {
  Use use(*this);
  auto it = thumbnails_.find(media);
  if (it == thumbnails_.end()) return nullptr;
  SharedPicture removed = std::move(it->second.picture);
  thumbnails_.erase(it);
  return removed;
}

std::int64_t waveform_tile_span_us(std::int32_t level) noexcept {
  constexpr std::int64_t kSecond = 1'000'000;
  if (level >= 0) return level >= 43 ? std::numeric_limits<std::int64_t>::max() : kSecond << level;
  return level <= -63 ? 0 : kSecond >> -level;
}

}  // namespace velmora::library
