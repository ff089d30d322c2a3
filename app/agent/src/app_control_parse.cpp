// Turning an app-control call into one typed command: name, then argument keys, then values.

#include <cmath>
#include <limits>

#include "fmt.hpp"
#include "texts.hpp"
#include "velmora/agent/app_control.hpp"
#include "velmora/core/log.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;

namespace {

constexpr std::string_view kPlayback[] = {"play", "pause", "toggle", "stop"};
constexpr std::string_view kLoop[] = {"set", "enable", "disable", "clear"};
constexpr std::string_view kZoom[] = {"set", "in", "out", "fit"};
constexpr std::string_view kSelect[] = {"select", "toggle", "clear"};
constexpr std::string_view kPanelAction[] = {"show", "hide", "toggle"};
constexpr std::string_view kPanels[] = {"library", "inspector", "assistant", "timeline",
                                        "preview", "settings",  "export",    "canvas"};
constexpr std::string_view kWindow[] = {"minimize", "restore", "maximize", "fullscreen", "exit-fullscreen"};
constexpr std::string_view kThemes[] = {"default", "ember", "dark-blue"};

struct ToolArgs {
  std::string_view name;
  std::vector<std::string_view> allowed;  // in ascending order is not required
  std::vector<std::string_view> required;  // looked up in this order
};

const ToolArgs kTools[] = {
    {"app_state", {}, {}},
    {"app_playback", {"action"}, {"action"}},
    {"app_seek", {"seconds"}, {"seconds"}},
    {"app_loop_range", {"action", "start_seconds", "end_seconds"}, {"action"}},
    {"app_timeline_zoom", {"action", "value"}, {"action"}},
    {"app_select_clip", {"action", "clip_id"}, {"action"}},
    {"app_panel", {"panel", "action"}, {"panel", "action"}},
    {"app_theme", {"theme"}, {"theme"}},
    {"app_window", {"action"}, {"action"}},
    {"app_window_move", {"x", "y"}, {"x", "y"}},
    {"app_window_resize", {"width", "height"}, {"width", "height"}},
    {"app_close", {}, {}},
};

using Parsed = core::Result<AppControlCommand, std::string>;

struct Reader {
  std::string_view tool;
  const Json& args;

  std::string missing(std::string_view key) const {
    return fill(texts::kArgumentMissing, {tool, key});
  }

  core::Result<std::string, std::string> string(std::string_view key) const {
    auto it = args.find(std::string(key));
    if (it == args.end()) return core::err(missing(key));
    if (!it->is_string()) return core::err(fill(texts::kArgumentNotString, {tool, key}));
    return it->get<std::string>();
  }

  template <std::size_t N>
  core::Result<std::size_t, std::string> named(std::string_view key, const std::string_view (&names)[N]) const {
    auto s = string(key);
    if (!s) return core::err(std::move(s).error());
    for (std::size_t i = 0; i < N; ++i) {
      if (*s == names[i]) return i;
    }
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) {
      if (i > 0) expected += ", ";
      expected += names[i];
    }
    return core::err(fill(texts::kArgumentUnknownValue, {tool, key, *s, expected}));
  }

  core::Result<double, std::string> number(std::string_view key) const {
    auto it = args.find(std::string(key));
    if (it == args.end()) return core::err(missing(key));
    if (!it->is_number()) return core::err(fill(texts::kArgumentNotNumber, {tool, key}));
    const double v = it->get<double>();
    if (!std::isfinite(v)) return core::err(fill(texts::kArgumentNotFinite, {tool, key}));
    return v;
  }

  core::Result<std::int32_t, std::string> integer(std::string_view key, std::int64_t lo, std::int64_t hi) const {
    auto it = args.find(std::string(key));
    if (it == args.end()) return core::err(missing(key));
    const bool fits_signed = it->is_number_integer() &&
                             (!it->is_number_unsigned() ||
                              it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!fits_signed) return core::err(fill(texts::kArgumentNotInteger, {tool, key}));
    const std::int64_t v = it->get<std::int64_t>();
    if (v < lo || v > hi) {
      return core::err(fill(texts::kArgumentOutOfRange, {tool, key, std::to_string(lo), std::to_string(hi)}));
    }
    return static_cast<std::int32_t>(v);
  }

  bool has(std::string_view key) const { return args.contains(std::string(key)); }

  // The first present key of `keys` refused with "is not valid with action '...'".
  std::optional<std::string> absent(std::initializer_list<std::string_view> keys, std::string_view action) const {
    for (std::string_view k : keys) {
      if (has(k)) return fill(texts::kArgumentNotWithAction, {tool, k, "action '" + std::string(action) + "'"});
    }
    return std::nullopt;
  }
};

#define VELMORA_TRY(var, expr)                          \
  auto var = (expr);                                    \
  if (!var) return core::err(std::move(var).error());

Parsed parse_loop(const Reader& r) {
  VELMORA_TRY(action, r.named("action", kLoop));
  const auto a = static_cast<LoopRangeAction>(*action);
  if (a != LoopRangeAction::Set) {
    if (auto bad = r.absent({"end_seconds", "start_seconds"}, kLoop[*action])) return core::err(std::move(*bad));
    return AppControlCommand(app::LoopRange{a});
  }
  VELMORA_TRY(start, r.number("start_seconds"));
  VELMORA_TRY(end, r.number("end_seconds"));
  if (*start < 0 || *end < 0) return core::err(fill(texts::kLoopNegative, {r.tool}));
  if (!(*end > *start)) return core::err(fill(texts::kLoopOrder, {r.tool}));
  return AppControlCommand(app::LoopRange{a, *start, *end});
}

