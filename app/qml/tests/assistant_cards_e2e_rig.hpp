#pragma once
// The assistant's cards end to end: one record of UI globals per process, the real preview worker
// with a fresh project, the real agent thread against a fake OpenAI-compatible server over HTTP
// (the Responses protocol), the routes of the panel's callbacks, and the panel in a window.
// Helpers to find, click and type into the panel's items. The panel's own end-to-end test builds
// the same rig; this one can also plug in the system tools' opener and the preview worker's UI.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "providers/fake_server.hpp"
#include "velmora/agent/agent_thread.hpp"
#include "velmora/agent/system_tools.hpp"
#include "velmora/agent/worker_link.hpp"
#include "velmora/agent_port/agent_control_port.hpp"
#include "velmora/agent_port/agent_port.hpp"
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

namespace fs = std::filesystem;
using ai::testing::FakeServer;
using ai::testing::reply;
using ai::testing::sse;

// Runs the event loop until `done` holds or `ms` have passed.
inline bool wait_until(const std::function<bool()>& done, int ms = 30000) {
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
inline QQuickItem* find_item(QQuickItem* from, const QString& name) {
  if (from->objectName() == name) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = find_item(child, name)) return found;
  }
  return nullptr;
}

inline std::string event(const core::Json& payload) { return sse(core::json_write_compact(payload)); }
inline std::string reasoning(const std::string& delta) {
  return event({{"type", "response.reasoning_summary_text.delta"}, {"delta", delta}});
}
inline std::string text(const std::string& delta) { return event({{"type", "response.output_text.delta"}, {"delta", delta}}); }
inline std::string call(int index, const std::string& id, const std::string& name, const core::Json& args) {
  return event({{"type", "response.output_item.done"},
                {"output_index", index},
                {"item", {{"type", "function_call"}, {"call_id", id}, {"name", name}, {"arguments", core::json_write_compact(args)}}}});
}
inline const std::string kCompleted = event({{"type", "response.completed"}, {"response", {{"output", core::Json::array()}}}});

// One record of globals per process, as in the program.
struct Shared {
  bridge::UiGlobals globals;
  bridge::UiRuntime runtime{globals};
  TestHarness harness{globals};
};
inline Shared& shared() {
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
  // The system tools' opener; the desktop's own when none is set.
  std::shared_ptr<agent::SystemOpener> opener;
  // Where the preview worker publishes the project; nowhere when none is set.
  std::shared_ptr<worker::PreviewUi> preview_ui;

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
    config.context.ui = preview_ui;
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
    if (opener) ctx.tools.opener = opener;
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

inline std::size_t track_count(const models::Project& p) { return p.timeline.tracks.size(); }

}  // namespace velmora::ui_testing
