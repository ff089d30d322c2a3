// Sessions, saving, relinking and removing media, with real project files written through the
// atomic save.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fixture.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::worker::testing {
namespace {

using core::LogLevel;

TEST(SaveProject, BindsPublishesAndUpdatesTheDraft) {
  Harness h;
  Scene scene(h);
  test_support::TempDir dir("worker-save");
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::SaveProject{std::nullopt}});  // nothing bound: silently nothing
  EXPECT_TRUE(log.records().empty());
  EXPECT_TRUE(h.ui->session_errors.empty());
  scene.clip(scene.main, 0, 30);
  scene.send(PreviewCommand{cmd::SaveProject{dir / "trip.velmora"}});
  ASSERT_FALSE(h.ui->projections.empty());
  const ProjectProjection& p = h.ui->projections.back();
  EXPECT_EQ(p.file_stem, "trip");
  EXPECT_TRUE(p.has_path);
  EXPECT_FALSE(p.dirty);
  EXPECT_TRUE(p.can_undo);
  ASSERT_EQ(h.drafts->metas.size(), 1u);
  EXPECT_EQ(h.drafts->metas[0].second, "scene");
  EXPECT_FALSE(test_support::read_all(dir / "trip.velmora").empty());
  // A save that fails is shown to the user.
  scene.send(PreviewCommand{cmd::SaveProject{dir / "no-such-folder" / "x.velmora"}});
  ASSERT_EQ(h.ui->session_errors.size(), 1u);
  EXPECT_EQ(h.ui->session_errors[0].rfind("Couldn't save the project to ", 0), 0u);
}

// A session change must not drop unsaved changes it could not write: it is refused, the open
// project stays, and the user is told why.
TEST(SessionChange, AFailedSaveKeepsTheOpenProject) {
  Harness h;
  Scene scene(h);
  test_support::TempDir dir("worker-switch");
  const auto folder = dir / "project";
  std::filesystem::create_directories(folder);
  scene.send(PreviewCommand{cmd::SaveProject{folder / "trip.velmora"}});
  const ClipId clip = scene.clip(scene.main, 0, 30);  // unsaved
  std::filesystem::remove_all(folder);                  // the next save cannot be written
  h.ui->session_errors.clear();
  const int epoch = h.ui->session_epoch;

  scene.send(PreviewCommand{cmd::NewSession{}});
  ASSERT_EQ(h.ui->session_errors.size(), 1u);
  EXPECT_EQ(h.ui->session_errors[0].rfind("Your changes couldn't be saved, so the current project stays open: ", 0), 0u);
  EXPECT_NE(models::project_clip_by_id(scene.project(), clip), nullptr);
  EXPECT_EQ(scene.project().name, "scene");
  EXPECT_EQ(h.ui->session_epoch, epoch);

  const auto elsewhere = dir / "other.velmora";
  auto [tx, rx] = core::reply_channel<SessionOutcome>();
  scene.send(PreviewCommand{cmd::OpenProjectWithReply{elsewhere, std::move(tx), RequestClaim{}}});
  auto reply = rx.try_recv();
  ASSERT_TRUE(reply.has_value());
  ASSERT_TRUE(std::holds_alternative<SessionFailure>(reply.value()));
  EXPECT_FALSE(std::get<SessionFailure>(reply.value()).changed);
  EXPECT_EQ(h.ui->session_errors.size(), 1u);  // the reply form leaves the message to the requester
  EXPECT_NE(models::project_clip_by_id(scene.project(), clip), nullptr);

  // Once the save can be written again, the switch goes ahead and the changes are on disk.
  std::filesystem::create_directories(folder);
  scene.send(PreviewCommand{cmd::NewSession{}});
  EXPECT_EQ(scene.project().name, "untitled");
  EXPECT_EQ(h.ui->session_epoch, epoch + 1);
  auto saved = models::project_load_from_file(folder / "trip.velmora");
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(models::project_clip_by_id(saved.value(), clip), nullptr);
}

TEST(SessionChange, OpenAndItsFailures) {
  Harness h;
  Scene scene(h);
  test_support::TempDir dir("worker-open");
  scene.send(PreviewCommand{cmd::SaveProject{dir / "a.velmora"}});
  scene.send(PreviewCommand{cmd::NewSession{}});
  const int epoch = h.ui->session_epoch;
  scene.send(PreviewCommand{cmd::OpenProject{dir / "missing.velmora"}});
  ASSERT_EQ(h.ui->session_errors.size(), 1u);
  EXPECT_EQ(h.ui->session_errors[0].rfind("Couldn't open " + (dir / "missing.velmora").string() + ": ", 0), 0u);
  EXPECT_EQ(scene.project().name, "untitled");
  EXPECT_EQ(h.ui->session_epoch, epoch);
  scene.send(PreviewCommand{cmd::OpenProject{dir / "a.velmora"}});
  EXPECT_EQ(scene.project().name, "scene");
  EXPECT_EQ(h.ui->session_epoch, epoch + 1);
  EXPECT_TRUE(h.ui->projections.back().has_path);
  EXPECT_EQ(h.ui->projections.back().missing_media.size(), 1u);  // the scene's media file is not on disk
}

