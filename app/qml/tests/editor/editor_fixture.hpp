#pragma once
// The editor suite's stand-ins for the wiring's value-returning handlers: a sequence of a given
// length, clips on tracks for the clip lookup and the selection reconciliation, a settable next
// playback tick, nudges that apply or not, and a settings dialog that saves or refuses. QML tests
// set them through the `EditorFixture` singleton (import Velmora.EditorTesting).

#include <QObject>
#include <QVariantList>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::ui_testing {

class EditorFixture final : public QObject {
  Q_OBJECT
  Q_PROPERTY(int sequence_end MEMBER sequence_end)
  Q_PROPERTY(int next_tick MEMBER next_tick)
  Q_PROPERTY(bool nudge_applies MEMBER nudge_applies)
  Q_PROPERTY(bool settings_save MEMBER settings_save)
  // {track_id, clip_id, start, duration, link_id, extract_flag, track_flag}, tracks in display order
  Q_PROPERTY(QVariantList clips MEMBER clips)
  // How often the reconciling handler ran.
  Q_PROPERTY(int reconcile_calls MEMBER reconcile_calls)

 public:
  explicit EditorFixture(bridge::UiGlobals& globals);

  // Back to an empty 30 fps sequence with no clips.
  Q_INVOKABLE void reset();
  // Publishes a timeline whose project has this name, as the preview worker would.
  Q_INVOKABLE void set_project_name(const QString& name);

  int sequence_end = 0;
  int next_tick = 0;
  bool nudge_applies = false;
  bool settings_save = true;
  QVariantList clips;
  int reconcile_calls = 0;

 private:
  bridge::UiGlobals& globals_;
};

}  // namespace velmora::ui_testing
