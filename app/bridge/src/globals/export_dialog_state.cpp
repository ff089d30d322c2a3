#include "velmora/bridge/globals/export_dialog_state.hpp"

namespace velmora::bridge {

void ExportDialogState::reset() {
  set_export_running(false);
  set_export_succeeded(false);
  set_export_failed(false);
  set_export_frames_done(0);
  set_export_frames_total(0);
  set_export_progress(0.0);
  set_export_status_text(QString());
}

}  // namespace velmora::bridge
