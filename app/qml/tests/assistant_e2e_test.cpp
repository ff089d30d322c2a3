// The assistant panel end to end on a real X display: a prompt typed into the panel goes through
// the real agent thread to a fake OpenAI-compatible server over HTTP (the Responses protocol, so
// the model streams a reasoning summary), the edits land on the real preview worker, and the
// transcript shows the streamed answer, the reasoning, the action and the applied-edits row, whose
// Undo reverts the project. Then a stalled stream is stopped, a new chat clears the transcript
// and the history picker brings the first chat back.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "providers/fake_server.hpp"
#include "velmora/agent/agent_thread.hpp"
#include "velmora/agent/worker_link.hpp"
#include "velmora/agent_port/agent_port.hpp"
#include "velmora/agent_port/agent_control_port.hpp"
#include "velmora/assistant_link/qt_assistant_view.hpp"
#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/preview_port/preview_port.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/session/agent_drafts.hpp"
#include "velmora/session/data_folder_drafts.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/ui_testing/accessibility.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"
#include "velmora/worker/request.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::ui_testing {
namespace {

namespace fs = std::filesystem;
using ai::testing::FakeServer;
using ai::testing::reply;
using ai::testing::sse;

// Runs the event loop until `done` holds or `ms` have passed.
bool wait_until(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

// By object name, through the visual tree (items a Loader made hang there).
QQuickItem* find_item(QQuickItem* from, const QString& name) {
  if (from->objectName() == name) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = find_item(child, name)) return found;
  }
  return nullptr;
}

std::string event(const core::Json& payload) { return sse(core::json_write_compact(payload)); }
std::string reasoning(const std::string& delta) {
  return event({{"type", "response.reasoning_summary_text.delta"}, {"delta", delta}});
}
std::string text(const std::string& delta) { return event({{"type", "response.output_text.delta"}, {"delta", delta}}); }
std::string call(int index, const std::string& id, const std::string& name, const core::Json& args) {
  return event({{"type", "response.output_item.done"},
                {"output_index", index},
                {"item", {{"type", "function_call"}, {"call_id", id}, {"name", name}, {"arguments", core::json_write_compact(args)}}}});
}
const std::string kCompleted = event({{"type", "response.completed"}, {"response", {{"output", core::Json::array()}}}});

// One record of globals per process, as in the program.
struct Shared {
  bridge::UiGlobals globals;
  bridge::UiRuntime runtime{globals};
  TestHarness harness{globals};
};
Shared& shared() {
  static Shared s;
  return s;
}

struct Rig {
  test_support::TempDir dir{"assistant-e2e"};
  FakeServer server;
  bridge::UiGlobals& g = shared().globals;
  fs::path project = dir.path() / "drafts" / "18c3f0a2b41-0" / "project.velmora";
  std::optional<worker::PreviewWorker> preview;
  std::shared_ptr<assistant_link::QtAssistantView> view;
  std::optional<agent::AgentHandle> agent;
  std::unique_ptr<preview_port::PreviewCommandPort> preview_port;
  std::unique_ptr<agent_port::AgentRequestPort> request_port;
  std::unique_ptr<agent_port::AgentControlPort> control_port;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers;
  std::unique_ptr<QQuickView> window;

  Rig() {
    shared().harness.reset_globals();
    test_support::write_file(dir.path() / ".velmora" / "config.toml",
                             "[ai]\nbase_url = \"" + server.base_url() + "/v1\"\nmodel = \"model-x\"\n" +
                                 "api_key = \"sk-test\"\napi_protocol = \"responses\"\n");
  }
  ~Rig() {
    routers.clear();
    window.reset();
    control_port.reset();
    request_port.reset();
    if (agent) agent::agent_thread_join(std::move(*agent));
    preview_port.reset();
    if (preview) (void)preview->close();
  }

  // The real preview worker with a fresh project open. False without a Vulkan device.
  bool start_preview_worker() {
    fs::create_directories(project.parent_path());
    if (!models::project_save_to_file(engine::project_new("Trip", 30, 1), project)) return false;
    worker::PreviewWorkerConfig config;
    config.services = render::engine_services();
    config.context.poster = std::make_shared<bridge::QtUiPoster>(&g.project_state());
    auto started = worker::start_preview_worker(std::move(config));
    if (!started) return false;
    preview.emplace(std::move(*started));
    core::CancelToken never;
    return worker::preview_request_open_project(preview->sender(), project, never).has_value();
  }

  models::Project project_now() { return *worker::preview_request_project_snapshot(preview->sender()); }

