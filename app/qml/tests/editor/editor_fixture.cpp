#include "editor_fixture.hpp"

#include <QQmlEngine>
#include <QVariantMap>

#include "velmora/ui_testing/quick_test_setup.hpp"

namespace velmora::ui_testing {

namespace {

QString field(const QVariant& row, const char* name) { return row.toMap().value(QLatin1String(name)).toString(); }

// The track that holds `clip_id`, or "" when no clip has that id.
QString track_of(const QVariantList& clips, const QString& clip_id) {
  for (const QVariant& c : clips) {
    if (field(c, "clip_id") == clip_id) return field(c, "track_id");
  }
  return {};
}

}  // namespace

EditorFixture::EditorFixture(bridge::UiGlobals& g) : globals_(g) {
  g.sequence_metrics().measure_handler.install([this](const bridge::TimelineSnapshot&) {
    bridge::SequenceMeasure m;
    m.rate_num = 30;
    m.rate_den = 1;
    m.end_tick = sequence_end;
    return m;
  });
  g.playback_clock().compute_tick_handler.install([this](int, int, int, int, int, int, int) { return next_tick; });
  g.inspector_state().lookup_clip_handler.install(
      [this](const bridge::TimelineSnapshot&, const QString& track_id, const QString& clip_id) {
        bridge::ClipLookup found;
        for (const QVariant& c : clips) {
          const QVariantMap row = c.toMap();
          if (row.value("track_id").toString() != track_id || row.value("clip_id").toString() != clip_id) continue;
          found.found = true;
          found.clip_start_tick = row.value("start").toInt();
          found.clip_duration_ticks = row.value("duration").toInt();
          found.extract_flag = row.value("extract_flag").toBool();
          found.track_flag = row.value("track_flag").toBool();
        }
        return found;
      });
  g.timeline_geometry_aux().has_linked_clips_handler.install(
      [this](const bridge::TimelineSnapshot&, const QStringList& ids) {
        for (const QVariant& c : clips) {
          if (ids.contains(field(c, "clip_id")) && !field(c, "link_id").isEmpty()) return true;
        }
        return false;
      });
  // As the wiring reconciles: the ids that still exist in their order; the primary kept when it
  // survives, else the first survivor in track and clip order; the track that now holds it.
  g.timeline_geometry_aux().reconcile_selection_handler.install(
      [this](const bridge::TimelineSnapshot&, const QStringList& ids, const QString& primary) {
        ++reconcile_calls;
        bridge::TimelineSelection s;
        for (const QString& id : ids) {
          if (!track_of(clips, id).isEmpty()) s.ids.append(id);
        }
        if (s.ids.contains(primary)) {
          s.clip_id = primary;
        } else {
          for (const QVariant& c : clips) {
            if (s.ids.contains(field(c, "clip_id"))) {
              s.clip_id = field(c, "clip_id");
              break;
            }
          }
        }
        s.track_id = track_of(clips, s.clip_id);
        return s;
      });
  g.transform_geometry().nudge_clip_handler.install(
      [this](const bridge::TimelineSnapshot&, const QString&, int, double dx, double dy) {
        bridge::TransformDragResult r;
        if (!nudge_applies) return r;
        r.valid = true;
        r.changed = true;
        r.anchor_x = 0.5;
        r.anchor_y = 0.5;
        r.opacity = 1.0;
        r.position_x = dx;
        r.position_y = dy;
        r.scale = 1.0;
        return r;
      });
  g.cache_settings_state().save_settings_handler.install([this] { return settings_save; });
}

void EditorFixture::reset() {
  sequence_end = 0;
  next_tick = 0;
  nudge_applies = false;
  settings_save = true;
  clips.clear();
  reconcile_calls = 0;
}

void EditorFixture::set_project_name(const QString& name) {
  bridge::TimelineSnapshot timeline = globals_.project_state().timeline();
  timeline.project_name = name;
  globals_.project_state().set_timeline(timeline);
}

namespace {

const bool kRegistered = register_suite_setup([](TestHarness& harness) {
  static EditorFixture fixture(harness.globals());
  qmlRegisterSingletonInstance<EditorFixture>("Velmora.EditorTesting", 1, 0, "EditorFixture", &fixture);
});

}  // namespace

}  // namespace velmora::ui_testing
