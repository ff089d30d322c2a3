#pragma once
// The export dialog's callbacks that stay on the UI side: the save dialog that chooses the
// destination, and showing the written file in the desktop's file browser.
//
//   ExportDialogState.choose_export_destination()  "MP4 video" save dialog; stores the choice
//   ExportDialogState.reveal_export_output()       the file at export_destination, selected
//
// (StartExport and CancelExport are preview_port::PreviewCommandPort's rows.)

#include <QString>
#include <functional>

#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::wiring {

// The save dialog's request for the current destination: the folder holding it when that
// folder exists, and its file name ("untitled.mp4" when it has none).
bridge::FilePickRequest export_destination_request(const QString& current);

// Shows `path` selected in the file browser: the freedesktop FileManager1 call on the session
// bus, answered later, and xdg-open on the file's folder when no file manager answers; both
// without a shell. False (and nothing started) when the path is not absolute or names no file;
// a later failure of both ways is logged.
bool reveal_in_file_browser(const QString& path);

class ExportOutputPort final : public bridge::CallbackPort {
 public:
  using Reveal = std::function<bool(const QString& path)>;
  ExportOutputPort(bridge::UiGlobals& globals, bridge::FilePicker& picker, Reveal reveal = &reveal_in_file_browser)
      : globals_(globals), picker_(picker), reveal_(std::move(reveal)) {}

  void call(const bridge::UiCall& call) override;

 private:
  bridge::UiGlobals& globals_;
  bridge::FilePicker& picker_;
  Reveal reveal_;
};

}  // namespace velmora::wiring
