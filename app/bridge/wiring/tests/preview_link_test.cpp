#include <gtest/gtest.h>

#include <limits>

#include "velmora/engine/engine.hpp"
#include "velmora/wiring/preview_link.hpp"

namespace velmora::wiring {
namespace {

TEST(QtPreviewUi, AProjectionWritesTheProjectProperties) {
  bridge::UiGlobals g;
  QtPreviewUi ui(g);
  worker::ProjectProjection p;
  auto project = std::make_shared<models::Project>(engine::project_new("Trip", 25, 1));
  project->metadata.agent_rules = "Keep it short.";
  p.project = project;
  p.missing_media = {models::MediaId{3}, models::MediaId{9}};
  p.can_undo = true;
  p.dirty = true;
  p.has_path = true;
  p.file_stem = "project";
  p.path = "/p/a-1/project.velmora";
  ui.apply_projection(p);
  bridge::ProjectState& s = g.project_state();
  EXPECT_EQ(s.timeline().project_name, "Trip");
  EXPECT_EQ(s.timeline().rate_num, 25);
  EXPECT_EQ(s.missing_media_count(), 2);
  EXPECT_TRUE(s.can_undo());
  EXPECT_FALSE(s.can_redo());
  EXPECT_TRUE(s.project_modified());
  EXPECT_TRUE(s.has_project_path());
  EXPECT_EQ(s.project_file_stem(), "project");
  EXPECT_EQ(s.project_path(), "/p/a-1/project.velmora");
  EXPECT_EQ(s.project_rules(), "Keep it short.");
  EXPECT_EQ(s.projection_revision(), 1);
  // No path bound: the path texts are empty.
  ui.apply_projection(worker::ProjectProjection{});
  EXPECT_FALSE(s.has_project_path());
  EXPECT_EQ(s.project_path(), "");
  EXPECT_EQ(s.projection_revision(), 2);
}

TEST(QtPreviewUi, CountersSaturateOrWrapAsTheyShould) {
  bridge::UiGlobals g;
  QtPreviewUi ui(g);
  bridge::ProjectState& s = g.project_state();
  constexpr int kMax = std::numeric_limits<int>::max();
  s.set_projection_revision(kMax);
  ui.apply_projection(worker::ProjectProjection{});
  EXPECT_EQ(s.projection_revision(), kMax);
  s.set_project_generation(kMax);
  ui.bump_session_epoch();
  EXPECT_EQ(s.project_generation(), std::numeric_limits<int>::min());
  s.set_keyframe_commit_epoch(kMax);
  ui.bump_keyframe_commit_epoch();
  EXPECT_EQ(s.keyframe_commit_epoch(), std::numeric_limits<int>::min());
  ui.show_session_error("Couldn't open /p: damaged");
  EXPECT_EQ(s.project_message(), "Couldn't open /p: damaged");
}

TEST(FrameImage, WrapsThePixelsWithoutCopyingAndKeepsThemAlive) {
  auto pixels = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
  const std::uint8_t* data = pixels->data();
  QImage image = frame_image(worker::PreviewFrame{2, 1, pixels});
  pixels.reset();  // the worker lets go of its copy
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.constBits(), data);
  EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 255, 0));
  EXPECT_TRUE(frame_image(worker::PreviewFrame{}).isNull());
}

TEST(QtPreviewUi, ExportStates) {
  bridge::UiGlobals g;
  QtPreviewUi ui(g);
  ui.show_export_state(worker::ExportState{"", 25, 100, true, false, false});
  EXPECT_TRUE(g.export_dialog_state().export_running());
  EXPECT_DOUBLE_EQ(g.export_dialog_state().export_progress(), 0.25);
  ui.show_export_state(worker::ExportState{"Exported.", 100, 100, false, true, false});
  EXPECT_TRUE(g.export_dialog_state().export_succeeded());
  EXPECT_EQ(g.export_dialog_state().export_status_text(), "Exported.");
  ui.show_export_state(worker::ExportState{"", 120, 100, true, false, false});  // more done than counted
  EXPECT_DOUBLE_EQ(g.export_dialog_state().export_progress(), 1.0);
}

}  // namespace
}  // namespace velmora::wiring
