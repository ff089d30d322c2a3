#pragma once
// Which files the library takes in, whether dropped on the window or chosen in the import
// dialog, and where on the timeline a drop lands. No Qt: the window's drop handling and the
// import dialog call these.
//
//   extension   the text after the last dot of the final component, ASCII lower-cased; none
//               when there is no dot or the only dot begins the name (".mp4" has none)
//   importable  mp4 mov mkv m4v webm | mp3 wav m4a aac ogg flac | png jpg jpeg webp
//   audio       mp3 wav m4a aac ogg flac

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::bridge::rules {

std::optional<std::string> file_extension(std::string_view path);
bool is_importable_media_path(std::string_view path);
bool is_audio_file_path(std::string_view path);

// Whether a path may be handed to the import: only regular files (links followed). A FIFO, a
// device, a socket or a folder would stall or mislead the probe, so it is refused here, without
// ever opening it. Nothing when the file may be imported, else the sentence shown to the user.
std::optional<std::string> import_refusal(const std::filesystem::path& path);

// What the drop mapping reads of the window's timeline (logical pixels, window coordinates).
struct TimelineDropFrame {
  bool editor_shown = false;     // false on the launch screen
  bool preview_maximized = false;
  double body_x = 0, body_y = 0, body_width = 0, body_height = 0;  // the timeline panel
  double lanes_x = 0, lanes_y = 0;  // the lanes' content origin
  double row_pitch = 0;             // height of one lane row
  double scroll_x = 0, scroll_y = 0;  // 0 or negative
  double zoom = 0;                  // pixels per tick
};

struct TimelineDropPoint {
  std::int64_t row = 0;  // -1: the band above the first lane
  std::int64_t tick = 0;
  bool operator==(const TimelineDropPoint&) const = default;
};

// The lane row and tick under a window point, when the point lies in the timeline panel (left
// and top edges inclusive) and the panel is shown and measurable; none otherwise.
//   tick = max(round((x − lanes x − scroll x) ÷ zoom), 0)     (halves away from zero)
//   row  = floor((y − lanes y − scroll y) ÷ row pitch) − 1
std::optional<TimelineDropPoint> timeline_drop_point(const TimelineDropFrame& frame, double x, double y);

}  // namespace velmora::bridge::rules
