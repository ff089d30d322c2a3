// The whole assistant: a prompt goes through the agent thread to a fake OpenAI-compatible
// server over real HTTP; the model adds a track and a clip, splits it, looks at the timeline
// map, commits, and calls two system tools (the user runs one and declines the other); the plan
// lands on the editor as one undoable step, and the chat is saved, reloaded and restored.

#include "velmora/agent/agent_thread.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine_editor.hpp"
#include "fakes.hpp"
#include "providers/fake_server.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/core/log.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::agent {
namespace {

using ai::testing::FakeServer;
using ai::testing::reply;
using ai::testing::sse;
using testing::EngineEditor;
using testing::FakeView;
using test_support::TempDir;
using testing::UiLoop;

constexpr const char* kSecret = "sk-live-SECRET-7Qx";

std::string call(int index, const std::string& id, const std::string& name, const core::Json& args) {
  core::Json chunk{{"choices", core::Json::array({core::Json{
                                   {"delta", {{"tool_calls", core::Json::array({core::Json{
                                                                 {"index", index},
                                                                 {"id", id},
                                                                 {"function", {{"name", name}, {"arguments", core::json_write_compact(args)}}}}})}}}}})}};
  return sse(core::json_write_compact(chunk));
}
std::string text_chunk(const std::string& text) {
  return sse(core::json_write_compact(core::Json{{"choices", core::Json::array({core::Json{{"delta", {{"content", text}}}}})}}));
}
const std::string kDone = "data: [DONE]\n\n";

class RecordingOpener final : public SystemOpener {
 public:
  core::Result<void, std::string> reveal(const fs::path& path) override {
    revealed.push_back(path);
    return {};
  }
  core::Result<void, std::string> open(const cloud::ExternalTarget& target) override {
    opened.push_back(target.text);
    return {};
  }
  std::vector<fs::path> revealed;
  std::vector<std::string> opened;
};

template <class Pred>
bool wait_for(Pred pred, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Rig {
  TempDir dir;
  FakeServer server;
  UiLoop loop;
  std::shared_ptr<FakeView> view = std::make_shared<FakeView>(loop);
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<EngineEditor> editor;
  models::MediaId media;
  fs::path project;
  std::optional<AgentHandle> handle;

  explicit Rig(const std::string& extra_settings = "") {
    models::Project p = engine::project_new("Trip", 30, 1);
    media = *models::id_allocate<models::MediaId>();
    models::MediaSource source;
    source.id = media;
    source.path = dir.path() / "beach.mp4";
    source.width = 1920;
    source.height = 1080;
    source.frame_rate = {30, 1};
    source.duration = core::RationalTime(300, {30, 1});
    models::project_insert_media(p, source);
    editor = std::make_shared<EngineEditor>(std::move(p));
    project = dir.path() / "projects" / "18c3f0a2b41-0" / "project.velmora";
    test_support::write_file(project, "{}");
    test_support::write_file(dir.path() / ".velmora" / "config.toml",
                        "[ai]\nbase_url = \"" + server.base_url() + "/v1\"\nmodel = \"model-x\"\napi_key = \"" + kSecret +
                            "\"\n" + extra_settings);
  }
  ~Rig() {
    if (handle) agent_thread_join(std::move(*handle));
    loop.stop();
  }

  void start() {
    AgentContext ctx;
    ctx.tools.editor = editor;
    ctx.tools.drafts = fs_draft_store(dir.path() / "projects");
    ctx.tools.opener = opener;
    ctx.tools.jobs = engine::job_registry_new();
    ctx.tools.assistant_ui = AssistantUi{std::shared_ptr<core::UiPoster>(&loop, [](core::UiPoster*) {}), view, loop.thread_id()};
    ctx.tools.app_ui = AppControlUi{ctx.tools.assistant_ui.poster, {}, loop.thread_id()};
    ctx.tools.settings_path = dir.path() / ".velmora" / "config.toml";
    ctx.agent_dir = dir.path() / ".velmora" / "agent";
    ctx.sandbox_services = testing::quiet_services();
    ctx.provider_options.sleep = [](std::chrono::milliseconds) {};
    auto spawned = agent_thread_spawn(std::move(ctx));
    ASSERT_TRUE(spawned.has_value()) << spawned.error();
    handle.emplace(std::move(*spawned));
    view->connect_approvals(handle->pending_approval, handle->approval_answers);
  }

  void send(AgentRequest request) { ASSERT_TRUE(handle->requests.send(std::move(request))); }

  int chat_lists() {
    std::lock_guard lock(view->mutex);
    return view->chat_lists;
  }
  // Sends a request and waits until it is handled and the UI has caught up: every request ends
  // by publishing the chat list (a prompt publishes it at its start too).
  void handled(AgentRequest request) {
    const int lists = std::holds_alternative<req::Prompt>(request) ? 2 : 1;
    loop.sync([] {});
    const int before = chat_lists();
    send(std::move(request));
    ASSERT_TRUE(wait_for([&] { return chat_lists() >= before + lists; }));
    loop.sync([] {});
  }
  void prompt(const std::string& text, bool dry_run = false) {
    req::Prompt p;
    p.prompt = text;
    p.dry_run = dry_run;
    handled(std::move(p));
  }
};

TEST(AgentThread, PromptToolsApprovalsPlanAndChatRoundTrip) {
  core::LogCapture logs;
  Rig rig;
  const auto media = std::to_string(rig.media.value);
  rig.server.script(
      "/v1/chat/completions",
      {reply(200, {text_chunk("Hello, "), text_chunk("ready."), kDone}),
       reply(200, {call(0, "c1", "add_track", {{"kind", "video"}, {"name", "B-roll"}}),
                   call(1, "c2", "add_clip",
                        {{"track", 900001}, {"media", rig.media.value}, {"source_start", 0}, {"source_duration", 4}, {"start", 0}}),
                   call(2, "c3", "split_clip", {{"clip", 900001}, {"at", 2}}),
                   call(3, "c4", "media_timeline_map", core::Json::object()),
                   call(4, "c5", "commit_progress", core::Json::object()), kDone}),
       reply(200, {call(0, "c6", "system_open_external", {{"target", "https://example.com/help"}}), kDone}),
       reply(200, {call(0, "c7", "system_reveal", {{"path", rig.dir.path().string()}}), kDone}),
       reply(200, {text_chunk("Done: split on a new track."), kDone})});
  rig.start();
  rig.handled(req::ProjectChanged{rig.project});
  rig.prompt("Hello there");

  // The sandbox exists now; the next ids drawn are known.
  models::id_observe(models::TrackId(900000));
  models::id_observe(models::ClipId(900000));
  const models::Project before = rig.editor->with_engine([](engine::Engine& e) { return e.project(); });
  rig.view->approval_script = {kApprovalRun, kApprovalDecline};
  rig.prompt("Put the beach clip on a new track and cut it at 2s");

  // The approvals: one card each, the panel raised, the first run and the second declined.
  EXPECT_EQ(rig.view->approval_titles, (std::vector<std::string>{"Open this outside Velmora?", "Reveal this path?"}));
  EXPECT_EQ(rig.view->approval_details[0], "{\n  \"target\": \"https://example.com/help\"\n}");
  EXPECT_TRUE(rig.view->panel_raised);
  EXPECT_FALSE(rig.view->approval_open);
  EXPECT_EQ(rig.opener->opened, std::vector<std::string>{"https://example.com/help"});
  EXPECT_TRUE(rig.opener->revealed.empty());
  EXPECT_EQ(rig.handle->pending_approval->load(), 0u);
  const auto requests = rig.server.requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_NE(requests[4].body.find("the user declined system tool 'system_reveal'; the tool was not run"), std::string::npos);
  EXPECT_NE(requests[3].body.find(R"(\"action\":\"open-external\")"), std::string::npos);

  // The plan landed on the editor as one undo step, and one undo takes it back.
  EXPECT_EQ(rig.editor->plans, std::vector<std::size_t>{1});
  const auto applied = rig.view->rows_of("applied");
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].text, "Applied 3 edits as one undo step.");
  EXPECT_TRUE(rig.view->applied);
  rig.editor->with_engine([&](engine::Engine& e) {
    const models::Timeline& t = e.project().timeline;
    EXPECT_EQ(t.tracks.size(), before.timeline.tracks.size() + 1);
    EXPECT_EQ(t.clip_index.size(), 2u);
    for (const auto& [id, track] : t.tracks) {
      if (track.name == "B-roll") {
        EXPECT_EQ(track.clips.size(), 2u);
      }
    }
    EXPECT_EQ(e.history().undo_len(), 1u);
    EXPECT_TRUE(e.undo());
    EXPECT_EQ(e.project().timeline, before.timeline);
  });

