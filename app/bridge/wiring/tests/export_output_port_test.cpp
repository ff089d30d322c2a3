#include <gtest/gtest.h>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/core/log.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/wiring/export_output_port.hpp"

namespace velmora::wiring {
namespace {

struct AnsweringPicker final : bridge::FilePicker {
  QStringList answer;
  std::vector<bridge::FilePickRequest> requests;
  void pick(const bridge::FilePickRequest& request, std::function<void(QStringList)> done) override {
    requests.push_back(request);
    done(answer);
  }
};

// The save dialog starts where the current destination lies and proposes its name; a picked
// file becomes the destination, a cancelled dialog changes nothing.
TEST(ExportOutputPort, TheSaveDialogChoosesTheDestination) {
  test_support::TempDir dir("export-dest");
  const QString existing = QString::fromStdString((dir / "clip.mp4").string());
  struct Row {
    QString current;
    QString folder;
    QString name;
  };
  const Row rows[] = {
      {existing, QString::fromStdString(dir.path().string()), "clip.mp4"},
      {"/no/such/folder/out.mp4", "", "out.mp4"},  // a folder that is gone is not offered
      {"", "", "untitled.mp4"},
      {QString::fromStdString(dir.path().string()) + "/", QString::fromStdString(dir.path().string()), "untitled.mp4"},
  };
  for (const Row& r : rows) {
    const bridge::FilePickRequest request = export_destination_request(r.current);
    EXPECT_EQ(request.kind, bridge::FilePickRequest::Kind::SaveFile);
    EXPECT_EQ(request.name_filters, QStringList{"MP4 video (*.mp4)"});
    EXPECT_EQ(request.start_folder, r.folder) << r.current.toStdString();
    EXPECT_EQ(request.suggested_name, r.name) << r.current.toStdString();
  }

  bridge::UiGlobals g;
  AnsweringPicker picker;
  ExportOutputPort port(g, picker, [](const QString&) { return true; });
  bridge::CallbackRouter router(g.export_dialog_state(), port);
  g.export_dialog_state().set_export_destination(existing);
  picker.answer = {};
  Q_EMIT g.export_dialog_state().choose_export_destination();
  EXPECT_EQ(g.export_dialog_state().export_destination(), existing);
  picker.answer = {"/videos/new name.mp4"};
  Q_EMIT g.export_dialog_state().choose_export_destination();
  EXPECT_EQ(g.export_dialog_state().export_destination(), "/videos/new name.mp4");
  ASSERT_EQ(picker.requests.size(), 2u);
}

// Reveal takes the destination at the moment of the click; a failure is only logged.
TEST(ExportOutputPort, RevealShowsTheDestinationAndLogsAFailure) {
  bridge::UiGlobals g;
  AnsweringPicker picker;
  QStringList shown;
  bool works = true;
  ExportOutputPort port(g, picker, [&](const QString& path) {
    shown.push_back(path);
    return works;
  });
  bridge::CallbackRouter router(g.export_dialog_state(), port);
  g.export_dialog_state().set_export_destination("/v/a.mp4");
  Q_EMIT g.export_dialog_state().reveal_export_output();
  works = false;
  core::LogCapture log;
  g.export_dialog_state().set_export_destination("/v/b.mp4");
  Q_EMIT g.export_dialog_state().reveal_export_output();
  EXPECT_EQ(shown, (QStringList{"/v/a.mp4", "/v/b.mp4"}));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "failed to reveal export output"));
  EXPECT_TRUE(picker.requests.empty());
}

// Nothing is started for a path that names no file: not absolute, empty, or gone.
TEST(RevealInFileBrowser, RefusesPathsThatNameNoFile) {
  for (const char* path : {"", "relative/out.mp4", "/no/such/file.mp4"}) EXPECT_FALSE(reveal_in_file_browser(path)) << path;
}

}  // namespace
}  // namespace velmora::wiring
