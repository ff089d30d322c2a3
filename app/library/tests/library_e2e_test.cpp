// The library's threads around the real preview worker on the real renderer: media imported by
// the worker reach the thumbnail and strip workers, a sound effect and a template are fetched from
// the fake cloud, installed and applied through the preview worker, playback is heard through the
// mixer, an export runs on its thread with progress and a cancel, and the shut-down order leaves
// no thread running.

#include <dirent.h>

#include <fstream>

#include "audio_fixture.hpp"
#include "cloud_fixture.hpp"
#include "velmora/library/library_workers.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/worker/request.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct RecordingPreviewUi final : worker::PreviewUi {
  void apply_projection(worker::ProjectProjection p) override { projects.push_back(p.project); }
  void show_preview_frame(worker::PreviewFrame) override {}
  void show_refreshed_frame(worker::PreviewFrame, bool) override {}
  void show_gesture_frames(worker::GestureFrames) override {}
  void clear_gesture_sprite_mode() override {}
  void show_export_state(worker::ExportState s) override { exports.push_back(std::move(s)); }
  void bump_session_epoch() override {}
  void show_session_error(std::string m) override { errors.push_back(std::move(m)); }
  void bump_keyframe_commit_epoch() override {}
  void evict_media_thumbnail(models::MediaId) override {}
  std::vector<std::shared_ptr<const models::Project>> projects;
  std::vector<worker::ExportState> exports;
  std::vector<std::string> errors;
};

struct Drafts final : worker::DraftStore {
  explicit Drafts(fs::path root) : root_(std::move(root)) {}
  core::Result<fs::path, std::string> create_draft_folder() override {
    const fs::path folder = root_ / ("draft-" + std::to_string(++count));
    fs::create_directories(folder);
    return folder / "project.velmora";
  }
  void update_draft_meta(const fs::path&, const std::string&) override {}
  fs::path root_;
  std::atomic<int> count{0};
};

struct Views {
  struct Strips final : StripsView {
    void bump_strip_revision() override { ++revision; }
    int revision = 0;
  } strips;
  struct Thumbs final : ThumbnailsView {
    void set_media_thumbnail(models::MediaId, std::uint64_t, const SharedPicture&) override { ++shown; }
    int shown = 0;
  } thumbs;
  RecordingCatalogView<LutRow> luts;
  RecordingCatalogView<TextPresetRow> presets;
  RecordingCatalogView<LottieRow> lottie;
  struct Sfx final : SoundEffectsView {
    void set_catalog_status(const std::string&, const std::string&) override {}
    void set_catalog_rows(std::vector<SfxRow> r, const std::string&) override {
      rows = std::move(r);
      states.assign(rows.size(), "");
    }
    std::optional<std::string> row_id(std::size_t i) const override {
      return i < rows.size() ? std::optional<std::string>(rows[i].id) : std::nullopt;
    }
    void set_row_state(std::size_t i, const std::string& s) override { states[i] = s; }
    void set_row_progress(std::size_t, float) override {}
    std::vector<SfxRow> rows;
    std::vector<std::string> states;
  } sfx;
  struct Templates final : TemplatesView {
    void set_gallery_status(const std::string&, const std::string&) override {}
    void set_gallery_rows(std::vector<TemplateCardRow> r, const std::string&) override {
      rows = std::move(r);
      states.assign(rows.size(), "");
    }
    std::optional<std::string> card_id(std::size_t i) const override {
      return i < rows.size() ? std::optional<std::string>(rows[i].id) : std::nullopt;
    }
    void set_card_state(std::size_t i, const std::string& s) override { states[i] = s; }
    void set_card_progress(std::size_t, float) override {}
    void set_card_preview(std::size_t, const SharedPicture&) override {}
    void run_pick_flow(TemplatePick p) override { picks.push_back(std::move(p)); }
    std::vector<TemplateCardRow> rows;
    std::vector<std::string> states;
    std::vector<TemplatePick> picks;
  } templates;
  struct Ai final : AiMediaView {
    void set_backend(const std::string&, bool) override {}
    void set_busy(bool) override {}
    void set_status_message(const std::string&) override {}
    void add_result(bool, const std::string&, const std::string&) override {}
    void set_result_state(bool, std::size_t, const std::string&) override {}
    void set_result_thumbnail(bool, std::size_t, const SharedPicture&) override {}
  } ai;
  struct Fonts final : FontFamiliesView {
    void set_font_families(std::vector<std::string> f) override { families = std::move(f); }
    std::vector<std::string> families;
  } fonts;
};

