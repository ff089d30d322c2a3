// Engine construction, counters, live state, export and the dispatch's refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "arms.hpp"
#include "fixture.hpp"

namespace velmora::engine::testing {
namespace {

namespace fs = std::filesystem;

fs::path temp_dir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("velmora_engine_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(Engine, NewUntitledStartsCleanWithALimitOfAtLeastOne) {
  Harness h;
  Engine e = h.make(0);
  EXPECT_EQ(e.history().limit(), 1u);
  EXPECT_EQ(e.requested_history_limit(), 0u);
  EXPECT_EQ(e.project().name, "untitled");
  EXPECT_EQ(e.project().timeline.frame_rate, (Rational{24, 1}));
  EXPECT_TRUE(e.project().timeline.tracks.empty());
  EXPECT_EQ(e.revision(), 0u);
  EXPECT_FALSE(e.bound_path().has_value());
}

TEST(Engine, ConstructionFailsWhenTheRendererCannotBeMade) {
  EngineServices services;
  services.make_renderer = []() -> core::Result<std::unique_ptr<Renderer>, RenderError> {
    return core::err(RenderError{"no vulkan device"});
  };
  auto e = engine_new_untitled(100, services);
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().kind(), EngineErrorKind::Render);
  EXPECT_EQ(e.error().display(), "no vulkan device");
}

TEST(Engine, SavingMarksTheRevisionSavedWithoutRaisingIt) {
  Harness h;
  Engine e = h.make();
  const fs::path dir = temp_dir("save");
  e.apply(Action::RenameProject{"cut"}).value();
  EXPECT_EQ(e.revision(), 1u);
  EXPECT_TRUE(e.is_dirty());
  ASSERT_EQ(e.apply(Action::SaveProject{dir / "a.velmora"}).value().kind, EngineEventKind::Saved);
  EXPECT_EQ(e.revision(), 1u);
  EXPECT_EQ(e.saved_revision(), 1u);
  EXPECT_EQ(e.bound_path(), dir / "a.velmora");

  // A save that cannot be written keeps the bound path.
  auto failed = e.apply(Action::SaveProject{dir / "missing" / "b.velmora"});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().kind(), EngineErrorKind::Io);
  EXPECT_EQ(e.bound_path(), dir / "a.velmora");
  fs::remove_all(dir);
}

TEST(Engine, ExportRunsOnTheMediaFilesAndAlwaysReturnsToProxies) {
  Harness h;
  Engine e = h.make();
  h.exporter->result = std::uint64_t{48};
  auto ok = e.apply(Action::Export{"/tmp/out.mp4"});
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok.value().debug(), "Exported(48)");
  EXPECT_EQ(h.exporter->proxy_calls_at_export, 1u);  // proxies were switched off first

  h.exporter->result = core::err(RenderError{"encoder refused"});
  auto failed = e.apply(Action::Export{"/tmp/out.mp4"});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().kind(), EngineErrorKind::Render);
  EXPECT_EQ(h.renderer_log->use_proxies, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(e.revision(), 0u);
  EXPECT_EQ(e.history().undo_len(), 0u);
}

TEST(Engine, ProjectRulesRaiseTheRevisionOnlyWhenTheyChange) {
  Harness h;
  Engine e = h.make();
  e.set_project_rules("");
  EXPECT_EQ(e.revision(), 0u);
  e.set_project_rules("keep it short");
  EXPECT_EQ(e.revision(), 1u);
  EXPECT_EQ(e.project().metadata.agent_rules, "keep it short");
  EXPECT_EQ(e.history().undo_len(), 0u);
}

TEST(Engine, ReplacingTheProjectClearsHistoryOverridesAndMakesItClean) {
  Harness h;
  Engine e = h.make();
  e.apply(Action::RenameProject{"a"}).value();
  e.undo();
  e.apply(Action::RenameProject{"b"}).value();
  e.begin_history_group();
  e.transform_override().clip = 7;
  e.set_look_override(LookOverride{ClipId{7}, FilterChoice{"warm", 0.5f}, {}});
  e.set_preview_override(GeneratorOverride{ClipId{7}, models::Generator::SolidColor{}});
  const int clears = h.renderer_log->clears;

  e.replace_project(project_new("other", 25, 1));
  EXPECT_EQ(e.history().undo_len(), 0u);
  EXPECT_EQ(e.history().redo_len(), 0u);
  EXPECT_FALSE(e.history().group_open());
  EXPECT_FALSE(e.is_dirty());
  EXPECT_EQ(e.transform_override().clip, 0u);
  EXPECT_FALSE(e.look_override().has_value());
  EXPECT_FALSE(e.generator_override().has_value());
  EXPECT_EQ(h.renderer_log->clears, clears + 1);
}

TEST(Engine, ResetUntitledInstallsOneMainVideoTrack) {
  Harness h;
  Engine e = h.make();
  e.reset_untitled();
  ASSERT_EQ(e.project().timeline.order.size(), 1u);
  const auto& track = e.project().timeline.tracks.begin()->second;
  EXPECT_EQ(track.name, "Main");
  EXPECT_EQ(track.kind, models::TrackKind::Video);
  EXPECT_TRUE(track.main);
  EXPECT_FALSE(e.is_dirty());
}

