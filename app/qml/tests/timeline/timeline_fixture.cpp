#include "timeline_fixture.hpp"

#include <QMetaProperty>

#include "velmora/bridge/timeline_snapshot.hpp"

namespace velmora::ui_testing {

namespace {

// Writes the fields a map names onto a row record; `skip` is filled separately.
template <class Row>
Row row_from(const QVariantMap& fields, const char* skip = nullptr) {
  Row row;
  const QMetaObject& mo = Row::staticMetaObject;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (skip != nullptr && it.key() == QLatin1String(skip)) continue;
    const int index = mo.indexOfProperty(it.key().toLatin1().constData());
    if (index < 0) continue;
    const QMetaProperty property = mo.property(index);
    // Lists of ticks come from QML as arrays of numbers.
    if (property.metaType() == QMetaType::fromType<QList<int>>()) {
      QList<int> ticks;
      for (const QVariant& v : it.value().toList()) ticks.append(v.toInt());
      property.writeOnGadget(&row, QVariant::fromValue(ticks));
      continue;
    }
    property.writeOnGadget(&row, it.value());
  }
  return row;
}

}  // namespace

bridge::TimelineSnapshot timeline_from_description(const QVariantMap& description) {
  QList<bridge::TimelineTrackRow> tracks;
  for (const QVariant& t : description.value(QStringLiteral("tracks")).toList()) {
    const QVariantMap fields = t.toMap();
    auto track = row_from<bridge::TimelineTrackRow>(fields, "clips");
    for (const QVariant& c : fields.value(QStringLiteral("clips")).toList()) {
      track.clips.append(QVariant::fromValue(row_from<bridge::TimelineClipRow>(c.toMap())));
    }
    track.transitions.clear();
    for (const QVariant& x : fields.value(QStringLiteral("transitions")).toList()) {
      track.transitions.append(QVariant::fromValue(row_from<bridge::TimelineTransitionRow>(x.toMap())));
    }
    tracks.append(track);
  }
  QList<bridge::TimelineMarkerRow> markers;
  for (const QVariant& m : description.value(QStringLiteral("markers")).toList()) {
    markers.append(row_from<bridge::TimelineMarkerRow>(m.toMap()));
  }
  auto header = row_from<bridge::TimelineSnapshot>(description, "tracks");
  return bridge::make_timeline_snapshot(header, tracks, markers);
}

void TimelineFixture::load(const QVariantMap& description) {
  globals_.project_state().set_timeline(timeline_from_description(description));
}

}  // namespace velmora::ui_testing
