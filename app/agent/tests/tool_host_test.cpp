// The tool host: the tool list, the approval gate and its card, routing, host effects, the job
// tools, the approved import, and the unsafe inputs the system and project tools refuse.

#include "velmora/agent/tool_host.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <set>
#include <thread>

#include "drafts_at.hpp"
#include "engine_editor.hpp"
#include "fakes.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/agent/tool_specs.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::agent {
namespace {

using core::Json;
using test_support::TempDir;

class RecordingOpener final : public SystemOpener {
 public:
  core::Result<void, std::string> reveal(const fs::path& p) override {
    calls.push_back("reveal " + p.string());
    return {};
  }
  core::Result<void, std::string> open(const cloud::ExternalTarget& t) override {
    calls.push_back("open " + t.text);
    return {};
  }
  std::vector<std::string> calls;
};

struct HostRig {
  TempDir dir;
  testing::UiLoop loop;
  std::shared_ptr<testing::FakeView> view = std::make_shared<testing::FakeView>(loop);
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<testing::EngineEditor> editor =
      std::make_shared<testing::EngineEditor>(engine::project_new("Host", 30, 1));
  engine::JobRegistry jobs = engine::job_registry_new();
  ApprovalChannel approvals;
  std::optional<core::Sender<ApprovalAnswer>> answers;
  core::CancelToken cancel;
  bool waived = false;
  std::unique_ptr<HostToolHost> host;

  HostRig() {
    auto [tx, rx] = core::channel<ApprovalAnswer>();
    approvals = {std::make_shared<core::Receiver<ApprovalAnswer>>(std::move(rx)),
                 std::make_shared<std::atomic<std::uint64_t>>(0), std::make_shared<std::atomic<std::uint64_t>>(0)};
    view->connect_approvals(approvals.pending, tx);
    answers.emplace(std::move(tx));
    build();
  }
  ~HostRig() { loop.stop(); }

  void build() {
    ToolHostContext ctx;
    ctx.editor = editor;
    ctx.drafts = testing::drafts_at(dir.path() / "projects");
    ctx.opener = opener;
    ctx.jobs = jobs;
    ctx.assistant_ui = AssistantUi{std::shared_ptr<core::UiPoster>(&loop, [](core::UiPoster*) {}), view, loop.thread_id()};
    ctx.app_ui = AppControlUi{ctx.assistant_ui.poster, {}, loop.thread_id()};
    ctx.settings_path = dir.path() / "config.toml";
    host = std::make_unique<HostToolHost>(ctx, approvals, waived);
  }

