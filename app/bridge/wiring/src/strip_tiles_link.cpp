#include "velmora/wiring/strip_tiles_link.hpp"

#include <QImage>
#include <QVariant>
#include <memory>
#include <utility>

#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/timeline/strip_span.hpp"

namespace velmora::wiring {

namespace {

// The picture stays shared: the QImage borrows its pixels and holds a reference until it goes.
QImage image_of(const library::SharedPicture& picture) {
  if (!picture || picture->width == 0 || picture->height == 0) return {};
  auto* keep = new library::SharedPicture(picture);
  return QImage(
      picture->pixels.data(), static_cast<int>(picture->width), static_cast<int>(picture->height),
      static_cast<qsizetype>(picture->width) * 4, QImage::Format_RGBA8888,
      [](void* p) { delete static_cast<library::SharedPicture*>(p); }, keep);
}

QVariantList to_tiles(const std::vector<library::StripTileRow>& rows) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(rows.size()));
  for (const library::StripTileRow& r : rows) {
    bridge::TimelineStripTile tile;
    tile.image = image_of(r.picture);
    tile.width = static_cast<double>(r.width);
    tile.x = static_cast<double>(r.x);
    out.append(QVariant::fromValue(tile));
  }
  return out;
}

enum class Kind { Filmstrip, Waveform };

}  // namespace

StripTilesLink::StripTilesLink(bridge::UiGlobals& globals, library::PictureCaches& caches,
                               const core::Sender<worker::StripRequest>& strips, VersionOf version_of)
    : globals_(globals) {
  auto tiles = [&caches, &strips, version_of](Kind kind) {
    return [&caches, &strips, version_of, kind](const QString& media_id, double source_start, int length, int rate_num,
                                                int rate_den, double speed, double px_per_tick, int first_tile,
                                                int last_tile) {
      const std::string id = media_id.toStdString();
      timeline::StripQuery q;
      q.media_id = id;
      q.source_in_s = source_start;
      q.length = length;
      q.rate_num = rate_num;
      q.rate_den = rate_den;
      q.speed = speed;
      q.pixels_per_tick = px_per_tick;
      q.first_tile = first_tile;
      q.last_tile = last_tile;
      const std::optional<timeline::StripSpan> span = timeline::strip_span(q);
      if (!span) return QVariantList{};
      const models::MediaId media(span->media);
      const std::uint64_t version = version_of ? version_of(media) : 0;
      if (kind == Kind::Filmstrip) {
        return to_tiles(library::filmstrip_tiles(caches, strips, media, version, span->step_us, span->first, span->last,
                                                 span->px_per_second, span->origin_s));
      }
      return to_tiles(library::waveform_tiles(caches, strips, media, version, span->level, span->first, span->last,
                                              span->px_per_second, span->origin_s));
    };
  };
  bridge::FilmstripState& state = globals_.filmstrip_state();
  state.filmstrip_tiles_handler.install(tiles(Kind::Filmstrip));
  state.waveform_tiles_handler.install(tiles(Kind::Waveform));
}

StripTilesLink::~StripTilesLink() {
  bridge::FilmstripState& state = globals_.filmstrip_state();
  state.filmstrip_tiles_handler.install(nullptr);
  state.waveform_tiles_handler.install(nullptr);
}

void StripTilesLink::bump_strip_revision() {
  bridge::FilmstripState& state = globals_.filmstrip_state();
  state.set_strip_revision(state.strip_revision() + 1);
}

std::uint64_t shown_media_version(bridge::UiGlobals& globals, models::MediaId media) {
  const QString id = QString::number(media.value);
  for (const bridge::MediaBinItem& item : globals.project_state().media_items()->rows()) {
    if (item.id == id) return library::media_file_version(item.path.toStdString());
  }
  return 0;
}

}  // namespace velmora::wiring