  void start_agent() {
    view = std::make_shared<assistant_link::QtAssistantView>(g);
    agent::AgentContext ctx;
    ctx.tools.editor = agent::worker_editor_link(preview->sender());
    ctx.tools.drafts = std::make_shared<session::AgentDrafts>(std::make_shared<session::DataFolderDrafts>(dir.path() / "drafts"));
    ctx.tools.jobs = engine::job_registry_new();
    ctx.tools.assistant_ui = agent::AssistantUi{std::make_shared<bridge::QtUiPoster>(&g.assistant_state()), view,
                                                std::this_thread::get_id()};
    ctx.tools.app_ui = agent::AppControlUi{ctx.tools.assistant_ui.poster, {}, std::this_thread::get_id()};
    ctx.tools.settings_path = dir.path() / ".velmora" / "config.toml";
    ctx.agent_dir = dir.path() / ".velmora" / "agent";
    auto spawned = agent::agent_thread_spawn(std::move(ctx));
    ASSERT_TRUE(spawned.has_value()) << spawned.error();
    agent.emplace(std::move(*spawned));
    preview_port = std::make_unique<preview_port::PreviewCommandPort>(preview->sender());
    request_port = std::make_unique<agent_port::AgentRequestPort>(g, agent->requests);
    control_port = std::make_unique<agent_port::AgentControlPort>(
        g, agent_port::AgentControls{agent->requests, agent->approval_answers, agent->cancel, agent->pending_approval});
    routers.push_back(std::make_unique<bridge::CallbackRouter>(g.project_state(), *preview_port));
    routers.push_back(std::make_unique<bridge::CallbackRouter>(g.assistant_state(), *request_port));
    routers.push_back(std::make_unique<bridge::CallbackRouter>(g.assistant_state(), *control_port));
    // The project is open: the assistant is told, and publishes the new chat.
    g.project_state().set_project_path(QString::fromStdString(project.string()));
    Q_EMIT g.assistant_state().send_project_rules();
    ASSERT_TRUE(wait_until([&] { return g.assistant_state().current_chat_label() == "New chat"; }));
  }