  // The transcript: the user's rows, the streamed answers, actions, the map image.
  const auto rows = rig.view->rows_copy();
  EXPECT_EQ(rows.front(), (testing::ViewRow{"user", "Hello there"}));
  EXPECT_EQ(rows[1], (testing::ViewRow{"assistant", "Hello, ready."}));
  EXPECT_FALSE(rig.view->rows_of("image").empty());
  EXPECT_EQ(rig.view->rows_of("assistant").back().text, "Done: split on a new track.");
  EXPECT_EQ(rig.view->images.at(0).width, 768u);

  // The chat: saved, listed with its title, reloaded and restored into the transcript.
  const auto listed = list_agent_chats(rig.project);
  ASSERT_TRUE(listed.has_value());
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].title, "Hello there");
  rig.handled(req::NewChat{});
  EXPECT_TRUE(rig.view->rows_copy().empty());
  rig.handled(req::OpenChat{(*listed)[0].id});
  EXPECT_EQ(rig.view->rows_copy(), rows);
  EXPECT_EQ(rig.view->current_chat, "Hello there");
  auto chat = load_agent_chat(rig.project, (*listed)[0].id);
  ASSERT_TRUE(chat.has_value());
  EXPECT_FALSE(chat->history.empty());

  // The key went into the Authorization header only.
  EXPECT_EQ(requests[0].header("Authorization"), std::string("Bearer ") + kSecret);
  for (const auto& record : logs.records()) {
    EXPECT_EQ(record.message.find(kSecret), std::string::npos) << record.message;
    for (const auto& f : record.fields) EXPECT_EQ(f.second.find(kSecret), std::string::npos) << f.first;
  }
  const std::string chat_file = test_support::read_all(rig.project.parent_path() / "agent-chats" / ((*listed)[0].id + ".json"));
  EXPECT_EQ(chat_file.find(kSecret), std::string::npos);
}

}  // namespace
}  // namespace velmora::agent

