// The worker loop on its own thread: coalesced frame requests, catch-up and prefetch renders, the
// re-render after anything that changed the picture, the debounced autosave, the closing save and
// the maintenance lease.

#include <gtest/gtest.h>

#include <thread>

#include "fixture.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/worker/request.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::worker::testing {
namespace {

using namespace std::chrono_literals;

struct Running : Harness {
  test_support::TempDir dir{"worker-loop"};
  std::optional<PreviewWorker> worker;

  Running() {
    PreviewWorkerConfig config;
    config.services = services();
    config.context = context();
    auto started = start_preview_worker(std::move(config));
    EXPECT_TRUE(started.has_value());
    worker.emplace(std::move(started).value());
  }
  const CommandSender& tx() { return worker->sender(); }
  void send(PreviewCommand c) { ASSERT_TRUE(tx().send(std::move(c))); }
  // Every command sent so far has been handled.
  models::Project barrier() { return preview_request_project_snapshot(tx()).value(); }
  // Frames delivered to the UI so far (a cache hit delivers without rendering).
  std::size_t frames() {
    poster->run_all();
    return ui->frames.size();
  }
  std::vector<std::int64_t> ticks() {
    std::lock_guard lock(render_log->mutex);
    return render_log->ticks;
  }
  // Parks the worker until the returned lease is released or dropped.
  ProjectMaintenanceLease park() {
    core::CancelToken never;
    return preview_request_project_maintenance(tx(), never).value();
  }
  MediaId import(std::string name, std::int64_t frames) {
    const auto path = dir / name;
    test_support::write_file(path, "m");
    probe->files[std::filesystem::canonical(path).string()] =
        engine::MediaProbeInfo{640, 360, core::Rational{30, 1}, frames, true, false};
    core::CancelToken never;
    return preview_request_import_media(tx(), path, never).value().media;
  }
};

TEST(WorkerLoop, ReportsAndPublishesAtStartUp) {
  Running h;
  EXPECT_EQ(h.worker->report().duration_ticks, 0);
  EXPECT_EQ(h.worker->report().rate, (core::Rational{24, 1}));
  h.barrier();
  h.poster->run_all();
  ASSERT_FALSE(h.ui->projections.empty());
  EXPECT_FALSE(h.ui->projections.front().dirty);
  EXPECT_TRUE(h.render_log->ticks.empty());  // nothing is rendered until asked
}

TEST(WorkerLoop, ABurstOfFrameRequestsRendersTheNewestThenSettles) {
  Running h;
  {
    ProjectMaintenanceLease lease = h.park();
    for (int t = 1; t <= 10; ++t) h.send(PreviewCommand{cmd::RenderFrame{t}});
    ASSERT_TRUE(lease.release.send(false));
  }
  ASSERT_TRUE(wait_for([&] { return h.ticks().size() >= 2; }));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(h.ticks(), (std::vector<std::int64_t>{10, 10}));
  std::lock_guard lock(h.render_log->mutex);
  EXPECT_EQ(h.render_log->fast, (std::vector<bool>{true, false}));  // catch-up first, settled 250 ms later
}

TEST(WorkerLoop, PlaybackStepsPrefetchTheNextFrame) {
  Running h;
  // Each request is sent alone: a prefetch happens only when nothing else waits.
  h.send(PreviewCommand{cmd::RenderFrame{4}});
  ASSERT_TRUE(wait_for([&] { return h.ticks().size() == 2; }));
  h.send(PreviewCommand{cmd::RenderFrame{5}});
  ASSERT_TRUE(wait_for([&] { return h.ticks().size() == 4; }));
  EXPECT_EQ(h.ticks(), (std::vector<std::int64_t>{4, 8, 5, 6}));  // each step renders one ahead
  h.send(PreviewCommand{cmd::RenderFrame{6}});
  ASSERT_TRUE(wait_for([&] {
    h.poster->run_all();
    return h.ui->frames.size() == 3;
  }));
  ASSERT_TRUE(wait_for([&] { return h.ticks().size() == 5; }));
  EXPECT_EQ(h.ticks().back(), 7);  // 6 was a cache hit; 7 is prefetched
  h.send(PreviewCommand{cmd::RenderFrame{16}});  // a step of 9: no prefetch
  ASSERT_TRUE(wait_for([&] { return h.ticks().size() == 6; }));
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(h.ticks().back(), 16);
  EXPECT_EQ(h.ticks().size(), 6u);
}

// The preview follows every command whose outcome changed the project, whatever the command,
// and only those.
TEST(WorkerLoop, ReRendersAfterEveryChangeAndOnlyThen) {
  Running h;
  const MediaId media = h.import("a.mp4", 300);
  h.send(PreviewCommand{cmd::DropLibraryMedia{id_text(media.value), "", 0, 0, false}});
  const models::Project p = h.barrier();
  const models::Track& main = p.timeline.tracks.begin()->second;
  ASSERT_FALSE(main.clips.empty());
  const std::string clip = id_text(main.clips.begin()->first.value);
  const std::string track = id_text(main.id.value);
  ASSERT_TRUE(wait_for([&] { return h.frames() > 0; }));
  std::this_thread::sleep_for(30ms);
  const auto file = h.dir / "b.mp4";
  test_support::write_file(file, "m");
  h.probe->files[std::filesystem::canonical(file).string()] = engine::MediaProbeInfo{640, 360, {30, 1}, 30, true, false};

  struct Row {
    const char* name;
    PreviewCommand command;
    bool renders;
  };
  std::vector<Row> rows;
  rows.push_back({"SetClipLut", PreviewCommand{cmd::SetClipLut{clip, "/luts/x.cube", 1.0f}}, true});
  rows.push_back({"SetClipAnimation", PreviewCommand{cmd::SetClipAnimation{clip, "in", "fade_in"}}, true});
  rows.push_back({"AddTrack by drop", PreviewCommand{cmd::DropGenerated{models::Generator(models::Generator::SolidColor{}), "", 0, 5, 0, std::nullopt, {}}}, true});
  rows.push_back({"DropImportFiles", PreviewCommand{cmd::DropImportFiles{{file}, cmd::DropTarget{0, 100}}}, true});
  rows.push_back({"MoveTrack", PreviewCommand{cmd::MoveTrack{track, 0}}, true});
  rows.push_back({"ToggleLinkage", PreviewCommand{cmd::ToggleLinkage{false}}, false});
  rows.push_back({"CopyClips", PreviewCommand{cmd::CopyClips{{clip}}}, false});
  rows.push_back({"refused edit", PreviewCommand{cmd::SetClipLut{"987654", "/x.cube", 1.0f}}, false});
  rows.push_back({"LookOverride", PreviewCommand{cmd::LookOverride{clip, "warm", 0, 0.5f, {}}}, true});
  // A refused commit still ends the drag's look: the preview drops it.
  rows.push_back({"refused SetClipAdjust", PreviewCommand{cmd::SetClipAdjust{"not an id", {}}}, true});
  rows.push_back({"Undo", PreviewCommand{cmd::Undo{}}, true});
  for (Row& row : rows) {
    const std::size_t before = h.frames();
    h.send(std::move(row.command));
    h.barrier();
    if (row.renders) {
      EXPECT_TRUE(wait_for([&] { return h.frames() == before + 1; })) << row.name;
    } else {
      std::this_thread::sleep_for(40ms);
      EXPECT_EQ(h.frames(), before) << row.name;
    }
  }
  // Removing a track changes the picture too.
  const models::Project now = h.barrier();
  for (const auto& [id, t] : now.timeline.tracks) {
    if (t.main) continue;
    const std::size_t before = h.frames();
    h.send(PreviewCommand{cmd::RemoveTrack{id_text(id.value)}});
    h.barrier();
    EXPECT_TRUE(wait_for([&] { return h.frames() == before + 1; })) << "RemoveTrack";
    break;
  }
}

TEST(WorkerLoop, PanelSizeRendersOnlyWhenItChanges) {
  Running h;
  h.send(PreviewCommand{cmd::SetViewportSize{1280, 720}});
  h.send(PreviewCommand{cmd::SetViewportSize{1280, 720}});
  h.barrier();
  EXPECT_EQ(h.ticks().size(), 1u);
}

TEST(WorkerLoop, GestureSpritesAndOverridesWithoutFrames) {
  Running h;
  const MediaId media = h.import("a.mp4", 300);
  h.send(PreviewCommand{cmd::DropLibraryMedia{id_text(media.value), "", 0, 0, false}});
  const models::Project p = h.barrier();
  const std::string clip = id_text(p.timeline.clip_index.begin()->first.value);
  ASSERT_TRUE(wait_for([&] { return !h.ticks().empty(); }));
  std::this_thread::sleep_for(30ms);
  const std::size_t settled = h.ticks().size();
  h.send(PreviewCommand{cmd::BeginTransformGesture{clip, 3}});
  h.send(PreviewCommand{cmd::TransformOverride{clip, 3, models::TransformValues{0.1f, 0, 0.5f, 0.5f, 1, 0, 1}}});
  h.barrier();
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(h.ticks().size(), settled);  // the UI moves the sprite itself
  h.send(PreviewCommand{cmd::EndTransformGesture{}});
  h.barrier();
  h.poster->run_all();
  EXPECT_EQ(h.ui->gestures.size(), 1u);
  EXPECT_EQ(h.ui->sprite_clears, 1);
  h.send(PreviewCommand{cmd::EndTransformGesture{}});  // sprite mode is off: nothing posted
  h.barrier();
  h.poster->run_all();
  EXPECT_EQ(h.ui->sprite_clears, 1);
}

TEST(WorkerLoop, AutosaveWaitsForQuiet) {
  Running h;
  core::CancelToken never;
  ASSERT_TRUE(preview_request_save_project(h.tx(), h.dir / "p.velmora", never).has_value());
  const std::size_t saves = h.drafts->saves();
  for (int i = 0; i < 3; ++i) {
    h.send(PreviewCommand{cmd::AddMarker{"m", "red", i}});
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(h.drafts->saves(), saves);  // still inside the 300 ms after the last edit
  ASSERT_TRUE(wait_for([&] { return h.drafts->saves() == saves + 1; }));
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(h.drafts->saves(), saves + 1);  // once
  auto saved = models::project_load_from_file(h.dir / "p.velmora");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved.value().timeline.markers.size(), 3u);
}

// Closing right after an edit, before the autosave fires, still writes the edit.
TEST(WorkerLoop, ClosingSavesAPendingAutosave) {
  Running h;
  core::CancelToken never;
  ASSERT_TRUE(preview_request_save_project(h.tx(), h.dir / "p.velmora", never).has_value());
  h.send(PreviewCommand{cmd::AddMarker{"last words", "red", 7}});
  auto closing = h.worker->close();
  ASSERT_TRUE(closing.has_value());
  ASSERT_TRUE(closing->has_value()) << closing->error();
  auto saved = models::project_load_from_file(h.dir / "p.velmora");
  ASSERT_TRUE(saved.has_value());
  ASSERT_EQ(saved.value().timeline.markers.size(), 1u);
  EXPECT_EQ(saved.value().timeline.markers[0].name, "last words");
  EXPECT_FALSE(h.worker->close().has_value());  // closed once
}

TEST(WorkerLoop, ClosingWithNothingToSaveSavesNothing) {
  Running h;
  h.send(PreviewCommand{cmd::AddMarker{"unbound", "red", 7}});  // no path bound
  EXPECT_FALSE(h.worker->close().has_value());
}

TEST(WorkerLoop, MaintenanceLease) {
  Running h;
  const MediaId media = h.import("a.mp4", 300);
  {
    ProjectMaintenanceLease lease = h.park();
    EXPECT_EQ(lease.project.media.size(), 1u);
    ASSERT_TRUE(lease.release.send(true));
  }
  h.barrier();
  EXPECT_EQ(h.render_log->forgotten, (std::vector<MediaId>{media}));
  {
    ProjectMaintenanceLease dropped = h.park();  // released by dropping: no maintenance
  }
  h.barrier();
  EXPECT_EQ(h.render_log->forgotten.size(), 1u);
  // The refreshed media show in a new frame, which the cache holds until it is cleared.
  core::CancelToken never;
  ASSERT_TRUE(wait_for([&] { return preview_request_frame_cache_stats(h.tx(), never).value().entries == 1; }));
  EXPECT_EQ(preview_request_frame_cache_clear(h.tx(), never).value().entries, 1u);
  EXPECT_EQ(preview_request_frame_cache_stats(h.tx(), never).value(), (FrameCacheCounts{0, 0}));
}

}  // namespace
}  // namespace velmora::worker::testing