TEST(Engine, RenderingPassesTheLiveOverrides) {
  Harness h;
  Engine e = h.make();
  e.transform_override().clip = 9;
  auto image = e.render_frame(RationalTime{0, {24, 1}}, 64, 36);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image.value().width, 64u);
  EXPECT_EQ(h.renderer_log->last_override_clip, 9u);
  EXPECT_EQ(e.measure_generator(models::Generator::SolidColor{}, 0), (CanvasSize{1920, 1080}));
  e.bind_media_proxy(MediaId{3}, "/p/3.mp4");
  e.forget_media(MediaId{3});
  EXPECT_EQ(h.renderer_log->proxies.size(), 1u);
  EXPECT_EQ(h.renderer_log->forgotten, (std::vector<MediaId>{MediaId{3}}));
}

TEST(Engine, SinkRenderingForwardsTheOptionAndTheOverrides) {
  Harness h;
  Engine e = h.make();
  e.transform_override().clip = 4;
  core::RgbaFrameSink sink;
  ASSERT_TRUE(e.render_into(RationalTime{0, {24, 1}}, true, sink).has_value());
  EXPECT_EQ(sink.bytes.size(), 16u);
  ASSERT_TRUE(e.render_scaled_into(RationalTime{0, {24, 1}}, 8, 6, false, sink).has_value());
  EXPECT_EQ(sink.bytes.size(), 8u * 6u * 4u);
  EXPECT_EQ(h.renderer_log->sink_fast_frames, (std::vector<bool>{true, false}));
  EXPECT_EQ(h.renderer_log->last_scaled_size, (std::pair<std::uint32_t, std::uint32_t>{8, 6}));
  EXPECT_EQ(h.renderer_log->last_override_clip, 4u);

  // A renderer without sink drawing refuses; the failure arrives as the engine's render error.
  auto layers = e.render_gesture_layers(RationalTime{0, {24, 1}}, ClipId{1}, 64, 36);
  ASSERT_FALSE(layers.has_value());
  EXPECT_EQ(layers.error(), EngineError(RenderError{"this renderer cannot draw into a frame sink"}));
}

TEST(Dispatch, RefusalsLeaveProjectHistoryAndRevisionAlone) {
  Harness h;
  Engine e = h.make();
  const std::string before = bytes(e.project());
  struct Case {
    Action action;
    EngineErrorKind kind;
    std::string text;
  };
  std::vector<Case> cases;
  cases.push_back({Action::DetectBeats{ClipId{1}}, EngineErrorKind::Unsupported,
                   "unsupported on this build: beat detection must run as an async decode/analysis background job "
                   "outside pure dispatch, then apply its result in a follow-up edit"});
  cases.push_back({Action::DuckUnderVoice{{ClipId{1}}, {ClipId{2}}, {}}, EngineErrorKind::Unsupported,
                   "unsupported on this build: audio ducking needs the decoder's audio reader (deferred on "
                   "mobile-support)"});
  cases.push_back({Action::LinkClips{{}}, EngineErrorKind::Model,
                   "invalid time range (negative or zero duration where positive required)"});
  cases.push_back({Action::UnlinkClips{{}}, EngineErrorKind::Model,
                   "invalid time range (negative or zero duration where positive required)"});
  cases.push_back({Action::RemoveMarker{models::MarkerId{424242}}, EngineErrorKind::Model,
                   "unknown marker: MarkerId#424242"});
  cases.push_back({Action::SetClipSpeed{ClipId{424242}, 2, 1, false}, EngineErrorKind::Model,
                   "unknown clip: ClipId#424242"});
  for (auto& c : cases) {
    auto r = e.apply(std::move(c.action));
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error().kind(), c.kind);
    EXPECT_EQ(r.error().display(), c.text);
  }
  EXPECT_EQ(bytes(e.project()), before);
  EXPECT_EQ(e.revision(), 0u);
  EXPECT_EQ(e.history().undo_len(), 0u);
}

TEST(Dispatch, ExportSentToTheDispatchIsRefused) {
  models::Project p = project_new("d", 30, 1);
  std::optional<fs::path> bound;
  History history(10);
  EditContext ctx{p, bound, history};
  FakeProbe probe;
  auto r = engine_dispatch(Action::Export{"/tmp/x.mp4"}, ctx, probe);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "export: export is handled by Engine::apply, not dispatch");
}

TEST(Events, DebugFormsNameTheVariantAndItsPayload) {
  EXPECT_EQ(EngineEvent::edited(EditChange::created(ClipId{7})).debug(), "Edited(Created(ClipId#7))");
  EXPECT_EQ(EngineEvent::edited(EditChange::updated_canvas()).debug(), "Edited(UpdatedCanvas)");
  EXPECT_EQ(EngineEvent::edited(EditChange::removed_marker(models::MarkerId{2})).debug(),
            "Edited(RemovedMarker(MarkerId#2))");
  EXPECT_EQ(EngineEvent::imported(MediaId{4}).debug(), "Imported(MediaId#4)");
  EXPECT_EQ(EngineEvent::of(EngineEventKind::SavedTemplate).debug(), "SavedTemplate");
}

TEST(EngineErrorText, EnginesOwnTextsCarryTheirPrefixes) {
  EXPECT_EQ(EngineError(EngineError::Import{"x"}).display(), "import failed: x");
  EXPECT_EQ(EngineError(EngineError::MediaNotFound{"/a.mp4"}).display(), "media file not found: /a.mp4");
  EXPECT_EQ(EngineError(core::DecodeError::open("/a.mp4")).display(), "failed to open source: /a.mp4");
  EXPECT_EQ(EngineError(core::TimeError::overflow()).display(), "time arithmetic overflow");
}

}  // namespace
}  // namespace velmora::engine::testing
