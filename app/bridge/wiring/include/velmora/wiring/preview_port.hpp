#pragma once
// The UI callbacks that become preview worker commands: one row per callback, each converting
// its arguments into one command, sent without waiting (a worker that has ended drops it).
//
//   ProjectState.request_frame(tick)              RenderFrame
//   ProjectState.playhead_moved(tick)             RenderFrame (the playhead moved)
//   ProjectState.preview_playhead_frame()         RenderFrame at TimelineState.playhead
//   ProjectState.refresh_frame(tick)              RefreshFrame
//   DropTargetState.preview_viewport_resized(w,h) SetViewportSize in device pixels
//   ProjectState.toggle_main_track_magnet(on)     ToggleMainTrackMagnet
//   ProjectState.undo() / redo()                  Undo / Redo
//   ProjectState.open_import_dialog()             the media file dialog, then ImportMedia per file
//   ProjectState.relink_folder()                  the folder dialog, then RelinkFolder
//
// Ids and ticks are passed on unchecked: the worker validates them and logs what it refuses.

#include <cstdint>
#include <functional>
#include <memory>

#include "velmora/bridge/ports.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::wiring {

// A logical size in device pixels: each side × scale, halves away from zero, clamped to 0 and
// to the 32-bit range.
std::uint32_t device_pixels(double logical, double scale);

class PreviewPort final : public bridge::CallbackPort {
 public:
  // `scale` gives the window's device pixel ratio when a size is sent.
  PreviewPort(bridge::UiGlobals& globals, worker::CommandSender sender, bridge::FilePicker& picker,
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

 private:
  bridge::UiGlobals& globals_;
  std::shared_ptr<const worker::CommandSender> sender_;
  bridge::FilePicker& picker_;
  std::function<double()> scale_;
};

}  // namespace velmora::wiring
