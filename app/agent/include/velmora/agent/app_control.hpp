#pragma once
// The assistant operating the editor the way a user does: transport, playhead, loop range,
// zoom, selection, panels and dialogs, theme, window state, close. A call is parsed on the agent
// thread into one AppControlCommand (every argument checked before anything happens), carried
// out on the UI thread against the AppControlSurface (the bridge implements it over the UI
// globals and the native window), and answered with a JSON value; the agent thread waits at
// most 2 s for that answer.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "velmora/core/cancel.hpp"
#include "velmora/core/channel.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::agent {

enum class PlaybackAction : std::uint8_t { Play, Pause, Toggle, Stop };
enum class LoopRangeAction : std::uint8_t { Set, Enable, Disable, Clear };
enum class ZoomAction : std::uint8_t { Set, In, Out, Fit };
enum class ClipSelectAction : std::uint8_t { Select, Toggle, Clear };
enum class PanelAction : std::uint8_t { Show, Hide, Toggle };
enum class PanelId : std::uint8_t { Library, Inspector, Assistant, Timeline, Preview, Settings, Export, Canvas };
enum class WindowAction : std::uint8_t { Minimize, Restore, Maximize, Fullscreen, ExitFullscreen };

// The words the parser accepts and the replies write, in table order.
std::string_view app_value_name(PlaybackAction v);
std::string_view app_value_name(LoopRangeAction v);
std::string_view app_value_name(ZoomAction v);
std::string_view app_value_name(ClipSelectAction v);
std::string_view app_value_name(PanelAction v);
std::string_view app_value_name(PanelId v);
std::string_view app_value_name(WindowAction v);
std::string_view app_value_name(settings::Theme v);  // "default", "ember", "dark-blue"

namespace app {
struct State {};
struct Playback { PlaybackAction action; };
struct Seek { double seconds = 0.0; };
struct LoopRange {
  LoopRangeAction action;
  double start_seconds = 0.0;  // set only
  double end_seconds = 0.0;    // set only
};
struct TimelineZoom {
  ZoomAction action;
  float value = 0.0f;  // set only
};
struct SelectClip {
  ClipSelectAction action;
  std::string clip;  // select and toggle: the clip reference as text
};
struct Panel {
  PanelAction action;
  PanelId panel;
};
struct Theme { settings::Theme theme; };
struct Window { WindowAction action; };
struct WindowMove { std::int32_t x = 0, y = 0; };
struct WindowResize { std::int32_t width = 0, height = 0; };
struct Close {};
}  // namespace app

using AppControlCommand = std::variant<app::State, app::Playback, app::Seek, app::LoopRange, app::TimelineZoom,
                                       app::SelectClip, app::Panel, app::Theme, app::Window, app::WindowMove,
                                       app::WindowResize, app::Close>;

core::Result<AppControlCommand, std::string> parse_app_control_command(std::string_view name, const core::Json& arguments);

// Stores the theme in the settings file before the UI applies it; a malformed or unreadable
// file is left alone.
core::Result<void, std::string> persist_app_theme(const std::filesystem::path& settings_path, settings::Theme theme);

// ---- the UI side ----

// What the executor reads of the UI in one go.
struct AppTrackRow {
  std::string id;
  bool locked = false;
  std::vector<std::string> clips;
};
struct AppSelection {
  std::vector<std::string> clip_ids;
  std::string clip_id;
  std::string track_id;
};
struct AppUiState {
  bool launch_visible = false;
  // Panels (preview is the full-screen preview flag) and dialogs, by PanelId.
  bool panels[8] = {};
  bool relink_dialog = false;
  bool confirm_delete_media_dialog = false;
  std::string session_error;
  std::int32_t fps_num = 0;
  std::int32_t fps_den = 0;
  std::vector<AppTrackRow> tracks;
  bool playing = false;
  std::int32_t playhead = 0;
  std::int32_t speed_num = 1;
  std::int32_t speed_den = 1;
  bool loop_enabled = false;
  std::int32_t in_mark = -1;
  std::int32_t out_mark = -1;
  float zoom = 1.0f;
  AppSelection selection;
  bool link_following = true;
  float scroll_x = 0.0f;
  float scroll_y = 0.0f;
  std::int32_t theme_index = 0;
  float library_width = 0.0f;
  float inspector_width = 0.0f;
  float assistant_width = 0.0f;
  float timeline_height = 0.0f;
  std::int32_t window_x = 0, window_y = 0, window_width = 0, window_height = 0;
  bool window_minimized = false, window_maximized = false, window_fullscreen = false;
};

// The editor as app control drives it; every method runs on the UI thread.
class AppControlSurface {
 public:
  virtual ~AppControlSurface() = default;
  virtual AppUiState read() = 0;
  virtual std::int64_t measure_sequence() = 0;  // the sequence length in ticks
  virtual std::int64_t sequence_end() = 0;      // the end tick a seek is clamped to
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void toggle_play() = 0;
  virtual void seek_to_start() = 0;
  virtual void set_playhead(std::int32_t tick) = 0;
  virtual void set_loop(bool enabled, std::int32_t in_mark, std::int32_t out_mark) = 0;
  virtual void set_zoom(float value) = 0;
  virtual void zoom_in_step() = 0;
  virtual void zoom_out_step() = 0;
  virtual void zoom_to_fit() = 0;
  // The selection rules of the timeline (link groups when link following is on).
  virtual AppSelection select_clip(const std::string& track, const std::string& clip, bool follow_links) = 0;
  virtual AppSelection toggle_clip(const std::vector<std::string>& current, const std::string& track,
                                   const std::string& clip, bool follow_links) = 0;
  virtual void set_selection(const AppSelection& selection) = 0;
  virtual void set_panel(PanelId panel, bool visible) = 0;
  virtual void set_theme_index(std::int32_t index) = 0;
  virtual void window_minimize() = 0;
  virtual void window_set_minimized(bool minimized) = 0;
  virtual void window_set_maximized(bool maximized) = 0;
  virtual void window_move(std::int32_t x, std::int32_t y) = 0;
  virtual void window_resize(std::int32_t width, std::int32_t height) = 0;
  virtual void close_request() = 0;
};

using AppControlReply = core::Result<core::Json, std::string>;

// On the UI thread: carries the command out and answers; every check comes before the first change.
AppControlReply app_control_execute(AppControlSurface& surface, const AppControlCommand& command);
core::Json app_state_snapshot(AppControlSurface& surface);

// How the tool host reaches the surface.
struct AppControlUi {
  std::shared_ptr<core::UiPoster> poster;
  std::weak_ptr<AppControlSurface> surface;
  std::thread::id ui_thread;
};

inline constexpr std::chrono::milliseconds kAppControlWait{2000};
inline constexpr std::chrono::milliseconds kAppControlSlice{25};

// The posted closure's body: does nothing once abandoned; "the Velmora window is closed" when
// the surface is gone or the closure runs on another thread.
void run_app_control_closure(const AppControlUi& ui, const AppControlCommand& command,
                             const core::Sender<AppControlReply>& reply, const std::atomic<bool>& abandoned);
// On the agent thread: at most 2 s in slices of 25 ms, watching the cancel flag; sets
// `abandoned` whenever it gives up.
AppControlReply wait_for_app_control_reply(core::Receiver<AppControlReply>& reply, const core::CancelToken& cancel,
                                           std::atomic<bool>& abandoned);

}  // namespace velmora::agent
