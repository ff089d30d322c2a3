#include "velmora/bridge/timeline_snapshot.hpp"

#include <utility>

namespace velmora::bridge {

namespace {

// The UTF-8 of a row's text. Ids are ASCII, copied as they are: toStdString would first make a
// byte array on the heap, for every clip of every rebuild.
std::string utf8(const QString& text) {
  std::string out(static_cast<std::size_t>(text.size()), '\0');
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) return text.toStdString();
    out[static_cast<std::size_t>(i)] = static_cast<char>(c);
  }
  return out;
}

timeline::ClipSpan clip_span(const TimelineClipRow& row) {
  timeline::ClipSpan c;
  c.id = utf8(row.id);
  c.link_id = utf8(row.link_id);
  c.start = row.start_tick;
  c.length = row.duration_ticks;
  c.rate_num = row.rate_num;
  c.rate_den = row.rate_den;
  c.head_room = row.head_room;
  c.tail_room = row.tail_room;
  c.beats.assign(row.beats.begin(), row.beats.end());
  return c;
}

timeline::Lane lane(const TimelineTrackRow& row) {
  timeline::Lane l;
  l.id = utf8(row.id);
  l.kind = static_cast<timeline::TrackKind>(row.kind);
  l.color = row.color.rgba();
  l.main = row.main;
  l.locked = row.locked;
  l.duck_source = row.duck_source;
  l.clips.reserve(static_cast<std::size_t>(row.clips.size()));
  for (const QVariant& clip : row.clips) {
    // Read in place where the variant holds a clip row, as it always does when built here.
    if (clip.metaType() == QMetaType::fromType<TimelineClipRow>()) {
      l.clips.push_back(clip_span(*static_cast<const TimelineClipRow*>(clip.constData())));
    } else {
      l.clips.push_back(clip_span(clip.value<TimelineClipRow>()));
    }
  }
  return l;
}

}  // namespace

TimelineSnapshot make_timeline_snapshot(TimelineSnapshot header, const QList<TimelineTrackRow>& tracks,
                                        const QList<TimelineMarkerRow>& markers) {
  auto view = std::make_shared<timeline::TimelineView>();
  view->rate_num = header.rate_num;
  view->rate_den = header.rate_den;
  view->lanes.reserve(static_cast<std::size_t>(tracks.size()));
  header.tracks.clear();
  header.tracks.reserve(tracks.size());
  for (const TimelineTrackRow& track : tracks) {
    view->lanes.push_back(lane(track));
    header.tracks.append(QVariant::fromValue(track));
  }
  header.markers.clear();
  header.markers.reserve(markers.size());
  for (const TimelineMarkerRow& marker : markers) {
    view->markers.push_back(marker.tick);
    header.markers.append(QVariant::fromValue(marker));
  }
  header.geometry = std::move(view);
  return header;
}

std::shared_ptr<const timeline::TimelineView> geometry_of(const TimelineSnapshot& snapshot) {
  if (snapshot.geometry) return snapshot.geometry;
  auto empty = std::make_shared<timeline::TimelineView>();
  empty->rate_num = snapshot.rate_num;
  empty->rate_den = snapshot.rate_den;
  return empty;
}

}  // namespace velmora::bridge
