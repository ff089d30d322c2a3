#include <gtest/gtest.h>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/core/log.hpp"
#include "velmora/wiring/export_output_port.hpp"

namespace velmora::wiring {
namespace {

// Reveal takes the destination at the moment of the click; a failure is only logged.
TEST(ExportOutputPort, RevealShowsTheDestinationAndLogsAFailure) {
  bridge::UiGlobals g;
  QStringList shown;
  bool works = true;
  ExportOutputPort port(g, [&](const QString& path) {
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
}

// Nothing is started for a path that names no file: not absolute, empty, or gone.
TEST(RevealInFileBrowser, RefusesPathsThatNameNoFile) {
  for (const char* path : {"", "relative/out.mp4", "/no/such/file.mp4"}) EXPECT_FALSE(reveal_in_file_browser(path)) << path;
}

}  // namespace
}  // namespace velmora::wiring
