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

TEST(QtPreviewUi, GestureLayersKeepTheirAlphaForms) {
  bridge::UiGlobals g;
  QtPreviewUi ui(g);
  // A half-transparent red pixel: premultiplied below, straight in the dragged clip's own layer.
  const auto below = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{128, 0, 0, 128});
  const auto clip = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{255, 0, 0, 128});
  ui.show_gesture_frames(worker::GestureFrames{{1, 1, below}, {1, 1, clip}, std::nullopt});
  const bridge::DropTargetState& d = g.drop_target_state();
  EXPECT_TRUE(d.gesture_images_ready());
  EXPECT_FALSE(d.has_gesture_above_image());
  EXPECT_EQ(d.gesture_below_image().format(), QImage::Format_RGBA8888_Premultiplied);
  EXPECT_EQ(d.gesture_subject_image().format(), QImage::Format_RGBA8888);
  EXPECT_EQ(d.gesture_subject_image().pixelColor(0, 0), QColor(255, 0, 0, 128));
  EXPECT_EQ(d.gesture_below_image().pixelColor(0, 0).red(), 255);
  ui.clear_gesture_sprite_mode();
  EXPECT_FALSE(d.gesture_images_ready());
  ui.clear_gesture_sprite_mode();  // no gesture running: stays off
  EXPECT_FALSE(d.gesture_images_ready());

  // A gesture with layers above, then one without: the flag goes off, the old image may stay.
  ui.show_gesture_frames(worker::GestureFrames{{1, 1, below}, {1, 1, clip}, worker::PreviewFrame{1, 1, below}});
  EXPECT_TRUE(d.has_gesture_above_image());
  EXPECT_FALSE(d.gesture_above_image().isNull());
  ui.show_gesture_frames(worker::GestureFrames{{1, 1, below}, {1, 1, clip}, std::nullopt});
  EXPECT_FALSE(d.has_gesture_above_image());
  EXPECT_TRUE(d.gesture_images_ready());

  // A refreshed frame that leaves the sprite mode; a plain playhead frame never changes it.
  ui.show_preview_frame(worker::PreviewFrame{1, 1, below});
  EXPECT_TRUE(d.gesture_images_ready());
  ui.show_refreshed_frame(worker::PreviewFrame{1, 1, clip}, true);
  EXPECT_FALSE(d.gesture_images_ready());
  EXPECT_EQ(d.preview_frame().pixelColor(0, 0).alpha(), 128);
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
  // No total yet, a count past the total, a count past what the dialog can show.
  ui.show_export_state(worker::ExportState{"", 5, 0, true, false, false});
  EXPECT_DOUBLE_EQ(g.export_dialog_state().export_progress(), 0.0);
  ui.show_export_state(worker::ExportState{"", 120, 100, true, false, false});
  EXPECT_DOUBLE_EQ(g.export_dialog_state().export_progress(), 1.0);
  ui.show_export_state(worker::ExportState{"", 5'000'000'000ULL, 6'000'000'000ULL, true, false, false});
  EXPECT_EQ(g.export_dialog_state().export_frames_done(), 2147483647);
  EXPECT_EQ(g.export_dialog_state().export_frames_total(), 2147483647);
  EXPECT_NEAR(g.export_dialog_state().export_progress(), 5.0 / 6.0, 1e-6);
  ui.show_export_state(worker::ExportState{"Export cancelled", 0, 0, false, false, true});
  EXPECT_TRUE(g.export_dialog_state().export_failed());
  EXPECT_FALSE(g.export_dialog_state().export_succeeded());
  EXPECT_FALSE(g.export_dialog_state().export_running());
}

}  // namespace
}  // namespace velmora::wiring
