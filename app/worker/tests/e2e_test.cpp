// The whole worker through its command channel, on the real renderer (lavapipe in CI), with media
// made by the ffmpeg command line and the project autosaved through the atomic save. After every
// step the published projection is the engine's project and the preview frame is the renderer's
// own frame of that project at the tick.

#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/render/renderer.hpp"
#include "velmora/worker/request.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::worker::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kTick = 12;  // where every step's frame is compared

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

class WorkerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=30:duration=2 -f lavfi -i "
                    "sine=frequency=440:duration=2 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
                    (dir / "a.mp4").string() + "'"));
    ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i testsrc2=size=320x240:rate=30:duration=2 -c:v libx264 -pix_fmt "
                    "yuv420p '" + (dir / "b.mp4").string() + "'"));
    auto reference = render::renderer_new();
    ASSERT_TRUE(reference.has_value()) << "the renderer needs a Vulkan device (lavapipe): "
                                       << reference.error().display();
    ref.emplace(std::move(reference).value());
    PreviewWorkerConfig config;
    config.services = render::engine_services();
    config.context = h.context();
    auto started = start_preview_worker(std::move(config));
    ASSERT_TRUE(started.has_value());
    worker.emplace(std::move(started).value());
  }

  const CommandSender& tx() { return worker->sender(); }
  void send(PreviewCommand c) { ASSERT_TRUE(tx().send(std::move(c))); }
  models::Project snapshot() { return preview_request_project_snapshot(tx()).value(); }

  // The renderer's own frame of `project` at the tick, at the preview's default bound.
  std::vector<std::uint8_t> reference_frame(const models::Project& project, std::uint32_t& w, std::uint32_t& hgt) {
    core::RgbaFrameSink sink;
    auto done = render::render_fitted_frame_to_sink(*ref, project, core::RationalTime{kTick, project.timeline.frame_rate},
                                                    render::LiveOverrides{}, 1280, 720, false, sink);
    EXPECT_TRUE(done.has_value()) << (done ? "" : done.error().display());
    w = sink.width;
    hgt = sink.height;
    return sink.bytes;
  }

  // After a step: the projection equals the engine's project, and the preview at the tick
  // becomes the renderer's own frame of it.
  std::vector<std::uint8_t> check(const char* step) {
    SCOPED_TRACE(step);
    const models::Project project = snapshot();
    send(PreviewCommand{cmd::RenderFrame{kTick}});
    std::uint32_t w = 0;
    std::uint32_t hgt = 0;
    const auto expected = reference_frame(project, w, hgt);
    const bool shown = wait_for([&] {
      h.poster->run_all();
      if (h.ui->frames.empty()) return false;
      const PreviewFrame& f = h.ui->frames.back();
      return f.width == w && f.height == hgt && *f.pixels == expected;
    });
    EXPECT_TRUE(shown) << "the preview never showed the project's frame at tick " << kTick;
    (void)snapshot();
    h.poster->run_all();
    EXPECT_FALSE(h.ui->projections.empty());
    if (!h.ui->projections.empty()) {
      EXPECT_EQ(*h.ui->projections.back().project, project);
    }
    return expected;
  }

  std::vector<const models::Clip*> main_clips(const models::Project& p) {
    for (const auto& [id, t] : p.timeline.tracks) {
      if (t.main) return models::track_clips_sorted(t);
    }
    return {};
  }

  Harness h;
  test_support::TempDir dir{"worker-e2e"};
  std::optional<render::Renderer> ref;
  std::optional<PreviewWorker> worker;
  core::CancelToken never;
};