  void show_panel() {
    window = std::make_unique<QQuickView>(&shared().runtime.engine(), nullptr);
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setSource(bridge::ui_file_url(QStringLiteral("AssistantPanel.qml")));
    ASSERT_EQ(window->status(), QQuickView::Ready) << window->errors().value(0).toString().toStdString();
    window->resize(420, 860);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  QQuickItem* item(const QString& name) {
    QQuickItem* found = find_item(window->contentItem(), name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  // The item a Loader of that name shows.
  QQuickItem* loaded(const QString& name) {
    QQuickItem* loader = item(name);
    return loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
  }
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }
  void type_prompt(const QString& prompt) {
    click(item("prompt_box"));
    for (const QChar c : prompt) QTest::keyClick(window.get(), c.toLatin1());
    QTest::keyClick(window.get(), Qt::Key_Return);
  }

  std::vector<std::pair<QString, QString>> rows() {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& r : g.assistant_state().transcript_rows()->rows()) out.emplace_back(r.kind, r.text);
    return out;
  }
  bool has_row(const QString& kind, const QString& text) {
    for (const auto& r : rows()) {
      if (r.first == kind && r.second == text) return true;
    }
    return false;
  }
  bool busy() { return g.assistant_state().assistant_busy(); }
};

std::size_t track_count(const models::Project& p) { return p.timeline.tracks.size(); }

TEST(AssistantPanelEndToEnd, PromptStreamsAppliesUndoesStopsAndSwitchesChats) {
  Rig rig;
  if (!rig.start_preview_worker()) GTEST_SKIP() << "no Vulkan device: the preview worker cannot start";
  rig.server.script(
      "/v1/responses",
      {reply(200, {reasoning("Adding a track "), reasoning("for the B-roll first."),
                   call(0, "c1", "add_track", {{"kind", "video"}, {"name", "B-roll"}}),
                   call(1, "c2", "commit_progress", core::Json::object()), kCompleted}),
       reply(200, {text("Added "), text("a B-roll track."), kCompleted}),
       ai::testing::stalled({reasoning("Looking at the clips")})});
  rig.start_agent();
  rig.show_panel();
  bridge::AssistantState& a = rig.g.assistant_state();
  const std::size_t tracks = track_count(rig.project_now());

  // What a screen reader finds: the panel's texts and the prompt as an editable field; the
  // placeholder is not read out over an empty field.
  const auto nodes = accessibility_walk(*rig.window);
  for (const char* text : {"Assistant", "Preview before applying", "Project rules"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(text)).size(), 1u) << text;
  }
  // The button, and the picker showing the open chat, which has no file yet.
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("New chat")).size(), 2u);
  EXPECT_TRUE(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Describe an edit...")).empty());
  bool editable = false;
  for (const auto& n : nodes) editable = editable || n.role == QAccessible::EditableText;
  EXPECT_TRUE(editable);

  // The edits are to land at once: "Preview before applying" off.
  ASSERT_TRUE(a.preview_before_applying());
  rig.click(rig.item("options_row")->childItems().value(0));
  ASSERT_FALSE(a.preview_before_applying());

  // Typed, sent, streamed.
  QSignalSpy grown(a.transcript_rows(), &QAbstractItemModel::dataChanged);
  rig.type_prompt(QStringLiteral("Add a B-roll track"));
  ASSERT_TRUE(wait_until([&] { return rig.has_row("assistant", "Added a B-roll track.") && !rig.busy(); }))
      << rig.rows().size();
  EXPECT_TRUE(rig.has_row("user", "Add a B-roll track"));
  EXPECT_TRUE(rig.has_row("reasoning", "Adding a track for the B-roll first."));
  EXPECT_TRUE(rig.has_row("applied", "Applied 1 edit as one undo step."));
  bool action = false;
  for (const auto& r : rig.rows()) action = action || r.first == "action";
  EXPECT_TRUE(action);
  EXPECT_GE(grown.count(), 2);  // the streamed rows grew in place
  EXPECT_EQ(rig.item("prompt_input")->property("text").toString(), "");
  const QByteArray body = QByteArray::fromStdString(rig.server.requests().front().body);
  EXPECT_TRUE(body.contains("\"summary\":\"auto\""));

  // The project changed in the worker.
  const models::Project applied = rig.project_now();
  ASSERT_EQ(track_count(applied), tracks + 1);
  bool named = false;
  for (const auto& [id, track] : applied.timeline.tracks) named = named || track.name == "B-roll";
  EXPECT_TRUE(named);

  // Undo in the applied row reverts it.
  ASSERT_TRUE(a.undo_available());
  QQuickItem* undo = nullptr;
  ASSERT_TRUE(wait_until([&] {
    undo = find_item(rig.window->contentItem(), "undo_button");
    return undo != nullptr && undo->property("item").value<QQuickItem*>() != nullptr;
  }));
  rig.click(undo->property("item").value<QQuickItem*>());
  EXPECT_FALSE(a.undo_available());
  ASSERT_TRUE(wait_until([&] { return track_count(rig.project_now()) == tracks; }));

  // A stream that stalls: Stop ends the run promptly (the transport drops a cancelled transfer
  // within about 50 ms; the rest is the trip back to the UI).
  rig.type_prompt(QStringLiteral("Keep going"));
  ASSERT_TRUE(wait_until([&] { return rig.has_row("reasoning", "Looking at the clips"); }));
  ASSERT_TRUE(rig.busy());
  QQuickItem* stop = rig.loaded(QStringLiteral("stop_button"));
  ASSERT_NE(stop, nullptr);
  QElapsedTimer stopping;
  stopping.start();
  rig.click(stop);
  ASSERT_TRUE(wait_until([&] { return !rig.busy(); }, 5000));
  EXPECT_LT(stopping.elapsed(), 2000);
  EXPECT_TRUE(rig.has_row("error", QStringLiteral("Stopped \u2014 nothing was applied.")));
  EXPECT_EQ(track_count(rig.project_now()), tracks);
  EXPECT_NE(rig.loaded(QStringLiteral("send_button")), nullptr);

  // New chat clears the transcript; the first chat is then in the history.
  const auto first_chat = rig.rows();
  rig.click(rig.item("new_chat_group"));
  ASSERT_TRUE(wait_until([&] { return a.transcript_rows()->count() == 0 && a.chat_history_labels().size() >= 2; }));
  const QString first_label = QStringLiteral("Add a B-roll track");
  ASSERT_TRUE(a.chat_history_labels().contains(first_label)) << a.chat_history_labels().join(", ").toStdString();
  EXPECT_NE(rig.loaded(QStringLiteral("empty_hint")), nullptr);

  // The history picker restores it.
  QQuickItem* picker = rig.item("chat_picker");
  rig.click(picker);
  QObject* popup = picker->property("popup").value<QObject*>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(wait_until([&] { return popup->property("opened").toBool(); }));
  QQuickItem* option = nullptr;
  const int row = static_cast<int>(a.chat_history_labels().indexOf(first_label));
  ASSERT_TRUE(wait_until([&] {
    option = find_item(rig.window->contentItem(), QStringLiteral("option_%1").arg(row));
    if (option == nullptr) {
      // The popup's items hang in the window's overlay.
      auto* content = popup->property("contentItem").value<QQuickItem*>();
      option = content != nullptr ? find_item(content, QStringLiteral("option_%1").arg(row)) : nullptr;
    }
    return option != nullptr && option->isVisible();
  }));
  QTest::qWait(100);  // the list lays out before it is first drawn
  rig.click(option);
  ASSERT_TRUE(wait_until([&] { return a.current_chat_label() == first_label; }));
  ASSERT_TRUE(wait_until([&] { return rig.rows() == first_chat; })) << rig.rows().size() << " of " << first_chat.size();
}

}  // namespace
}  // namespace velmora::ui_testing