std::vector<std::string> velmora_threads() {
  std::vector<std::string> names;
  if (DIR* d = ::opendir("/proc/self/task")) {
    while (const dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      if (name.starts_with("velmora-")) names.push_back(name);
    }
    ::closedir(d);
  }
  return names;
}

TEST(LibraryEndToEnd, WorkersAroundThePreviewWorker) {
  VELMORA_NEEDS_GPU();
  FakeCloud cloud;
  Storage storage;
  test_support::TempDir media("e2e-media");
  const fs::path clip = media / "clip.mp4";
  ASSERT_TRUE(make_video(clip, 320, 180, 2.0, 30, true));
  const std::string wav = test_support::read_all([&] {
    const fs::path f = media / "boom.wav";
    EXPECT_TRUE(make_tone(f, 0.5, 8.0));
    return f;
  }());
  cloud.put("/f/boom.wav", wav);
  cloud.put("/v1/assets/sfx", catalog_json({entry_json("boom", "sfx", cloud.url("/f/boom.wav"))}));
  cloud.put("/b/trip", template_bundle_bytes("Trip", test_support::read_all(clip)));
  cloud.put("/v1/templates", catalog_json({entry_json("trip", "template", cloud.url("/b/trip"))}));

  auto poster = std::make_shared<FakePoster>();
  PictureCaches caches;
  Views views;
  auto activity = std::make_shared<PreviewActivity>();
  auto cache = cloud::download_cache_new(storage.cache(settings::CacheId::Download), 1ULL << 30);
  HandDevice device;
  AudioOutput audio = audio_output_open(device);

  auto media_workers = std::move(*MediaWorkers::start({poster, &caches, &views.strips, &views.thumbs, storage.layout, activity}));
  auto ui = std::make_shared<RecordingPreviewUi>();
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = poster;
  config.context.ui = ui;
  config.context.drafts = std::make_shared<Drafts>(media.path() / "drafts");
  config.context.audio_mixer = audio.handle().projects;
  media_workers->connect(config.context);
  auto preview = worker::start_preview_worker(std::move(config));
  ASSERT_TRUE(preview) << preview.error();
  media_workers->proxy_slot().set(preview->sender());
  LibraryWorkersEnv env{.poster = poster,
                        .preview = preview->sender(),
                        .cache = cache,
                        .layout = storage.layout,
                        .api_base = [b = cloud.base()] { return b; },
                        .templates_view = &views.templates,
                        .ai_media_view = &views.ai,
                        .text_presets_view = &views.presets,
                        .lottie_view = &views.lottie,
                        .sfx_view = &views.sfx,
                        .lut_view = &views.luts,
                        .fonts_view = &views.fonts,
                        .secret_store = nullptr,
                        .list_fonts = [] { return std::vector<std::string>{"DejaVu Sans"}; }};
  auto library = std::move(*LibraryWorkers::start(std::move(env)));
  const core::CancelToken never;

  // Imported media reach the thumbnail and strip workers through the preview worker.
  auto imported = worker::preview_request_import_media(preview->sender(), clip, never);
  ASSERT_TRUE(imported) << imported.error();
  const std::uint64_t version = media_file_version(imported->path);
  ASSERT_TRUE(poster->pump_until([&] { return caches.thumbnail_get(imported->media, version) != nullptr; }));
  (void)filmstrip_tiles(caches, media_workers->strips(), imported->media, version, 500'000, 0, 3, 100.0, 0.0);
  ASSERT_TRUE(poster->pump_until([&] {
    return filmstrip_tiles(caches, media_workers->strips(), imported->media, version, 500'000, 0, 3, 100.0, 0.0)[3].picture != nullptr;
  }));
  EXPECT_EQ(views.fonts.families, std::vector<std::string>{"DejaVu Sans"});

  // Its sound is heard through the mixer once it is on the timeline.
  ASSERT_TRUE(preview->sender().send(worker::PreviewCommand{worker::cmd::DropLibraryMedia{std::to_string(imported->media.value), "", 0, 0, false}}));
  (void)worker::preview_request_project_snapshot(preview->sender());
  transport_play(audio.handle(), *activity, 0, 1, 1);
  ASSERT_TRUE(poster->pump_until([&] { return any_sound(device.pull(512)); }, 10s));
  transport_stop(audio.handle(), *activity);

  // A sound effect from the catalogue lands in the project.
  ASSERT_TRUE(library->sfx->sender().send(SfxRefresh{}));
  ASSERT_TRUE(poster->pump_until([&] { return views.sfx.rows.size() == 1; }));
  ASSERT_TRUE(library->sfx->sender().send(*sfx_import_request(0, "boom")));
  ASSERT_TRUE(poster->pump_until([&] { return views.sfx.states[0] == "imported"; }));
  auto with_sfx = worker::preview_request_project_snapshot(preview->sender());
  ASSERT_TRUE(with_sfx);
  bool found = false;
  for (const auto& [id, m] : with_sfx->media) found = found || m.path.filename() == "boom.wav";
  EXPECT_TRUE(found);

  // A template installs, asks for its clip and is applied by the preview worker into a draft.
  ASSERT_TRUE(library->templates->sender().send(TemplatesRefresh{"all"}));
  ASSERT_TRUE(poster->pump_until([&] { return views.templates.rows.size() == 1; }));
  ASSERT_TRUE(library->templates->sender().send(*use_template_request(0, "trip")));
  ASSERT_TRUE(poster->pump_until([&] { return views.templates.picks.size() == 1; }));
  EXPECT_EQ(views.templates.states[0], "picking");
  complete_template_pick(views.templates.picks[0], std::vector<fs::path>{clip}, views.templates);
  library->template_apply->join_all();
  const bool applied = poster->pump_until([&] {
    auto p = worker::preview_request_project_snapshot(preview->sender());
    return p && p->name != with_sfx->name;
  });
  EXPECT_TRUE(applied) << (ui->errors.empty() ? "" : ui->errors.back());

  // An export on its own thread: progress, then the outcome; a second one cancelled.
  const fs::path out = media / "out.mp4";
  ASSERT_TRUE(preview->sender().send(worker::PreviewCommand{worker::cmd::StartExport{{out, 64, 10}}}));
  ASSERT_TRUE(poster->pump_until([&] { return !ui->exports.empty() && !ui->exports.back().running; }));
  EXPECT_TRUE(ui->exports.back().succeeded) << ui->exports.back().message;
  EXPECT_GT(ui->exports.size(), 2U);  // the start, progress, the outcome
  EXPECT_TRUE(fs::exists(out));
  ui->exports.clear();
  ASSERT_TRUE(preview->sender().send(worker::PreviewCommand{worker::cmd::StartExport{{media / "other.mp4", 64, 10}}}));
  ASSERT_TRUE(preview->sender().send(worker::PreviewCommand{worker::cmd::CancelExport{}}));
  ASSERT_TRUE(poster->pump_until([&] { return !ui->exports.empty() && !ui->exports.back().running; }));
  EXPECT_EQ(ui->exports.back().message, "Export cancelled");

  // Shut-down order: the library's workers, the media workers, the preview worker, the audio.
  // Clones of the senders are still held, as the UI's callbacks would.
  const auto held = library->sfx->sender();
  const auto held_strips = media_workers->strips();
  views.templates.picks.clear();  // a pick holds the preview worker's sender until the dialog ends
  library->shutdown();
  media_workers->shutdown();
  preview->close();
  audio = AudioOutput();
  EXPECT_EQ(velmora_threads(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmora::library
