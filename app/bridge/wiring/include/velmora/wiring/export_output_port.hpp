#pragma once
// The export dialog's callback that stays on the UI side: showing the written file in the
// desktop's file browser.
//
//   ExportDialogState.reveal_export_output()       the file at export_destination, selected
//
// (StartExport and CancelExport are preview_port::PreviewCommandPort's rows; the save dialog that
// chooses the destination is PreviewContextPort's, beside the other file dialogs.)

#include <QString>
#include <functional>

#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::wiring {

// Shows `path` selected in the file browser: the freedesktop FileManager1 call on the session
// bus, answered later, and xdg-open on the file's folder when no file manager answers; both
// without a shell. False (and nothing started) when the path is not absolute or names no file;
// a later failure of both ways is logged.
bool reveal_in_file_browser(const QString& path);

class ExportOutputPort final : public bridge::CallbackPort {
 public:
  using Reveal = std::function<bool(const QString& path)>;
  explicit ExportOutputPort(bridge::UiGlobals& globals, Reveal reveal = &reveal_in_file_browser)
      : globals_(globals), reveal_(std::move(reveal)) {}

  void call(const bridge::UiCall& call) override;

 private:
  bridge::UiGlobals& globals_;
  Reveal reveal_;
};

}  // namespace velmora::wiring