  std::optional<std::string> approve(const std::string& name, const Json& args, ai::ToolAccess access = ai::ToolAccess::System) {
    return host->approve(name, args, access, cancel);
  }
  std::string fails(const std::string& name, const Json& args) {
    auto r = host->execute(name, args, cancel);
    return r ? "ok: " + r->text : r.error();
  }
  Json runs(const std::string& name, const Json& args) {
    auto r = host->execute(name, args, cancel);
    EXPECT_TRUE(r.has_value()) << name << ": " << (r ? "" : r.error());
    return r ? *core::json_parse(r->text) : Json();
  }
};

TEST(HostToolSpecs, ListOrderClassesAndSchemas) {
  const auto specs = host_tool_specs();
  ASSERT_EQ(specs.size(), 24u);
  std::set<std::string> names;
  std::string classes;
  for (const auto& s : specs) {
    names.insert(s.spec.name);
    classes += std::to_string(static_cast<int>(s.access));
  }
  EXPECT_EQ(names.size(), 24u);
  EXPECT_EQ(specs.front().spec.name, "app_state");
  EXPECT_EQ(specs[11].spec.name, "app_close");
  EXPECT_EQ(specs.back().spec.name, "system_cache_relocate");
  EXPECT_EQ(classes, "011111111112" "0122" "001" "22222");
  const auto by_name = [&specs](const std::string& n) {
    for (const auto& s : specs) {
      if (s.spec.name == n) return s.spec.parameters;
    }
    return Json();
  };
  EXPECT_EQ(core::json_write_compact(by_name("project_save")),
            R"({"additionalProperties":false,"properties":{},"required":[],"type":"object"})");
  const std::string panel = core::json_write_compact(by_name("app_panel"));
  EXPECT_LT(panel.find("\"action\""), panel.find("\"panel\""));
  EXPECT_NE(panel.find(R"("required":["panel","action"])"), std::string::npos);
  const std::string zoom = core::json_write_compact(by_name("app_timeline_zoom"));
  EXPECT_NE(zoom.find(R"("maximum":40.0,"minimum":0.05)"), std::string::npos) << zoom;
  EXPECT_NE(core::json_write_compact(by_name("app_window_move")).find(R"("minimum":-100000)"), std::string::npos);
  const std::string clip = core::json_write_compact(by_name("app_select_clip"));
  EXPECT_NE(clip.find(R"("clip_id":{"description":"Clip id required for select or toggle.","oneOf")"), std::string::npos);
  EXPECT_EQ(by_name("job_status"), by_name("job_cancel"));
  EXPECT_NE(specs[15].spec.description.find("Velmora references"), std::string::npos);

  const auto senses = media_sense_tool_specs();
  ASSERT_EQ(senses.size(), 5u);
  EXPECT_FALSE(senses[0].spec.parameters.contains("required"));
  EXPECT_EQ(senses[4].spec.parameters["required"], (Json{"media_id", "start_seconds", "end_seconds"}));
  EXPECT_NE(senses[2].spec.description.find("with up to 12 visual assets"), std::string::npos);
}

TEST(ApprovalGate, WhatPassesAtOnceAndWhatIsRefusedBeforeACard) {
  HostRig rig;
  rig.cancel.cancel();
  EXPECT_EQ(rig.approve("project_save", Json::object(), ai::ToolAccess::Workspace), std::nullopt);
  EXPECT_EQ(rig.approve("system_cache_clear", {{"cache_id", "proxies"}}), "cancelled before the system tool could run");
  rig.cancel.reset();
  EXPECT_EQ(rig.approve("system_cache_relocate", {{"cache_id", "preview_frames"}, {"destination", "/tmp/x"}}),
            "system_cache_relocate argument 'cache_id' is unknown");
  EXPECT_EQ(rig.approve("project_open", {{"draft_id", "18c3f0a2b41-0"}}),
            "project_open failed: the requested app-owned draft does not exist");
  EXPECT_EQ(rig.approve("project_open", {{"draft_id", "ABC"}}),
            "project_open argument 'draft_id' must be a canonical app-owned draft ID");
  EXPECT_TRUE(rig.view->approval_titles.empty());
  rig.waived = true;
  rig.build();
  EXPECT_EQ(rig.approve("system_cache_clear", {{"cache_id", "proxies"}}), std::nullopt);
  EXPECT_TRUE(rig.view->approval_titles.empty());
}

TEST(ApprovalGate, CardsAnswersAndTheSlot) {
  HostRig rig;
  rig.view->approval_script = {kApprovalRun, kApprovalDecline};
  EXPECT_EQ(rig.approve("system_open_external", {{"target", "https://example.com"}}), std::nullopt);
  EXPECT_EQ(rig.approve("system_cache_list", Json::object()),
            "the user declined system tool 'system_cache_list'; the tool was not run");
  EXPECT_EQ(rig.view->approval_titles,
            (std::vector<std::string>{"Open this outside Velmora?", "Let the assistant inspect cache usage?"}));
  EXPECT_EQ(rig.view->approval_details[0], "{\n  \"target\": \"https://example.com\"\n}");
  EXPECT_EQ(rig.view->approval_details[1], "No arguments.");
  EXPECT_TRUE(rig.view->panel_raised);
  rig.loop.sync([] {});
  EXPECT_FALSE(rig.view->approval_open);
  EXPECT_EQ(rig.approvals.pending->load(), 0u);
  EXPECT_EQ(rig.approvals.counter->load(), 2u);
  // Run pressed after the card closed sends nothing.
  approval_card_answer(*rig.approvals.pending, *rig.answers, kApprovalRun);
  EXPECT_FALSE(rig.approvals.answers->try_recv().has_value());

  rig.approvals.pending->store(99);
  EXPECT_EQ(rig.approve("system_cache_list", Json::object()), "another system tool approval is already pending");
  rig.approvals.pending->store(0);

  // A stale answer to an earlier card is dropped; stopping the run closes the card quickly.
  (void)rig.answers->send(ApprovalAnswer{1, kApprovalRun});
  std::thread stopper([&rig] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rig.cancel.cancel();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(rig.approve("app_close", Json::object()),
            "cancelled while waiting for system tool approval; the tool was not run");
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(rig.view->approval_titles.back(), "Close Velmora?");
  EXPECT_EQ(rig.approvals.pending->load(), 0u);

  rig.cancel.reset();
  rig.loop.stop();
  EXPECT_EQ(rig.approve("app_close", Json::object()).value_or("").rfind("could not show system tool approval: ", 0), 0u);
}

TEST(ApprovalGate, CardTextsAreCleanedAndBounded) {
  const std::string rlo = "\xE2\x80\xAE";  // right-to-left override
  const std::string fffd = "\xEF\xBF\xBD";
  const ApprovalCard card = approval_card_text("app_close", Json{{"k" + rlo, "exe." + rlo + "txt"}}, nullptr, std::nullopt);
  EXPECT_EQ(card.detail, "{\n  \"k" + fffd + "\": \"exe." + fffd + "txt\"\n}");
  EXPECT_EQ(card.title, "Close Velmora?");
  EXPECT_EQ(approval_card_text("media_thing", Json(nullptr), nullptr, std::nullopt).detail, "null");
  EXPECT_EQ(approval_card_text("media_thing", Json(nullptr), nullptr, std::nullopt).title, "Run media_thing?");
  const std::string relocate = format_relocate_approval_detail(settings::CacheId::Proxies, "/cache/proxies", "/new/" + rlo + "dir");
  EXPECT_EQ(relocate, "Cache: Proxies\nCurrent path: /cache/proxies\nRequested destination: /new/" + fffd +
                          "dir\n\nThe move may be refused when projects reference cache-owned files.");
  EXPECT_EQ(approval_card_text("project_open", Json{{"draft_id", "../etc"}}, nullptr, std::nullopt).detail.substr(0, 30),
            "Draft ID: <invalid draft ID>\n\n");
  EXPECT_EQ(truncate_approval_detail(std::string(2000, 'd')), std::string(2000, 'd'));
  EXPECT_EQ(truncate_approval_detail(std::string(2001, 'd')), std::string(2000, 'd') + "\xE2\x80\xA6");
}

TEST(ToolHostExecute, RoutingAndHostEffects) {
  HostRig rig;
  EXPECT_EQ(rig.fails("media_pool_sheet", Json::object()), "unsupported desktop tool namespace 'media'");
  EXPECT_EQ(rig.fails("plain", Json::object()), "unsupported desktop tool namespace 'plain'");
  EXPECT_FALSE(rig.host->host_effects_started());
  (void)rig.fails("project_list_drafts", Json::object());
  (void)rig.fails("job_list", Json::object());
  EXPECT_FALSE(rig.host->host_effects_started());
  rig.cancel.cancel();
  EXPECT_EQ(rig.fails("app_seek", {{"seconds", 1}}), "cancelled before the app-control tool could run");
  EXPECT_TRUE(rig.host->host_effects_started());
  EXPECT_EQ(rig.fails("system_cache_clear", Json(nullptr)), "cancelled before the system tool could run");
  EXPECT_EQ(rig.fails("job_list", Json::object()), "cancelled before the job tool could run");
  rig.cancel.reset();
  EXPECT_EQ(rig.fails("system_cache_list", Json::object()), "cache registry is unavailable");
  EXPECT_EQ(rig.fails("app_state", Json::object()), "the Velmora window is closed");
  EXPECT_EQ(rig.fails("project_save", Json::object()), "project_save failed: no app-owned draft is bound");
}

TEST(ToolHostExecute, AppControlOnTheUiThread) {
  HostRig rig;
  auto surface = std::make_shared<testing::RecordedSurface>();
  surface->state.fps_num = 30;
  surface->state.fps_den = 1;
  ToolHostContext ctx;
  ctx.app_ui = AppControlUi{std::shared_ptr<core::UiPoster>(&rig.loop, [](core::UiPoster*) {}), surface, rig.loop.thread_id()};
  ctx.settings_path = rig.dir.path() / "config.toml";
  HostToolHost host(ctx, rig.approvals, false);
  auto seek = host.execute("app_seek", {{"seconds", 2}}, rig.cancel);
  ASSERT_TRUE(seek.has_value()) << seek.error();
  EXPECT_EQ((*core::json_parse(seek->text))["result"]["playhead_tick"], 60);
  EXPECT_EQ(surface->state.playhead, 60);
  EXPECT_TRUE(host.host_effects_started());
  // The theme is stored before the UI applies it; an unreadable settings file changes nothing.
  test_support::write_file(ctx.settings_path, "[appearance\n");
  EXPECT_EQ(host.execute("app_theme", {{"theme", "ember"}}, rig.cancel).error(),
            "theme was not changed because the settings file is malformed or unreadable");
  EXPECT_EQ(surface->state.theme_index, 0);
  rig.loop.stop();
  EXPECT_EQ(host.execute("app_state", Json::object(), rig.cancel).error(),
            "the Velmora event loop is unavailable; the app may be closing");
}

TEST(JobTools, ListStatusAndCancel) {
  HostRig rig;
  EXPECT_EQ(rig.runs("job_list", Json::object()), (Json{{"status", "ok"}, {"jobs", Json::array()}, {"total", 0}, {"truncated", false}}));
  EXPECT_EQ(rig.fails("job_list", {{"x", 1}}), "job_list does not accept arguments");
  EXPECT_EQ(rig.fails("job_list", Json(nullptr)), "job_list arguments must be an object");
  EXPECT_EQ(rig.fails("job_wait", Json(nullptr)), "unknown job tool 'job_wait'");
  EXPECT_EQ(rig.fails("job_status", {{"job_id", 0}}), "job_status argument 'job_id' must be a positive integer that fits in u64");
  EXPECT_EQ(rig.fails("job_status", {{"job_id", 7.0}}), "job_status argument 'job_id' must be a positive integer that fits in u64");
  EXPECT_EQ(rig.fails("job_status", {{"job_id", 1}, {"x", 1}}), "job_status has an unknown argument");
  EXPECT_EQ(rig.fails("job_status", {{"job_id", 5}}), "job 5 is unknown or has been pruned");

  const auto put = [&rig](std::uint64_t id, engine::JobState state, bool cancellable, bool accepts) {
    engine::JobRecord r;
    r.id = id;
    r.label = "job " + std::to_string(id);
    r.state = state;
    r.cancellable = cancellable;
    r.started = std::chrono::steady_clock::now();
    r.outputs = {{"b", "1"}, {"a", "2"}, {"b", "3"}};
    engine::job_registry_put(rig.jobs, r, std::make_shared<core::CancelToken>(), accepts);
  };
  for (std::uint64_t i = 1; i <= 129; ++i) put(i, engine::JobState::Running, true, true);
  const Json listed = rig.runs("job_list", Json::object());
  EXPECT_EQ(listed["total"], 129);
  EXPECT_EQ(listed["truncated"], true);
  ASSERT_EQ(listed["jobs"].size(), 128u);
  EXPECT_EQ(listed["jobs"][0]["job_id"], 129);
  EXPECT_EQ(listed["jobs"][0]["outputs"], (Json{{"a", "2"}, {"b", "3"}}));
  EXPECT_TRUE(listed["jobs"][0]["progress"].is_null());

  put(4, engine::JobState::Failed, false, true);
  EXPECT_EQ(rig.fails("job_cancel", {{"job_id", 4}}), "job 4 is already failed and cannot be cancelled");
  put(5, engine::JobState::Running, false, true);
  EXPECT_EQ(rig.fails("job_cancel", {{"job_id", 5}}), "job 5 has begun committing and no longer accepts cancellation");
  put(6, engine::JobState::Queued, true, false);
  EXPECT_EQ(rig.fails("job_cancel", {{"job_id", 6}}), "job 6 did not accept the cancellation request");
  EXPECT_EQ(engine::job_registry_get(rig.jobs, 6)->cancel_requested, false);
  EXPECT_EQ(rig.runs("job_cancel", {{"job_id", 7}}), (Json{{"status", "ok"}, {"job_id", 7}, {"cancel_requested", true}}));
  EXPECT_TRUE(rig.host->host_effects_started());
  EXPECT_EQ(rig.runs("job_status", {{"job_id", 7}})["job"]["cancel_requested"], true);
}

// Files the assistant must never open, import or read as media.
TEST(UnsafeInputs, OpenExternalRefusesProgramsLaunchersAndOtherSchemes) {
  TempDir dir;
  const fs::path program = dir.path() / "tool.sh";
  test_support::write_file(program, "#!/bin/sh\n");
  ::chmod(program.c_str(), 0755);
  const fs::path launcher = dir.path() / "app.Desktop";
  test_support::write_file(launcher, "[Desktop Entry]\n");
  const fs::path doc = dir.path() / "notes.txt";
  test_support::write_file(doc, "hi");
  const std::pair<std::string, std::string> cases[] = {
      {program.string(), "external path is an executable file; Velmora does not open programs"},
      {launcher.string(), "external path is a desktop entry; Velmora does not open launchers"},
      {"file:///etc/passwd", "external URLs must use http or https"},
      {"javascript://x", "external URLs must use http or https"},
      {"https:// x", "external URL is malformed"},
      {"relative/path", "external path must be absolute"},
      {"/no/such/file", "external path does not exist"},
      {"https://a\x01.com", "external target contains control characters"},
  };
  for (const auto& [target, want] : cases) {
    auto r = parse_system_tool_request("system_open_external", Json{{"target", target}});
    ASSERT_FALSE(r.has_value()) << target;
    EXPECT_EQ(r.error(), want) << target;
  }
  EXPECT_TRUE(parse_system_tool_request("system_open_external", Json{{"target", doc.string()}}).has_value());
  EXPECT_TRUE(parse_system_tool_request("system_open_external", Json{{"target", " HTTPS://example.com/a "}}).has_value());

  // The desktop opener checks a path again before handing it over: nothing is started here.
  auto opener = desktop_system_opener();
  EXPECT_EQ(opener->open(cloud::ExternalTarget{cloud::ExternalTarget::Kind::Path, program.string()}).error(),
            "external path is an executable file; Velmora does not open programs");
}

TEST(UnsafeInputs, ImportAcceptsRegularFilesOnly) {
  TempDir dir;
  const fs::path fifo = dir.path() / "pipe.mp4";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path media = dir.path() / "clip.mp4";
  test_support::write_file(media, "data");
  const fs::path link = dir.path() / "link.mp4";
  fs::create_symlink(media, link);
  const fs::path socket_path = dir.path() / "sock.mp4";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", socket_path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  const std::pair<std::string, std::string> cases[] = {
      {fifo.string(), "project_import_media argument 'path' must name a regular file"},
      {socket_path.string(), "project_import_media argument 'path' must name a regular file"},
      {"/dev/null", "project_import_media argument 'path' must name a regular file"},
      {dir.path().string(), "project_import_media argument 'path' must name a regular file"},
      {link.string(), "project_import_media argument 'path' must not name a symbolic link or reparse point"},
      {(dir.path() / "gone.mp4").string(), "project_import_media failed: the requested media file does not exist"},
  };
  for (const auto& [path, want] : cases) {
    auto r = preflight_media_import(path);
    ASSERT_FALSE(r.has_value()) << path;
    EXPECT_EQ(r.error(), want) << path;
  }
  ::close(sock);
  auto ok = preflight_media_import(media.string());
  ASSERT_TRUE(ok.has_value()) << ok.error();
  EXPECT_EQ(ok->path, fs::canonical(media).string());
  EXPECT_EQ(parse_project_tool_request("project_import_media", Json{{"path", dir.path().string() + "/./clip.mp4"}}).error(),
            "project_import_media argument 'path' must not contain '.' or '..' components");
}

TEST(ApprovedImport, GoodForOneMatchingCallOnAnUnchangedFile) {
  HostRig rig;
  const fs::path media = rig.dir.path() / "clip.mp4";
  test_support::write_file(media, "data");
  const Json args{{"path", media.string()}};
  rig.view->approval_script = {kApprovalRun, kApprovalRun, kApprovalRun};
  ASSERT_EQ(rig.approve("project_import_media", args), std::nullopt);
  EXPECT_EQ(rig.view->approval_details.back().rfind("Canonical file: " + fs::canonical(media).string() + "\n\n", 0), 0u);
  rig.editor->import_answer = ImportMediaAck{fs::canonical(media), 12};
  EXPECT_EQ(rig.runs("project_import_media", args), (Json{{"status", "ok"}, {"media_id", 12}, {"filename", "clip.mp4"}}));
  EXPECT_EQ(rig.fails("project_import_media", args), "project_import_media approval could not be confirmed; not started");

  ASSERT_EQ(rig.approve("project_import_media", args), std::nullopt);
  Json changed = args;
  changed["extra"] = 1;
  EXPECT_EQ(rig.fails("project_import_media", changed), "project_import_media approval did not match this request; not started");

  ASSERT_EQ(rig.approve("project_import_media", args), std::nullopt);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  test_support::write_file(media, "other data, replaced after the approval");
  const std::size_t imports = rig.editor->imported.size();
  EXPECT_EQ(rig.fails("project_import_media", args), "project_import_media failed: the media file changed after approval; not started");
  EXPECT_EQ(rig.editor->imported.size(), imports);
}

TEST(ImportOutcome, WorkerTextsMapToWhatMayHaveHappened) {
  const std::pair<std::string, std::string> cases[] = {
      {"import media request failed: preview worker stopped before replying; outcome unknown after worker claim",
       "project_import_media was dispatched, but the editor did not confirm its result; outcome unknown: media may have been imported"},
      {"import media request timed out before worker claim; not started after 30000 ms",
       "project_import_media failed before the editor started it"},
      {"import media request cancelled before worker claim; not started", "project_import_media was cancelled before it started"},
      {"outcome unknown and not started", "project_import_media was dispatched, but the editor did not confirm its result; outcome unknown: media may have been imported"},
      {"decoder refused", "project_import_media failed: the media file could not be imported"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(import_outcome_from_worker_error(in), want) << in;
}

}  // namespace
}  // namespace velmora::agent