TEST_F(WorkerEndToEnd, EditsPreviewAutosaveAndExport) {
  // A bound project, so every change is autosaved through the atomic save.
  send(PreviewCommand{cmd::NewSession{}});
  const auto file = dir / "film.velmora";
  ASSERT_TRUE(preview_request_save_project(tx(), file, never).has_value());

  // Import two generated files and place them by drops.
  const auto a = preview_request_import_media(tx(), dir / "a.mp4", never);
  const auto b = preview_request_import_media(tx(), dir / "b.mp4", never);
  ASSERT_TRUE(a.has_value()) << a.error();
  ASSERT_TRUE(b.has_value()) << b.error();
  send(PreviewCommand{cmd::DropLibraryMedia{id_text(a->media.value), "", 0, 0, false}});
  models::Project p = snapshot();
  const TrackId main = *models::timeline_track_id_of_clip(p.timeline, main_clips(p).at(0)->id);
  send(PreviewCommand{cmd::DropLibraryMedia{id_text(b->media.value), id_text(main.value), 0, 0, false}});
  check("drops");
  p = snapshot();
  ASSERT_EQ(main_clips(p).size(), 2u);
  const ClipId first = main_clips(p)[0]->id;
  const ClipId second = main_clips(p)[1]->id;
  EXPECT_EQ(main_clips(p)[1]->timeline.start.value, 48);  // 2 s at 24/1, after the first

  // The listed id texts are refused without any change; "+<id>" is accepted.
  for (const char* bad : {"-42", "+", "", "18446744073709551616"}) send(PreviewCommand{cmd::SplitClip{bad, 20}});
  EXPECT_EQ(snapshot(), p);
  send(PreviewCommand{cmd::SplitClip{"+" + id_text(first.value), 20}});
  check("split");
  p = snapshot();
  ASSERT_EQ(main_clips(p).size(), 3u);
  const ClipId tail = main_clips(p)[1]->id;

  send(PreviewCommand{cmd::MoveClip{id_text(tail.value), id_text(main.value), 200, 0, false}});
  check("move");
  send(PreviewCommand{cmd::TrimClip{id_text(second.value), 48, 30}});
  check("trim");
  send(PreviewCommand{cmd::CopyClips{{id_text(first.value), id_text(second.value)}}});
  send(PreviewCommand{cmd::PasteClips{300}});
  const auto before_plan = check("paste");

  // A three-step plan: a sticker track, a solid on it, then its transform.
  AgentPlan plan;
  ai::WireGenerator solid;
  solid.value = ai::WireGenerator::Solid{ai::WireRgba{{255, 0, 0, 255}}};
  plan.phases.push_back({PlanStep{ai::AddTrack{ai::WireTrackKind::Sticker, "Overlay", std::nullopt},
                                  CreatedEntity{CreatedKind::Track, 9001}},
                         PlanStep{ai::AddGenerated{9001, solid, 0.0, 1.0}, CreatedEntity{CreatedKind::Clip, 9002}},
                         PlanStep{ai::SetClipTransform{9002, 0.25, 0.25, std::nullopt, std::nullopt, 0.5, std::nullopt,
                                                       std::nullopt},
                                  std::nullopt}});
  const auto applied = preview_request_apply_agent_plan(tx(), std::move(plan));
  ASSERT_TRUE(applied.has_value());
  ASSERT_TRUE(applied->has_value()) << applied->error();
  EXPECT_NE(check("plan"), before_plan);  // the red overlay shows at the tick
  EXPECT_EQ(snapshot().timeline.tracks.size(), 2u);

  send(PreviewCommand{cmd::Undo{}});  // the plan, as one step
  EXPECT_EQ(check("undo plan"), before_plan);
  EXPECT_EQ(snapshot().timeline.tracks.size(), 1u);
  send(PreviewCommand{cmd::Undo{}});  // the paste
  check("undo paste");
  EXPECT_EQ(main_clips(snapshot()).size(), 3u);

  // The autosave wrote the engine's project.
  const std::size_t saves = h.drafts->saves();
  ASSERT_TRUE(wait_for([&] { return h.drafts->saves() > saves; }));
  auto saved = models::project_load_from_file(file);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(models::project_document_text(saved.value()).value(), models::project_document_text(snapshot()).value());

  // Export through the real export driver on its own thread.
  send(PreviewCommand{cmd::StartExport{ExportRequest{dir / "film.mp4", std::nullopt, std::nullopt}}});
  ASSERT_TRUE(wait_for(
      [&] {
        h.poster->run_all();
        return !h.ui->export_states.empty() && !h.ui->export_states.back().running;
      },
      120s));
  const ExportState& done = h.ui->export_states.back();
  EXPECT_TRUE(done.succeeded) << done.message;
  EXPECT_EQ(done.message.rfind("Saved 320×240, ", 0), 0u) << done.message;
  EXPECT_TRUE(std::filesystem::exists(dir / "film.mp4"));

  // A save that cannot be written keeps the open project; closing right after an edit saves it.
  std::filesystem::rename(dir.path(), dir.path().string() + "-away");
  h.ui->session_errors.clear();
  send(PreviewCommand{cmd::AddMarker{"cut here", "red", 5}});
  send(PreviewCommand{cmd::NewSession{}});
  EXPECT_EQ(snapshot().timeline.markers.size(), 1u);
  h.poster->run_all();
  ASSERT_FALSE(h.ui->session_errors.empty());
  std::filesystem::rename(dir.path().string() + "-away", dir.path());
  send(PreviewCommand{cmd::AddMarker{"last", "blue", 9}});
  auto closing = worker->close();
  ASSERT_TRUE(closing.has_value());
  ASSERT_TRUE(closing->has_value()) << closing->error();
  saved = models::project_load_from_file(file);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved.value().timeline.markers.size(), 2u);
}

}  // namespace
}  // namespace velmora::worker::testing
