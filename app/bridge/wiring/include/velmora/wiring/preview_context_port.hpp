#pragma once
// The preview worker's callbacks whose command needs more than their arguments: the UI's
// playhead, the window's pixel ratio, or a file dialog first. (Callbacks whose arguments make the
// command alone are preview_port::PreviewCommandPort's rows.)
//
//   ProjectState.preview_playhead_frame()         RenderFrame at TimelineState.playhead
//   DropTargetState.preview_viewport_resized(w,h) SetViewportSize in device pixels
//   ProjectState.open_import_dialog()             the media file dialog, then ImportMedia per file
//   ProjectState.relink_media(media_id)           the media file dialog (one file), then RelinkMedia
//                                                 (chosen files that are not regular files are
//                                                 refused with their reason in the error dialog)
//   ProjectState.relink_folder()                  the folder dialog, then RelinkFolder
//   ExportDialogState.choose_export_destination() the save dialog, then export_destination
//   ProjectState.drop_import_files(key, track,    DropGenerated for a library catalogue item,
//     tick, lane, length)                         looked up in the catalogues loaded so far
//                                                 (library_drop.hpp)
//
// Sent without waiting; a worker that has ended drops them.

#include <cstdint>
#include <functional>
#include <memory>

#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/wiring/library_drop.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::wiring {

// A logical size in device pixels: each side × scale, halves away from zero, clamped to 0 and
// to the 32-bit range.
std::uint32_t device_pixels(double logical, double scale);

class PreviewContextPort final : public bridge::CallbackPort {
 public:
  // `scale` gives the window's device pixel ratio when a size is sent.
  PreviewContextPort(bridge::UiGlobals& globals, worker::CommandSender sender, bridge::FilePicker& picker,
                     std::function<double()> scale)
      : globals_(globals),
        sender_(std::make_shared<const worker::CommandSender>(std::move(sender))),
        picker_(picker),
        scale_(std::move(scale)) {}

  void call(const bridge::UiCall& call) override;

  bridge::UiGlobals& globals() { return globals_; }
  void send(worker::PreviewCommand command) const { (void)sender_->send(std::move(command)); }
  // For answers that come later (a file dialog): the sender only while the port lives, so an
  // open dialog never keeps the worker from ending.
  std::weak_ptr<const worker::CommandSender> weak_sender() const { return sender_; }
  bridge::FilePicker& picker() { return picker_; }
  double scale() const { return scale_ ? scale_() : 1.0; }
  // The text preset and Lottie registries once their catalogue workers run; they must outlive
  // the port.
  void set_catalogues(LoadedCatalogues catalogues) { catalogues_ = catalogues; }
  const LoadedCatalogues& catalogues() const { return catalogues_; }

 private:
  bridge::UiGlobals& globals_;
  std::shared_ptr<const worker::CommandSender> sender_;
  bridge::FilePicker& picker_;
  std::function<double()> scale_;
  LoadedCatalogues catalogues_;
};

}  // namespace velmora::wiring