namespace velmora::agent {
namespace {

std::vector<ai::testing::Reply> edit_then_answer(const std::string& id, const std::string& tool, const core::Json& args,
                                                 const std::string& answer) {
  return {reply(200, {call(0, id, tool, args), call(1, id + "c", "commit_progress", core::Json::object()), kDone}),
          reply(200, {text_chunk(answer), kDone})};
}

std::size_t editor_tracks(Rig& rig) {
  return rig.editor->with_engine([](engine::Engine& e) { return e.project().timeline.tracks.size(); });
}

TEST(AgentThread, PreviewPlansBuildOnEachOtherAndApplyAsOnePlan) {
  Rig rig;
  std::vector<ai::testing::Reply> replies = edit_then_answer("a", "add_track", {{"kind", "video"}, {"name", "One"}}, "one");
  for (auto& r : edit_then_answer("b", "add_track", {{"kind", "audio"}, {"name", "Two"}}, "two")) replies.push_back(r);
  replies.push_back(reply(200, {text_chunk("nothing to do"), kDone}));
  for (auto& r : edit_then_answer("c", "add_marker", {{"at", 1}}, "three")) replies.push_back(r);
  rig.server.script("/v1/chat/completions", replies);
  rig.start();
  rig.handled(req::ProjectChanged{rig.project});
  const std::size_t tracks = editor_tracks(rig);

  rig.prompt("first", true);
  rig.prompt("second", true);
  EXPECT_TRUE(rig.view->plan_visible);
  EXPECT_EQ(rig.view->plan_rows.size(), 2u);
  EXPECT_EQ(editor_tracks(rig), tracks);  // nothing reached the editor yet
  rig.handled(req::ApplyPlan{});
  EXPECT_EQ(rig.view->rows_of("applied").back().text, "Applied 2 edits in 2 undo steps.");
  EXPECT_EQ(editor_tracks(rig), tracks + 2);
  EXPECT_FALSE(rig.view->plan_visible);

  // A preview that edits nothing leaves no plan; a prompt without preview discards a pending one.
  rig.prompt("just talk", true);
  EXPECT_FALSE(rig.view->plan_visible);
  rig.prompt("third", true);
  EXPECT_TRUE(rig.view->plan_visible);
  rig.handled(req::DiscardPlan{});
  EXPECT_EQ(rig.view->rows_of("status").back().text, "Plan discarded \xE2\x80\x94 nothing was applied.");
  EXPECT_FALSE(rig.view->plan_visible);
  EXPECT_EQ(editor_tracks(rig), tracks + 2);

  // The conversation kept the talk-only preview: its checkpoint was dropped with its empty plan.
  rig.handled(req::ProjectChanged{rig.project});
  auto chats = list_agent_chats(rig.project);
  ASSERT_TRUE(chats.has_value());
  auto chat = load_agent_chat(rig.project, chats->front().id);
  bool kept = false;
  for (const auto& m : chat->history) {
    if (const auto* u = std::get_if<ai::UserMessage>(&m)) kept = kept || u->text == "just talk";
  }
  EXPECT_TRUE(kept);
}

TEST(AgentThread, FailuresAreReportedWithoutTheKey) {
  core::LogCapture logs;
  Rig rig;
  rig.server.script("/v1/chat/completions",
                    {reply(401, {std::string("{\"error\": \"Incorrect API key provided: ") + kSecret + "\"}"}, "application/json")});
  rig.start();
  rig.handled(req::ProjectChanged{rig.project});
  rig.prompt("hello");
  const auto errors = rig.view->rows_of("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text.find(kSecret), std::string::npos) << errors[0].text;
  EXPECT_NE(errors[0].text.find("[redacted]"), std::string::npos) << errors[0].text;
  EXPECT_NE(errors[0].text.find("nothing was applied."), std::string::npos);
  EXPECT_TRUE(logs.contains(core::LogLevel::Warn, "agent prompt aborted"));
  for (const auto& record : logs.records()) {
    for (const auto& f : record.fields) EXPECT_EQ(f.second.find(kSecret), std::string::npos) << f.first;
  }
  auto chats = list_agent_chats(rig.project);
  ASSERT_TRUE(chats.has_value());
  ASSERT_EQ(chats->size(), 1u);
  EXPECT_EQ(test_support::read_all(rig.project.parent_path() / "agent-chats" / (chats->front().id + ".json")).find(kSecret),
            std::string::npos);

  // The editor does not answer the sandbox's snapshot.
  rig.editor->responding = false;
  rig.prompt("again");
  EXPECT_EQ(rig.view->rows_of("error").back().text, "The editor engine is not responding.");
}

TEST(AgentThread, StoppingDuringAnApprovalAppliesNothing) {
  Rig rig;
  rig.server.script("/v1/chat/completions",
                    {reply(200, {call(0, "a", "add_track", {{"kind", "video"}, {"name", "X"}}),
                                 call(1, "b", "system_cache_list", core::Json::object()), kDone}),
                     reply(200, {text_chunk("never"), kDone})});
  rig.start();
  rig.handled(req::ProjectChanged{rig.project});
  const std::size_t tracks = editor_tracks(rig);
  // The card shows; the user presses stop instead of answering.
  std::thread stopper([&rig] {
    ASSERT_TRUE(wait_for([&] {
      std::lock_guard lock(rig.view->mutex);
      return rig.view->approval_open;
    }));
    rig.handle->cancel->cancel();
  });
  rig.prompt("clear things");
  stopper.join();
  EXPECT_EQ(rig.view->rows_of("error").back().text, "Stopped \xE2\x80\x94 nothing was applied.");
  EXPECT_EQ(editor_tracks(rig), tracks);
  EXPECT_FALSE(rig.view->approval_open);
}

TEST(AgentThread, ConfigurationCommandsAndChatsWithoutAProject) {
  Rig rig;
  test_support::write_file(rig.dir.path() / ".velmora" / "agent" / "commands" / "tighten.md", "Tighten every cut.");
  rig.server.script("/v1/chat/completions", {reply(200, {text_chunk("ok"), kDone})});
  rig.start();
  rig.prompt("/tighten the intro");
  EXPECT_EQ(rig.view->rows_of("user").back().text, "/tighten the intro");
  EXPECT_EQ(rig.view->rows_of("status").back().text, "Expanded /tighten.");
  EXPECT_NE(rig.server.requests().back().body.find("Tighten every cut."), std::string::npos);
  // Without a project nothing is saved and no chat can be opened.
  rig.handled(req::OpenChat{"chat-1"});
  EXPECT_EQ(rig.view->rows_of("error").back().text, "That chat could not be restored.");
  EXPECT_FALSE(fs::exists(rig.dir.path() / "agent-chats"));

  test_support::write_file(rig.dir.path() / ".velmora" / "config.toml", "[ai]\nmodel = \"m\"\n");
  rig.prompt("hi");
  EXPECT_EQ(rig.view->rows_of("error").back().text,
            "No AI provider configured. Add an endpoint and model in Settings (or an [ai] table in " +
                (rig.dir.path() / ".velmora" / "config.toml").string() + "), then send again.");
  EXPECT_FALSE(rig.view->provider_configured);
}

TEST(AgentThread, ADamagedChatIsReportedAndLeftInPlace) {
  Rig rig;
  const fs::path damaged = rig.project.parent_path() / "agent-chats" / "chat-5.json";
  test_support::write_file(damaged, "{\"version\": 1, \"history\": [oops");
  rig.server.script("/v1/chat/completions", {reply(200, {text_chunk("fresh"), kDone})});
  rig.start();
  rig.handled(req::ProjectChanged{rig.project});
  EXPECT_EQ(rig.view->rows_copy(),
            (std::vector<testing::ViewRow>{{"error", "The previous agent conversation could not be restored."}}));
  rig.handled(req::NewChat{});
  rig.prompt("new work");
  rig.handled(req::ProjectChanged{rig.project});
  EXPECT_EQ(test_support::read_all(damaged), "{\"version\": 1, \"history\": [oops");
  auto chats = list_agent_chats(rig.project);
  ASSERT_TRUE(chats.has_value());
  // The damaged file, the chat that reported it and the new one.
  ASSERT_EQ(chats->size(), 3u);
  const auto it = std::find_if(chats->begin(), chats->end(), [](const AgentChatSummary& c) { return c.id == "chat-5"; });
  ASSERT_NE(it, chats->end());
  EXPECT_EQ(it->title, "Unreadable chat");
}

}  // namespace
}  // namespace velmora::agent
