#pragma once
// What the preview worker hands to the UI thread: copies, never shared state.
//
//   ProjectProjection  the project as the timeline, inspector, library and title bar show it,
//                      posted after every change
//   PreviewFrame       one rendered preview picture; its pixels are shared (not copied) between
//                      the worker's frame cache and the UI
//   GestureFrames      the three sprites of a transform drag
//   ExportState        progress and result of the running export

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "velmora/models/generator.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/models/project.hpp"

namespace velmora::worker {

struct ProjectProjection {
  std::shared_ptr<const models::Project> project;  // immutable; the audio mixer shares the same copy
  std::map<models::ClipId, models::Generator> generated_content;  // every generated clip's content
  std::set<models::MediaId> missing_media;  // pool files whose metadata cannot be read
  std::string file_stem;                    // of the bound path; "" when none
  std::string path;                         // the bound path as text; "" when none
  bool can_undo = false;
  bool can_redo = false;
  bool dirty = false;  // unsaved changes
  bool has_path = false;
};

// RGBA8, rows top first, packed, premultiplied; `pixels` holds width × height × 4 bytes and is
// never written once the frame exists.
struct PreviewFrame {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
};

struct GestureFrames {
  PreviewFrame below;                 // everything under the dragged clip
  PreviewFrame clip;                  // the clip alone, straight alpha
  std::optional<PreviewFrame> above;  // everything over it, when anything is
};

struct ExportState {
  std::string message;  // empty while running; the final sentence at the end
  std::uint64_t frames_done = 0;
  std::uint64_t frames_total = 0;
  bool running = false;
  bool succeeded = false;
  bool failed = false;
  friend bool operator==(const ExportState&, const ExportState&) = default;
};

}  // namespace velmora::worker
