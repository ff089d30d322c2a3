// Import, save, open and load, relink, templates and the output size helpers, on real files in a
// private temporary folder with a probe double.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixture.hpp"
#include "velmora/engine/project_format.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::engine::testing {
namespace {

namespace fs = std::filesystem;

struct Files : ::testing::Test {
  fs::path dir;
  Harness harness;
  Engine engine = harness.make();

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("velmora_engine_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A file on disk that the probe describes.
  fs::path media_file(const std::string& name, MediaProbeInfo info) {
    const fs::path p = dir / name;
    std::ofstream(p) << "x";
    harness.probe->files[fs::canonical(p).string()] = info;
    return p;
  }
  static MediaProbeInfo video(std::int64_t frames = 300) { return MediaProbeInfo{1920, 1080, {30, 1}, frames, true, false}; }
};

TEST_F(Files, ImportingTheSameFileTwiceGivesOneEntryAndOneUndoStep) {
  const fs::path p = media_file("a.mp4", video());
  auto first = engine.apply(Action::ImportMedia{p});
  ASSERT_TRUE(first.has_value()) << first.error().display();
  auto second = engine.apply(Action::ImportMedia{dir / "." / "a.mp4"});
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(first.value().media, second.value().media);
  EXPECT_EQ(engine.project().media.size(), 1u);
  EXPECT_EQ(engine.history().undo_len(), 1u);
  EXPECT_EQ(harness.probe->calls, 1);
  const auto& entry = engine.project().media.at(first.value().media);
  EXPECT_EQ(entry.path, fs::canonical(p));
  EXPECT_EQ(entry.duration, (RationalTime{300, {30, 1}}));
  EXPECT_TRUE(entry.has_audio);

  ASSERT_TRUE(engine.undo());
  EXPECT_TRUE(engine.project().media.empty());
  ASSERT_TRUE(engine.redo());
  EXPECT_TRUE(engine.project().media.contains(first.value().media));
}

TEST_F(Files, StillsAndOddProbesAreNormalised) {
  const fs::path still = media_file("s.png", MediaProbeInfo{800, 600, {25, 1}, 1, true, true});
  const fs::path odd = media_file("o.mp4", video(-5));
  const auto s = engine.apply(Action::ImportMedia{still}).value().media;
  const auto o = engine.apply(Action::ImportMedia{odd}).value().media;
  const auto& se = engine.project().media.at(s);
  EXPECT_EQ(se.frame_rate, (Rational{1000, 1}));
  EXPECT_EQ(se.duration, (RationalTime{5000, {1000, 1}}));
  EXPECT_FALSE(se.has_audio);
  EXPECT_TRUE(se.is_image);
  EXPECT_EQ(engine.project().media.at(o).duration.value, 0);
}

TEST_F(Files, ImportFailuresChangeNothing) {
  auto gone = engine.apply(Action::ImportMedia{dir / "missing.mp4"});
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error().kind(), EngineErrorKind::Io);
  std::ofstream(dir / "junk.bin") << "?";
  auto junk = engine.apply(Action::ImportMedia{dir / "junk.bin"});
  ASSERT_FALSE(junk.has_value());
  EXPECT_EQ(junk.error().display(), "failed to open source: " + fs::canonical(dir / "junk.bin").string());
  EXPECT_TRUE(engine.project().media.empty());
  EXPECT_EQ(engine.revision(), 0u);
}

TEST_F(Files, OpenChecksMediaFilesWhileLoadDoesNot) {
  // A project without tracks whose pool names a file that is gone.
  models::Project p = project_new("saved", 30, 1);
  models::MediaSource m;
  m.id = models::id_allocate<MediaId>().value();
  m.path = dir / "gone.mp4";
  m.width = 640;
  m.height = 360;
  m.duration = t(100);
  models::project_insert_media(p, m);
  const fs::path file = dir / "p.velmora";
  ASSERT_TRUE(models::project_save_to_file(p, file).has_value());

  engine.apply(Action::RenameProject{"mine"}).value();
  auto opened = engine.apply(Action::OpenProject{file});
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error().display(), "media file not found: " + (dir / "gone.mp4").string());
  EXPECT_EQ(engine.project().name, "mine");
  EXPECT_EQ(engine.history().undo_len(), 1u);

  auto not_a_project = engine.apply(Action::LoadProject{dir / "nothing.velmora"});
  ASSERT_FALSE(not_a_project.has_value());
  EXPECT_EQ(not_a_project.error().kind(), EngineErrorKind::Model);
  EXPECT_EQ(engine.project().name, "mine");

  const int clears = harness.renderer_log->clears;
  auto loaded = engine.apply(Action::LoadProject{file});
  ASSERT_TRUE(loaded.has_value()) << loaded.error().display();
  EXPECT_EQ(loaded.value().kind, EngineEventKind::Loaded);
  EXPECT_EQ(engine.project().name, "saved");
  EXPECT_EQ(engine.bound_path(), file);
  EXPECT_FALSE(engine.is_dirty());
  EXPECT_FALSE(engine.undo());
  EXPECT_FALSE(engine.redo());
  EXPECT_EQ(harness.renderer_log->clears, clears + 1);
  // The main track was added and is not in the history.
  ASSERT_EQ(engine.project().timeline.order.size(), 1u);
  EXPECT_EQ(engine.project().timeline.tracks.begin()->second.name, "Main");

  // Opening a project that has a main track adds nothing.
  std::ofstream(dir / "gone.mp4") << "x";
  ASSERT_TRUE(engine.apply(Action::SaveProject{file}).has_value());
  ASSERT_TRUE(engine.apply(Action::OpenProject{file}).has_value());
  EXPECT_EQ(engine.project().timeline.order.size(), 1u);
}