TEST(SessionChange, TemplateWithoutADraftIsStillShown) {
  Harness h;
  Scene scene(h);
  test_support::TempDir dir("worker-template");
  models::TemplateMeta meta;
  meta.name = "Card";
  auto tmpl = models::template_new(engine::project_new("card", 30, 1), meta);
  ASSERT_TRUE(tmpl.has_value());
  ASSERT_TRUE(models::template_save_to_file(tmpl.value(), dir / "card.vtemplate").has_value());
  const int epoch = h.ui->session_epoch;
  scene.send(PreviewCommand{cmd::ApplyTemplate{TemplateRequest{dir / "card.vtemplate", {}}}});
  ASSERT_EQ(h.ui->session_errors.size(), 1u);
  EXPECT_EQ(h.ui->session_errors[0], "The template was applied but a project draft couldn't be created: disk full");
  EXPECT_EQ(scene.project().name, "card");
  EXPECT_EQ(h.ui->session_epoch, epoch + 1);
  h.drafts->draft_path = dir / "draft" / "project.velmora";
  std::filesystem::create_directories(dir / "draft");
  auto [tx, rx] = core::reply_channel<SessionOutcome>();
  scene.send(PreviewCommand{cmd::ApplyTemplateWithReply{TemplateRequest{dir / "card.vtemplate", {}}, std::move(tx), RequestClaim{}}});
  auto reply = rx.try_recv();
  ASSERT_TRUE(reply.has_value());
  ASSERT_TRUE(std::holds_alternative<ProjectSessionSummary>(reply.value()));
  EXPECT_EQ(std::get<ProjectSessionSummary>(reply.value()).path, *h.drafts->draft_path);
}

TEST(Relink, FolderRelinkProbesEverythingFirst) {
  Harness h;
  Scene scene(h);
  test_support::TempDir dir("worker-relink");
  const MediaId second = scene.add_media(640, 480, false);
  scene.settle();
  const auto first_file = dir.path() / scene.project().media.at(scene.media).path.filename();
  const auto second_file = dir.path() / scene.project().media.at(second).path.filename();
  test_support::write_file(first_file, "a");
  test_support::write_file(second_file, "b");
  h.probe->files[std::filesystem::canonical(first_file).string()] = engine::MediaProbeInfo{1920, 1080, {30, 1}, 3000, true, false};
  auto [tx, rx] = core::reply_channel<FolderRelinkResult>();
  scene.send(PreviewCommand{cmd::RelinkFolderWithReply{dir.path(), std::move(tx), RequestClaim{}}});
  auto refused = rx.try_recv();
  ASSERT_TRUE(refused.has_value());
  ASSERT_FALSE(refused.value().has_value());
  EXPECT_EQ(refused.value().error().rfind("folder relink preflight failed for media " + id_text(second.value), 0), 0u);
  EXPECT_EQ(scene.project().media.at(scene.media).path, "/media/" + id_text(scene.media.value) + ".mp4");  // untouched
  h.probe->files[std::filesystem::canonical(second_file).string()] = engine::MediaProbeInfo{640, 480, {30, 1}, 3000, false, false};
  scene.send(PreviewCommand{cmd::RelinkFolder{dir.path()}});
  EXPECT_EQ(scene.project().media.at(second).path, std::filesystem::canonical(second_file));
  EXPECT_TRUE(h.ui->projections.back().missing_media.empty());
  scene.send(PreviewCommand{cmd::RelinkFolder{dir.path()}});
  ASSERT_FALSE(h.ui->session_errors.empty());
  EXPECT_EQ(h.ui->session_errors.back().rfind("No missing media files were found in ", 0), 0u);
}

TEST(DeleteMedia, WithItsClipsAndTheirTrackAsOneStep) {
  Harness h;
  Scene scene(h);
  const TrackId lane = scene.add_track(models::TrackKind::Video, "V2");
  const ClipId clip = scene.clip(lane, 0, 30);
  scene.settle();
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::DeleteMedia{"999", false}});
  EXPECT_TRUE(log.contains(LogLevel::Error, "delete-media ignored: not in the pool"));
  scene.send(PreviewCommand{cmd::DeleteMedia{id_text(scene.media.value), true}});
  EXPECT_TRUE(scene.project().media.empty());
  EXPECT_EQ(scene.track(lane), nullptr);
  EXPECT_EQ(h.ui->evicted, (std::vector<MediaId>{scene.media}));
  scene.send(PreviewCommand{cmd::Undo{}});
  EXPECT_NE(models::project_clip_by_id(scene.project(), clip), nullptr);
  EXPECT_NE(scene.track(lane), nullptr);
  EXPECT_EQ(scene.project().media.size(), 1u);
}

}  // namespace
}  // namespace velmora::worker::testing
