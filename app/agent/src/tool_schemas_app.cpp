// The twelve app-control tools as the model sees them.

#include "schema_build.hpp"
#include "velmora/agent/tool_specs.hpp"

namespace velmora::agent {

using core::Json;
using detail::host_tool;
using detail::object_schema;
using detail::string_enum;
using ai::ToolAccess;

std::vector<ai::HostToolSpec> app_control_tool_specs() {
  std::vector<ai::HostToolSpec> out;
  out.reserve(12);
  out.push_back(host_tool("app_state",
                          "Read compact desktop state: transport, playhead, timeline selection and zoom, theme, "
                          "panels, dialogs, and physical window state.",
                          object_schema(Json::object(), {}), ToolAccess::ReadOnly));
  out.push_back(host_tool("app_playback", "Control timeline playback. Stop pauses and seeks to the start.",
                          object_schema({{"action", string_enum({"play", "pause", "toggle", "stop"}, "Playback action.")}},
                                        {"action"}),
                          ToolAccess::Workspace));
  out.push_back(host_tool(
      "app_seek", "Seek the timeline playhead to a non-negative time in seconds; the app clamps it to the sequence.",
      object_schema({{"seconds", Json{{"type", "number"}, {"minimum", 0}, {"description", "Target time in seconds."}}}},
                    {"seconds"}),
      ToolAccess::Workspace));
  out.push_back(host_tool(
      "app_loop_range",
      "Set, enable, disable, or clear the timeline loop range. Setting a range enables looping and requires "
      "start_seconds < end_seconds within the sequence.",
      object_schema(
          {{"action", string_enum({"set", "enable", "disable", "clear"}, "Loop-range action.")},
           {"start_seconds", Json{{"type", "number"}, {"minimum", 0}, {"description", "Range start, required only for set."}}},
           {"end_seconds",
            Json{{"type", "number"}, {"minimum", 0}, {"description", "Exclusive range end, required only for set."}}}},
          {"action"}),
      ToolAccess::Workspace));
  out.push_back(host_tool(
      "app_timeline_zoom", "Set, step, or fit timeline zoom while preserving the app's normal zoom anchoring.",
      object_schema({{"action", string_enum({"set", "in", "out", "fit"}, "Timeline zoom action.")},
                     {"value", Json{{"type", "number"},
                                    {"minimum", 0.05},
                                    {"maximum", 40.0},
                                    {"description", "Zoom value required only when action is set."}}}},
                    {"action"}),
      ToolAccess::Workspace));
  out.push_back(host_tool(
      "app_select_clip",
      "Select, toggle, or clear timeline clip selection using normal linkage rules. Locked tracks cannot be selected.",
      object_schema({{"action", string_enum({"select", "toggle", "clear"}, "Selection action.")},
                     {"clip_id", Json{{"oneOf", Json::array({Json{{"type", "string"}, {"minLength", 1}},
                                                             Json{{"type", "integer"}, {"minimum", 0}}})},
                                      {"description", "Clip id required for select or toggle."}}}},
                    {"action"}),
      ToolAccess::Workspace));
  out.push_back(host_tool(
      "app_panel", "Show, hide, or toggle a reversible editor panel or dialog.",
      object_schema({{"panel", string_enum({"library", "inspector", "assistant", "timeline", "preview", "settings",
                                            "export", "canvas"},
                                           "Panel or dialog to control.")},
                     {"action", string_enum({"show", "hide", "toggle"}, "Visibility action.")}},
                    {"panel", "action"}),
      ToolAccess::Workspace));
  out.push_back(host_tool("app_theme", "Apply a bundled theme immediately and persist it without replacing malformed settings.",
                          object_schema({{"theme", string_enum({"default", "ember", "dark-blue"}, "Bundled theme key.")}},
                                        {"theme"}),
                          ToolAccess::Workspace));
  out.push_back(host_tool(
      "app_window", "Request a native window state change.",
      object_schema({{"action", string_enum({"minimize", "restore", "maximize", "fullscreen", "exit-fullscreen"},
                                            "Window state action.")}},
                    {"action"}),
      ToolAccess::Workspace));
  const auto integer = [](std::int64_t lo, std::int64_t hi, const char* description) {
    return Json{{"type", "integer"}, {"minimum", lo}, {"maximum", hi}, {"description", description}};
  };
  out.push_back(host_tool("app_window_move",
                          "Request a physical-pixel window move; negative coordinates support monitors left or above "
                          "the primary display.",
                          object_schema({{"x", integer(-100000, 100000, "Physical screen x coordinate.")},
                                         {"y", integer(-100000, 100000, "Physical screen y coordinate.")}},
                                        {"x", "y"}),
                          ToolAccess::Workspace));
  out.push_back(host_tool("app_window_resize", "Request a physical-pixel window size within desktop-safe bounds.",
                          object_schema({{"width", integer(640, 7680, "Physical content width.")},
                                         {"height", integer(480, 4320, "Physical content height.")}},
                                        {"width", "height"}),
                          ToolAccess::Workspace));
  out.push_back(host_tool("app_close",
                          "Request Velmora's context-aware close action: return to the launch gallery from an editor "
                          "session, or quit from the gallery.",
                          object_schema(Json::object(), {}), ToolAccess::System));
  return out;
}

}  // namespace velmora::agent
