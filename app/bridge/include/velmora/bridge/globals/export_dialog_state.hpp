#pragma once
// ExportDialogState: export dialog; written by the export job's updates.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class ExportDialogState : public QObject {
  Q_OBJECT
  // file the next export writes
  VELMORA_PROPERTY(QString, export_destination)
  // an export job runs
  VELMORA_PROPERTY(bool, export_running, false)
  // the last export finished and its file was committed
  VELMORA_PROPERTY(bool, export_succeeded, false)
  // the last export failed, failed to start, or was cancelled
  VELMORA_PROPERTY(bool, export_failed, false)
  // frames encoded so far
  VELMORA_PROPERTY(int, export_frames_done, 0)
  // frames of the whole export
  VELMORA_PROPERTY(int, export_frames_total, 0)
  // done / total, at most 1; 0 while the total is 0
  VELMORA_PROPERTY(double, export_progress, 0)
  // the job's one-line status
  VELMORA_PROPERTY(QString, export_status_text)

 public:
  explicit ExportDialogState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Every member back to its initial value except export_destination: the dialog's close actions.
  Q_INVOKABLE void reset();

 Q_SIGNALS:
  // send StartExport (0 or less keeps the project's value)
  void start_export(const QString& destination, int target_height, int frame_rate);
  // send CancelExport
  void cancel_export();
  // native save dialog; stores the choice in export_destination
  void choose_export_destination();
  // show the exported file in the file browser
  void reveal_export_output();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
