// Export start and cancel: the size rule, one job at a time, and the states the dialog sees.

#include <gtest/gtest.h>

#include <condition_variable>

#include "export_job.hpp"
#include "fixture.hpp"

namespace velmora::worker::testing {
namespace {

TEST(ExportSettings, SizeAndRate) {
  struct Row {
    models::CanvasAspect aspect;
    std::optional<std::uint32_t> height;
    std::optional<std::int32_t> rate;
    std::uint32_t w, h;
    core::Rational expected_rate;
  };
  const Row rows[] = {
      {models::CanvasAspect::R16x9, std::nullopt, std::nullopt, 1920, 1080, {30, 1}},
      {models::CanvasAspect::R16x9, 720, 0, 1280, 720, {30, 1}},       // rate 0: the timeline's
      {models::CanvasAspect::R16x9, 721, -5, 1282, 720, {30, 1}},      // (540 + 721 × 1920) / 1080, then even
      {models::CanvasAspect::R9x16, 1, 25, 2, 2, {25, 1}},             // raised to the minimum
  };
  for (const Row& r : rows) {
    models::Project p = engine::project_new("e", 30, 1);
    p.timeline.canvas.aspect = r.aspect;
    const auto s = export_settings_for(p, ExportRequest{"/out.mp4", r.height, r.rate});
    EXPECT_EQ(s.width, r.w);
    EXPECT_EQ(s.height, r.h);
    EXPECT_EQ(s.frame_rate, r.expected_rate);
  }
}

// A runner the test steps through: it reports progress until told to finish or is cancelled.
struct ScriptedRunner {
  std::mutex mutex;
  std::condition_variable changed;
  bool finish = false;
  std::optional<render::RenderError> failure;
  int calls = 0;

  ExportRunner runner() {
    return [this](const models::Project&, const std::filesystem::path&, const render::ExportSettings&,
                  const render::ExportProgress& progress,
                  const core::CancelToken& cancel) -> core::Result<std::uint64_t, render::RenderError> {
      std::unique_lock lock(mutex);
      ++calls;
      progress(0, 3);
      changed.wait(lock, [&] { return finish || cancel.is_cancelled(); });
      if (cancel.is_cancelled()) return core::err(render::RenderError::cancelled());
      if (failure) return core::err(*failure);
      progress(3, 3);
      return std::uint64_t{3};
    };
  }
  void release() {
    std::lock_guard lock(mutex);
    finish = true;
    changed.notify_all();
  }
};

std::vector<ExportState> states_when_idle(Harness& h, WorkerState& s) {
  EXPECT_TRUE(wait_for([&] { return !s.export_flags.busy->load(); }));
  stop_export(s.export_flags, s.export_thread);
  h.poster->run_all();
  return h.ui->export_states;
}

TEST(ExportJob, OneAtATimeAndItsStates) {
  Harness h;
  Scene scene(h);
  ScriptedRunner script;
  scene.s.export_runner = script.runner();
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::StartExport{ExportRequest{"/out/a.mp4", std::nullopt, std::nullopt}}});
  ASSERT_TRUE(wait_for([&] { return script.calls == 1; }));
  scene.send(PreviewCommand{cmd::StartExport{ExportRequest{"/out/b.mp4", std::nullopt, std::nullopt}}});
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "export refused: a job is already running"));
  script.release();
  const auto states = states_when_idle(h, scene.s);
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0], (ExportState{"", 0, 0, true, false, false}));  // start accepted
  EXPECT_EQ(states[1], (ExportState{"", 0, 3, true, false, false}));  // the first report
  EXPECT_EQ(states[2], (ExportState{"", 3, 3, true, false, false}));  // the last report, never skipped
  EXPECT_EQ(states[3], (ExportState{"Saved 1920×1080, 3 frames to /out/a.mp4", 3, 3, false, true, false}));
  EXPECT_EQ(script.calls, 1);
}

