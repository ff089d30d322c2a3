#pragma once
// FilmstripState: timeline filmstrip and waveform tiles.

#include <QObject>
#include <QString>
#include <QVariantList>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class FilmstripState : public QObject {
  Q_OBJECT
  // raised when new tiles arrived; the strip bindings pass it to re-ask
  VELMORA_PROPERTY(int, strip_revision, 0)

 public:
  explicit FilmstripState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The cached tiles (TimelineStripTile) of the visible part of a clip: its media, where it starts
  // in the media (seconds), its length in ticks at the timeline's rate, its speed, the zoom and
  // the first and last visible 256 px column of its block. Tiles not cached yet are asked for
  // and come back with a rise of strip_revision.
  Q_INVOKABLE QVariantList filmstrip_tiles(const QString& media_id, double source_start, int length, int rate_num,
                                           int rate_den, double speed, double px_per_tick, int first_tile,
                                           int last_tile) const {
    return filmstrip_tiles_handler(media_id, source_start, length, rate_num, rate_den, speed, px_per_tick, first_tile,
                                   last_tile);
  }
  Q_INVOKABLE QVariantList waveform_tiles(const QString& media_id, double source_start, int length, int rate_num,
                                          int rate_den, double speed, double px_per_tick, int first_tile,
                                          int last_tile) const {
    return waveform_tiles_handler(media_id, source_start, length, rate_num, rate_den, speed, px_per_tick, first_tile,
                                  last_tile);
  }

  Handler<QVariantList(const QString&, double, int, int, int, double, double, int, int)> filmstrip_tiles_handler;
  Handler<QVariantList(const QString&, double, int, int, int, double, double, int, int)> waveform_tiles_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
