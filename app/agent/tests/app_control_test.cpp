// App control: the parser's checks in order, the executor against a recorded surface, the
// bounded wait, and the theme stored before the UI applies it.

#include "velmora/agent/app_control.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "fakes.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::agent {
namespace {

using core::Json;

std::string parse_error(const std::string& tool, const char* args) {
  auto r = parse_app_control_command(tool, *core::json_parse(args));
  return r ? "ok" : r.error();
}

TEST(AppControlParse, ChecksInOrder) {
  const std::tuple<std::string, const char*, std::string> cases[] = {
      {"app_state", "{}", "ok"},
      {"app_state", R"({"x": 1})", "app_state has unknown argument 'x'"},
      {"app_state", "null", "app_state arguments must be an object"},
      {"app_fly", "{}", "unknown app-control tool 'app_fly'"},
      {"app_seek", R"({"seconds": 0})", "ok"},
      {"app_seek", R"({"seconds": -0.5})", "app_seek argument 'seconds' must be at least 0"},
      {"app_seek", R"({"seconds": "3"})", "app_seek argument 'seconds' must be a number"},
      {"app_loop_range", R"({"action": "set", "start_seconds": 5, "end_seconds": 5})",
       "app_loop_range requires start_seconds to be less than end_seconds"},
      {"app_loop_range", R"({"action": "set", "start_seconds": -1, "end_seconds": 0})", "app_loop_range range times must be non-negative"},
      {"app_loop_range", R"({"action": "clear", "end_seconds": 1})", "app_loop_range argument 'end_seconds' is not valid with action 'clear'"},
      {"app_timeline_zoom", R"({"action": "set", "value": 40})", "ok"},
      {"app_timeline_zoom", R"({"action": "set", "value": 40.5})", "app_timeline_zoom argument 'value' must be between 0.05 and 40"},
      {"app_timeline_zoom", R"({"action": "in", "value": 2})", "app_timeline_zoom argument 'value' is not valid with action 'in'"},
      {"app_select_clip", R"({"action": "select", "clip_id": "  "})", "ok"},
      {"app_select_clip", R"({"action": "select", "clip_id": ""})", "app_select_clip argument 'clip_id' must not be empty"},
      {"app_select_clip", R"({"action": "select", "clip_id": -3})",
       "app_select_clip argument 'clip_id' must be a non-negative integer or non-empty string"},
      {"app_select_clip", R"({"action": "toggle"})", "app_select_clip is missing required argument 'clip_id'"},
      {"app_panel", R"({"panel": "Library", "action": "show"})",
       "app_panel argument 'panel' has unknown value 'Library'; expected one of library, inspector, assistant, timeline, preview, settings, export, canvas"},
      {"app_panel", R"({"panel": "Library", "action": "show", "zzz": 1})", "app_panel has unknown argument 'zzz'"},
      {"app_window_resize", R"({"width": 639, "height": 600})", "app_window_resize argument 'width' must be between 640 and 7680"},
      {"app_window_resize", R"({"width": 1920.0, "height": 600})", "app_window_resize argument 'width' must be an integer"},
      {"app_window_move", R"({"x": -100000, "y": 0})", "ok"},
      {"app_window_move", R"({"x": 18446744073709551615, "y": 0})", "app_window_move argument 'x' must be an integer"},
      {"app_theme", R"({"theme": "dark_blue"})",
       "app_theme argument 'theme' has unknown value 'dark_blue'; expected one of default, ember, dark-blue"},
      {"app_playback", "{}", "app_playback is missing required argument 'action'"},
  };
  for (const auto& [tool, args, want] : cases) EXPECT_EQ(parse_error(tool, args), want) << tool << " " << args;
  auto seven = parse_app_control_command("app_select_clip", Json{{"action", "select"}, {"clip_id", 7}});
  EXPECT_EQ(std::get<app::SelectClip>(*seven).clip, "7");
}

using testing::RecordedSurface;

Json run(RecordedSurface& s, const char* tool, const char* args) {
  auto cmd = parse_app_control_command(tool, *core::json_parse(args));
  EXPECT_TRUE(cmd.has_value());
  auto r = app_control_execute(s, *cmd);
  return r ? *r : Json(r.error());
}

TEST(AppControlExecute, TransportSeekLoopAndGuards) {
  RecordedSurface s;
  s.state.fps_num = 30;
  s.state.fps_den = 1;
  s.state.tracks = {{"1", false, {"10", "11"}}, {"2", true, {"20"}}};
  EXPECT_EQ(run(s, "app_seek", R"({"seconds": 1.5})")["result"], (Json{{"playhead_tick", 45}, {"playhead_seconds", 1.5}}));
  EXPECT_EQ(run(s, "app_seek", R"({"seconds": 0.05})")["result"]["playhead_tick"], 2);
  EXPECT_EQ(run(s, "app_seek", R"({"seconds": 1e300})")["result"]["playhead_tick"], 300);
  s.state.playing = true;
  EXPECT_EQ(run(s, "app_playback", R"({"action": "play"})")["result"]["playing"], true);
  EXPECT_TRUE(s.calls.empty());
  EXPECT_EQ(run(s, "app_playback", R"({"action": "stop"})")["result"],
            (Json{{"action", "stop"}, {"playing", false}, {"playhead_tick", 0}}));
  EXPECT_EQ(run(s, "app_loop_range", R"({"action": "set", "start_seconds": 0, "end_seconds": 10})")["result"]["range_out_tick"], 300);
  EXPECT_EQ(run(s, "app_loop_range", R"({"action": "set", "start_seconds": 0, "end_seconds": 10.034})"),
            Json("loop range ends at 10.034s, beyond the 10.000s sequence"));
  EXPECT_EQ(run(s, "app_loop_range", R"({"action": "set", "start_seconds": 0.01, "end_seconds": 0.015})"),
            Json("loop range endpoints collapse to the same frame; choose a wider range"));
  EXPECT_EQ(run(s, "app_loop_range", R"({"action": "clear"})")["result"],
            (Json{{"action", "clear"}, {"loop_enabled", false}, {"range_in_tick", -1}, {"range_out_tick", -1}}));
  EXPECT_TRUE(run(s, "app_state", "{}")["transport"]["range_in_seconds"].is_null());
  EXPECT_EQ(run(s, "app_loop_range", R"({"action": "enable"})"), Json("cannot enable looping until a valid range is set"));
  // Selection: by id text, locked tracks refused, toggle removes.
  EXPECT_EQ(run(s, "app_select_clip", R"({"action": "select", "clip_id": 20})"),
            Json("clip '20' is on locked track '2'; unlock the track first"));
  EXPECT_EQ(run(s, "app_select_clip", R"({"action": "select", "clip_id": "99"})"), Json("unknown timeline clip id '99'"));
  EXPECT_EQ(run(s, "app_select_clip", R"({"action": "toggle", "clip_id": 10})")["result"]["selected_clip_ids"], Json{"10"});
  EXPECT_EQ(run(s, "app_select_clip", R"({"action": "toggle", "clip_id": 10})")["result"]["selected_clip_ids"], Json::array());
  // Guards: the launch screen and open dialogs block timeline control, not panels or themes.
  s.state.panels[static_cast<int>(PanelId::Export)] = true;
  EXPECT_EQ(run(s, "app_seek", R"({"seconds": 1})"), Json("timeline control is blocked by an open dialog; close the dialog and retry"));
  EXPECT_EQ(run(s, "app_panel", R"({"panel": "export", "action": "hide"})")["result"], (Json{{"panel", "export"}, {"visible", false}}));
  s.state.launch_visible = true;
  EXPECT_EQ(run(s, "app_playback", R"({"action": "play"})"),
            Json("timeline control is unavailable on the launch screen; open a project first"));
  EXPECT_EQ(run(s, "app_theme", R"({"theme": "ember"})")["state"]["theme"], "ember");
  EXPECT_EQ(run(s, "app_window", R"({"action": "fullscreen"})")["state"]["panels"]["preview"], true);
  EXPECT_EQ(run(s, "app_window", R"({"action": "restore"})")["state"]["panels"]["preview"], false);
  s.state.launch_visible = false;
  EXPECT_EQ(run(s, "app_close", "{}")["state"]["launch_visible"], true);
  s.state.fps_num = 0;
  s.state.launch_visible = false;
  EXPECT_EQ(run(s, "app_seek", R"({"seconds": 1})"), Json("cannot seek because the timeline frame rate is invalid"));
}

TEST(AppControlWait, TimeoutCancelAndClosedChannel) {
  core::CancelToken cancel;
  {
    auto [tx, rx] = core::reply_channel<AppControlReply>();
    std::atomic<bool> abandoned{false};
    const auto start = std::chrono::steady_clock::now();
    auto r = wait_for_app_control_reply(rx, cancel, abandoned);
    EXPECT_EQ(r.error(), "the Velmora UI did not respond within 2 seconds; it may be busy or closing");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1990));
    EXPECT_TRUE(abandoned.load());
    // A late closure does nothing once abandoned.
    AppControlUi ui;
    run_app_control_closure(ui, app::State{}, tx, abandoned);
    EXPECT_FALSE(rx.try_recv().has_value());
  }
  {
    auto [tx, rx] = core::reply_channel<AppControlReply>();
    std::atomic<bool> abandoned{false};
    std::thread stop([&cancel] {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      cancel.cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(wait_for_app_control_reply(rx, cancel, abandoned).error(), "cancelled while waiting for the Velmora UI");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    stop.join();
    cancel.reset();
  }
  {
    auto [tx, rx] = core::reply_channel<AppControlReply>();
    std::atomic<bool> abandoned{false};
    { auto dropped = std::move(tx); }
    EXPECT_EQ(wait_for_app_control_reply(rx, cancel, abandoned).error(),
              "the Velmora UI response channel closed before the action completed");
  }
}

TEST(AppTheme, StoredBeforeAppliedAndMalformedFilesLeftAlone) {
  test_support::TempDir dir;
  const auto path = dir.path() / "config.toml";
  test_support::write_file(path, "# mine\n[appearance]\ntheme = \"default\"\n");
  ASSERT_TRUE(persist_app_theme(path, settings::Theme::Ember));
  EXPECT_EQ(settings::load_settings(path)->appearance.theme, settings::Theme::Ember);
  EXPECT_NE(test_support::read_all(path).find("# mine"), std::string::npos);
  test_support::write_file(path, "[appearance\nbroken");
  EXPECT_EQ(persist_app_theme(path, settings::Theme::Ember).error(),
            "theme was not changed because the settings file is malformed or unreadable");
  EXPECT_EQ(test_support::read_all(path), "[appearance\nbroken");
}

}  // namespace
}  // namespace velmora::agent
