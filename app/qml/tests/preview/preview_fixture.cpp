#include "preview_fixture.hpp"

#include <QImage>

#include "velmora/preview_port/timeline_rows.hpp"

namespace velmora::ui_testing {

namespace {

float number(const QVariantMap& m, const char* key, float fallback) {
  const QVariant v = m.value(QString::fromLatin1(key));
  return v.isValid() ? v.toFloat() : fallback;
}

std::string text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString().toStdString(); }

worker::ClipRow clip_row(const QVariantMap& c) {
  worker::ClipRow r;
  r.id = text(c, "id");
  r.kind = text(c, "kind");
  r.media_id = text(c, "media_id");
  r.start = c.value(QStringLiteral("start")).toInt();
  r.duration = c.value(QStringLiteral("duration"), 100).toInt();
  r.intrinsic_width = c.value(QStringLiteral("intrinsic_width")).toUInt();
  r.intrinsic_height = c.value(QStringLiteral("intrinsic_height")).toUInt();
  r.position_x = number(c, "position_x", r.position_x);
  r.position_y = number(c, "position_y", r.position_y);
  r.anchor_x = number(c, "anchor_x", r.anchor_x);
  r.anchor_y = number(c, "anchor_y", r.anchor_y);
  r.scale = number(c, "scale", r.scale);
  r.rotation = number(c, "rotation", r.rotation);
  r.opacity = number(c, "opacity", r.opacity);
  return r;
}

}  // namespace

worker::TimelineSnapshot rows_from_description(const QVariantMap& d) {
  worker::TimelineSnapshot rows;
  rows.rate_num = d.value(QStringLiteral("rate_num"), 30).toInt();
  rows.rate_den = d.value(QStringLiteral("rate_den"), 1).toInt();
  rows.canvas_width = number(d, "canvas_width", 1920);
  rows.canvas_height = number(d, "canvas_height", 1080);
  for (const QVariant& t : d.value(QStringLiteral("tracks")).toList()) {
    const QVariantMap track = t.toMap();
    worker::TrackRow row;
    row.id = text(track, "id");
    row.kind = track.value(QStringLiteral("kind")).toInt();
    row.enabled = track.value(QStringLiteral("enabled"), true).toBool();
    row.locked = track.value(QStringLiteral("locked"), false).toBool();
    for (const QVariant& c : track.value(QStringLiteral("clips")).toList()) row.clips.push_back(clip_row(c.toMap()));
    rows.tracks.push_back(std::move(row));
  }
  return rows;
}

void PreviewFixture::load(const QVariantMap& description) {
  bridge::TimelineSnapshot s = preview_port::timeline_snapshot_from_rows(rows_from_description(description));
  s.drop_frame = description.value(QStringLiteral("drop_frame")).toBool();
  globals_.project_state().set_timeline(s);
}

void PreviewFixture::show_frame(const QColor& colour, int width, int height, const QString& slot) {
  QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
  image.fill(colour);
  bridge::DropTargetState& d = globals_.drop_target_state();
  if (slot == QLatin1String("below")) {
    d.set_gesture_below_image(image);
  } else if (slot == QLatin1String("subject")) {
    d.set_gesture_subject_image(image);
  } else if (slot == QLatin1String("above")) {
    d.set_gesture_above_image(image);
  } else {
    d.set_preview_frame(image);
  }
}

}  // namespace velmora::ui_testing
