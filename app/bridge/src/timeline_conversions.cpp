#include "timeline_conversions.hpp"

#include <QColor>
#include <QString>

namespace velmora::bridge {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

ClipSpanRow to_row(const timeline::ClipSpanRow& s) {
  ClipSpanRow r;
  r.color = QColor::fromRgba(s.color);
  r.length = s.length;
  r.track_row = s.track_row;
  r.start_tick = s.start_tick;
  return r;
}

}  // namespace

timeline::Ids to_ids(const QStringList& ids) {
  timeline::Ids out;
  out.reserve(static_cast<std::size_t>(ids.size()));
  for (const QString& id : ids) out.push_back(id.toStdString());
  return out;
}

TimelineSelection to_record(const timeline::Selection& s) {
  TimelineSelection r;
  r.clip_id = text(s.clip_id);
  r.track_id = text(s.track_id);
  for (const std::string& id : s.ids) r.ids.append(text(id));
  return r;
}

SnapOutcome to_record(const timeline::SnapOutcome& s) {
  SnapOutcome r;
  r.guide_tick = s.guide_tick;
  r.start_tick = s.start_tick;
  r.snapped = s.snapped;
  return r;
}

ClipMovePreview to_record(const timeline::ClipMovePreview& p) {
  ClipMovePreview r;
  r.track_id = text(p.track_id);
  r.marker_tick = p.marker_tick;
  r.length = p.length;
  r.start_tick = p.start_tick;
  r.guide_tick = p.guide_tick;
  r.track_row = p.track_row;
  r.snapped = p.snapped;
  r.insert = p.insert;
  r.rejected = p.rejected;
  r.unchanged = p.unchanged;
  r.valid = p.valid;
  return r;
}

ClipTrimPreview to_record(const timeline::ClipTrimPreview& p) {
  ClipTrimPreview r;
  r.linked = to_rows(p.linked);
  r.length = p.length;
  r.start_tick = p.start_tick;
  r.guide_tick = p.guide_tick;
  r.snapped = p.snapped;
  r.unchanged = p.unchanged;
  r.valid = p.valid;
  return r;
}

LibraryDropPreview to_record(const timeline::LibraryDropPreview& p) {
  LibraryDropPreview r;
  r.track_id = text(p.track_id);
  r.marker_tick = p.marker_tick;
  r.start_tick = p.start_tick;
  r.guide_tick = p.guide_tick;
  r.track_row = p.track_row;
  r.snapped = p.snapped;
  r.insert = p.insert;
  return r;
}

GroupMovePreview to_record(const timeline::GroupMovePreview& p) {
  GroupMovePreview r;
  r.spans = to_rows(p.spans);
  for (const timeline::GroupMoveRow& m : p.moves) {
    GroupMoveRow row;
    row.clip_id = text(m.clip_id);
    row.track_id = text(m.track_id);
    row.start_tick = m.start_tick;
    r.moves.append(QVariant::fromValue(row));
  }
  r.delta = p.delta;
  r.row_delta = p.row_delta;
  r.guide_tick = p.guide_tick;
  r.snapped = p.snapped;
  r.unchanged = p.unchanged;
  r.valid = p.valid;
  return r;
}

CutHit to_record(const timeline::CutHit& c) {
  CutHit r;
  r.clip_id = text(c.clip_id);
  r.cut_tick = c.cut_tick;
  r.track_row = c.track_row;
  r.found = c.found;
  return r;
}

ViewStep to_record(const timeline::ViewStep& s) {
  ViewStep r;
  r.zoom = s.zoom;
  r.scroll_x = s.scroll_x;
  r.scroll_y = s.scroll_y;
  return r;
}

MarqueeRange to_record(const timeline::MarqueeRange& m) {
  MarqueeRange r;
  r.tick_low = m.tick_low;
  r.tick_high = m.tick_high;
  r.row_low = m.row_low;
  r.row_high = m.row_high;
  return r;
}

QVariantList to_rows(const std::vector<timeline::ClipSpanRow>& spans) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(spans.size()));
  for (const timeline::ClipSpanRow& s : spans) out.append(QVariant::fromValue(to_row(s)));
  return out;
}

QVariantList to_rows(const std::vector<timeline::RulerTick>& ticks) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(ticks.size()));
  for (const timeline::RulerTick& t : ticks) {
    RulerTick r;
    r.label = text(t.label);
    r.x = static_cast<double>(t.x);
    r.major = t.major;
    out.append(QVariant::fromValue(r));
  }
  return out;
}

}  // namespace velmora::bridge