TEST(ExportJob, CancelAndFailure) {
  Harness h;
  Scene scene(h);
  ScriptedRunner script;
  scene.s.export_runner = script.runner();
  scene.send(PreviewCommand{cmd::CancelExport{}});  // nothing running: the next start clears it
  scene.send(PreviewCommand{cmd::StartExport{ExportRequest{"/out/a.mp4", std::nullopt, std::nullopt}}});
  ASSERT_TRUE(wait_for([&] { return script.calls == 1; }));
  scene.send(PreviewCommand{cmd::CancelExport{}});
  {
    std::lock_guard lock(script.mutex);
    script.changed.notify_all();
  }
  auto states = states_when_idle(h, scene.s);
  EXPECT_EQ(states.back(), (ExportState{"Export cancelled", 0, 0, false, false, true}));

  h.ui->export_states.clear();
  ScriptedRunner failing;
  failing.failure = render::RenderError::unsupported("no encoder");
  failing.finish = true;
  scene.s.export_runner = failing.runner();
  scene.send(PreviewCommand{cmd::StartExport{ExportRequest{"/out/a.mp4", std::nullopt, std::nullopt}}});
  states = states_when_idle(h, scene.s);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().message.rfind("Export failed: ", 0), 0u);
  EXPECT_TRUE(states.back().failed);
}

TEST(ExportJob, ARunnerThatThrowsEndsAsAFailureAndFreesTheNextExport) {
  Harness h;
  Scene scene(h);
  scene.s.export_runner = [](const models::Project&, const std::filesystem::path&, const render::ExportSettings&,
                             const render::ExportProgress&,
                             const core::CancelToken&) -> core::Result<std::uint64_t, render::RenderError> {
    throw std::runtime_error("frame buffer allocation failed");
  };
  scene.send(PreviewCommand{cmd::StartExport{ExportRequest{"/out/a.mp4", std::nullopt, std::nullopt}}});
  const auto states = states_when_idle(h, scene.s);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().message, "Export failed: unsupported: frame buffer allocation failed");
  EXPECT_FALSE(scene.s.export_flags.busy->load());
}

// Exporting over a file the project reads would replace that media with the export: refused
// before any job starts, whether the destination names the file directly or through a link.
TEST(ExportJob, TheDestinationMustNotBeOneOfTheProjectsMediaFiles) {
  Harness h;
  Scene scene(h);
  ScriptedRunner script;
  script.finish = true;
  scene.s.export_runner = script.runner();
  test_support::TempDir dir("export-media");
  const std::filesystem::path real = dir / "clip.mp4";
  test_support::write_file(real, "media bytes");
  std::filesystem::create_symlink(real, dir / "link.mp4");
  models::Project copy = scene.project();
  copy.media.at(scene.media).path = real;
  scene.engine().replace_project(std::move(copy));

  struct Row {
    std::filesystem::path destination;
    bool refused;
  };
  const Row rows[] = {
      {real, true},
      {dir / "link.mp4", true},                    // the same file through a link
      {dir / "sub" / ".." / "clip.mp4", true},     // the same name spelled another way
      {dir / "other.mp4", false},
  };
  for (const Row& r : rows) {
    h.ui->export_states.clear();
    core::LogCapture log;
    scene.send(PreviewCommand{cmd::StartExport{ExportRequest{r.destination, std::nullopt, std::nullopt}}});
    const auto states = states_when_idle(h, scene.s);
    ASSERT_FALSE(states.empty()) << r.destination;
    if (r.refused) {
      ASSERT_EQ(states.size(), 1u) << r.destination;  // no start state: nothing ran
      EXPECT_EQ(states[0].message, "Export refused: " + r.destination.string() +
                                       " is one of this project's media files. Choose another file to export to.");
      EXPECT_TRUE(states[0].failed);
      EXPECT_TRUE(log.contains(core::LogLevel::Warn, "export refused: the destination is a media file of the project"));
    } else {
      EXPECT_TRUE(states.back().succeeded) << states.back().message;
    }
  }
  EXPECT_EQ(script.calls, 1);
  EXPECT_EQ(test_support::read_all(real), "media bytes");
}

}  // namespace
}  // namespace velmora::worker::testing