TEST_F(Files, RelinkKeepsTheIdAndTakesTheNewFilesProperties) {
  const fs::path a = media_file("a.mp4", video(300));
  const fs::path b = media_file("b.mp4", MediaProbeInfo{1280, 720, {25, 1}, 50, false, false});
  const MediaId id = engine.apply(Action::ImportMedia{a}).value().media;
  auto unknown = engine.apply(Action::RelinkMedia{MediaId{999999}, b});
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().display(), "unknown media: MediaId#999999");
  std::ofstream(dir / "junk.bin") << "?";
  ASSERT_FALSE(engine.apply(Action::RelinkMedia{id, dir / "junk.bin"}).has_value());
  EXPECT_EQ(engine.project().media.at(id).path, fs::canonical(a));

  const auto revision = engine.revision();
  auto r = engine.apply(Action::RelinkMedia{id, b});
  ASSERT_TRUE(r.has_value());
  const auto& entry = engine.project().media.at(id);
  EXPECT_EQ(entry.id, id);
  EXPECT_EQ(entry.path, fs::canonical(b));
  EXPECT_EQ(entry.duration, (RationalTime{50, {25, 1}}));
  EXPECT_EQ(entry.width, 1280u);
  EXPECT_EQ(engine.revision(), revision + 1);
  EXPECT_EQ(harness.renderer_log->invalidated, (std::vector<MediaId>{id}));
  EXPECT_EQ(engine.history().undo_len(), 1u);  // the import's step stays
}

TEST_F(Files, TemplatesSaveACopyAndApplyAsANewUnboundProject) {
  Scene scene;
  const ClipId slot = scene.clip(scene.video, 0, 60);
  ASSERT_TRUE(models::project_set_clip_replaceable(scene.project, slot, models::Replaceable{0, models::SlotMedia::Any, {}})
                  .has_value());
  engine.replace_project(scene.project);
  ASSERT_TRUE(engine.apply(Action::SaveProject{dir / "p.velmora"}).has_value());
  const auto revision = engine.revision();
  const fs::path tpl = dir / "t.velmoratemplate";
  models::TemplateMeta meta;
  meta.name = "tpl";
  ASSERT_TRUE(engine.apply(Action::SaveTemplate{meta, tpl}).has_value());
  EXPECT_EQ(engine.revision(), revision);
  EXPECT_EQ(engine.bound_path(), dir / "p.velmora");
  auto loaded = models::template_load_from_file(tpl);
  ASSERT_TRUE(loaded.has_value()) << loaded.error().display();
  EXPECT_EQ(loaded.value().project.timeline.clip_index.size(), 1u);

  const fs::path pick = media_file("pick.mp4", video(300));
  auto missing = engine.apply(Action::ApplyTemplate{tpl, {TemplatePick{std::nullopt, dir / "none.mp4"}}});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind(), EngineErrorKind::Io);
  auto too_many = engine.apply(Action::ApplyTemplate{tpl, {TemplatePick{{}, pick}, TemplatePick{{}, pick}}});
  ASSERT_FALSE(too_many.has_value());
  EXPECT_EQ(too_many.error().display(), "2 picks supplied for a template with 1 fill slots");
  EXPECT_EQ(engine.project().id, scene.project.id);

  engine.apply(Action::RenameProject{"x"}).value();
  auto applied = engine.apply(Action::ApplyTemplate{tpl, {TemplatePick{std::nullopt, pick}}});
  ASSERT_TRUE(applied.has_value()) << applied.error().display();
  EXPECT_FALSE(engine.bound_path().has_value());
  EXPECT_EQ(engine.history().undo_len(), 0u);
  EXPECT_NE(engine.project().id, scene.project.id);
  EXPECT_TRUE(engine.is_dirty());
}

TEST(OutputFormat, EvenDimensionsAreAtLeastTwo) {
  struct Case {
    std::uint32_t w, h, ew, eh;
  };
  for (const Case& c : {Case{1920, 1080, 1920, 1080}, Case{1921, 1081, 1920, 1080}, Case{1, 1, 2, 2}, Case{0, 0, 2, 2}}) {
    const CanvasFormat out = even_video_dimensions(CanvasFormat{c.w, c.h, {25, 1}});
    EXPECT_EQ(out, (CanvasFormat{c.ew, c.eh, {25, 1}}));
  }
}

TEST(OutputFormat, CanvasSizeFollowsTheAspectOrTheLargestVideo) {
  Scene scene;
  const MediaId big = scene.add_media(3841, 2161, false, false);
  const MediaId image = scene.add_media(8000, 8000, false, true);
  scene.clip(scene.video, 0, 10);
  scene.clip_of(scene.video, big, 10, 10);
  scene.clip_of(scene.video, image, 20, 10);
  scene.clip_of(scene.audio, scene.add_media(9000, 9000, true, false), 0, 10);
  EXPECT_EQ(project_canvas_format(scene.project), (CanvasFormat{3840, 2160, {30, 1}}));
  struct Case {
    models::CanvasAspect aspect;
    CanvasSize size;
  };
  for (const Case& c : {Case{models::CanvasAspect::R16x9, {1920, 1080}}, Case{models::CanvasAspect::R9x16, {1080, 1920}},
                        Case{models::CanvasAspect::R1x1, {1080, 1080}}, Case{models::CanvasAspect::R4x5, {1080, 1350}},
                        Case{models::CanvasAspect::R21x9, {2520, 1080}}}) {
    scene.project.timeline.canvas.aspect = c.aspect;
    EXPECT_EQ(resolve_canvas_aspect(scene.project), c.size);
  }
  EXPECT_EQ(resolve_canvas_aspect(project_new("empty", 30, 1)), (CanvasSize{1920, 1080}));
}

}  // namespace
}  // namespace velmora::engine::testing