Parsed parse_select(const Reader& r) {
  VELMORA_TRY(action, r.named("action", kSelect));
  const auto a = static_cast<ClipSelectAction>(*action);
  if (a == ClipSelectAction::Clear) {
    if (auto bad = r.absent({"clip_id"}, "clear")) return core::err(std::move(*bad));
    return AppControlCommand(app::SelectClip{a, {}});
  }
  auto it = r.args.find("clip_id");
  if (it == r.args.end()) return core::err(r.missing("clip_id"));
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    if (s.empty()) return core::err(fill(texts::kClipEmpty, {r.tool}));
    return AppControlCommand(app::SelectClip{a, std::move(s)});
  }
  if (it->is_number_unsigned()) return AppControlCommand(app::SelectClip{a, std::to_string(it->get<std::uint64_t>())});
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) {
    return AppControlCommand(app::SelectClip{a, std::to_string(it->get<std::int64_t>())});
  }
  return core::err(fill(texts::kClipInvalid, {r.tool}));
}

Parsed parse_zoom(const Reader& r) {
  VELMORA_TRY(action, r.named("action", kZoom));
  const auto a = static_cast<ZoomAction>(*action);
  if (a != ZoomAction::Set) {
    if (auto bad = r.absent({"value"}, kZoom[*action])) return core::err(std::move(*bad));
    return AppControlCommand(app::TimelineZoom{a});
  }
  VELMORA_TRY(value, r.number("value"));
  if (*value < 0.05 || *value > 40.0) {
    return core::err(fill(texts::kZoomOutOfRange, {r.tool, "0.05", "40"}));
  }
  return AppControlCommand(app::TimelineZoom{a, static_cast<float>(*value)});
}

Parsed parse_values(const Reader& r) {
  const std::string_view t = r.tool;
  if (t == "app_state") return AppControlCommand(app::State{});
  if (t == "app_close") return AppControlCommand(app::Close{});
  if (t == "app_seek") {
    VELMORA_TRY(seconds, r.number("seconds"));
    if (*seconds < 0) return core::err(fill(texts::kSeekNegative, {t}));
    return AppControlCommand(app::Seek{*seconds});
  }
  if (t == "app_theme") {
    VELMORA_TRY(theme, r.named("theme", kThemes));
    return AppControlCommand(app::Theme{static_cast<settings::Theme>(*theme)});
  }
  if (t == "app_playback") {
    VELMORA_TRY(action, r.named("action", kPlayback));
    return AppControlCommand(app::Playback{static_cast<PlaybackAction>(*action)});
  }
  if (t == "app_window") {
    VELMORA_TRY(action, r.named("action", kWindow));
    return AppControlCommand(app::Window{static_cast<WindowAction>(*action)});
  }
  if (t == "app_panel") {
    VELMORA_TRY(panel, r.named("panel", kPanels));
    VELMORA_TRY(action, r.named("action", kPanelAction));
    return AppControlCommand(app::Panel{static_cast<PanelAction>(*action), static_cast<PanelId>(*panel)});
  }
  if (t == "app_window_move") {
    VELMORA_TRY(x, r.integer("x", -100000, 100000));
    VELMORA_TRY(y, r.integer("y", -100000, 100000));
    return AppControlCommand(app::WindowMove{*x, *y});
  }
  if (t == "app_window_resize") {
    VELMORA_TRY(width, r.integer("width", 640, 7680));
    VELMORA_TRY(height, r.integer("height", 480, 4320));
    return AppControlCommand(app::WindowResize{*width, *height});
  }
  if (t == "app_loop_range") return parse_loop(r);
  if (t == "app_select_clip") return parse_select(r);
  return parse_zoom(r);
}

#undef VELMORA_TRY

}  // namespace

std::string_view app_value_name(PlaybackAction v) { return kPlayback[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(LoopRangeAction v) { return kLoop[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(ZoomAction v) { return kZoom[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(ClipSelectAction v) { return kSelect[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(PanelAction v) { return kPanelAction[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(PanelId v) { return kPanels[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(WindowAction v) { return kWindow[static_cast<std::size_t>(v)]; }
std::string_view app_value_name(settings::Theme v) { return kThemes[static_cast<std::size_t>(v)]; }

core::Result<AppControlCommand, std::string> parse_app_control_command(std::string_view name, const Json& arguments) {
  const ToolArgs* tool = nullptr;
  for (const ToolArgs& t : kTools) {
    if (t.name == name) tool = &t;
  }
  if (tool == nullptr) return core::err(fill(texts::kUnknownAppTool, {name}));
  if (!arguments.is_object()) return core::err(fill(texts::kArgumentsNotObject, {name}));
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {  // ascending key order
    bool allowed = false;
    for (std::string_view a : tool->allowed) allowed = allowed || a == it.key();
    if (!allowed) return core::err(fill(texts::kArgumentUnknown, {name, it.key()}));
  }
  for (std::string_view req : tool->required) {
    if (!arguments.contains(std::string(req))) return core::err(fill(texts::kArgumentMissing, {name, req}));
  }
  return parse_values(Reader{tool->name, arguments});
}

core::Result<void, std::string> persist_app_theme(const std::filesystem::path& settings_path, settings::Theme theme) {
  auto loaded = settings::load_settings(settings_path);
  if (!loaded) {
    core::log_error(detail::kLogTarget, "agent app theme could not load settings", {{"error", loaded.error()}});
    return core::err(std::string(texts::kThemeUnreadable));
  }
  loaded->appearance.theme = theme;
  if (auto saved = settings::save_settings(settings_path, *loaded); !saved) {
    core::log_error(detail::kLogTarget, "agent app theme could not save settings", {{"error", saved.error()}});
    return core::err(std::string(texts::kThemeUnsaved));
  }
  return {};
}

}  // namespace velmora::agent
