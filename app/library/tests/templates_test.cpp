// The templates gallery against the fake cloud: categories, previews, installs from real bundles,
// reinstall of an updated template, checksums, the pick flow and the apply thread's commands.

#include "cloud_fixture.hpp"
#include "velmora/library/templates.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct GalleryView final : TemplatesView {
  void set_gallery_status(const std::string& s, const std::string& m) override {
    states.push_back(s);
    message = m;
  }
  void set_gallery_rows(std::vector<TemplateCardRow> r, const std::string& s) override {
    rows = std::move(r);
    card_states.assign(rows.size(), {});
    previews.assign(rows.size(), nullptr);
    progress.assign(rows.size(), {});
    states.push_back(s);
  }
  std::optional<std::string> card_id(std::size_t row) const override {
    if (row >= rows.size()) return std::nullopt;
    return rows[row].id;
  }
  void set_card_state(std::size_t row, const std::string& s) override { card_states[row].push_back(s); }
  void set_card_progress(std::size_t row, float f) override { progress[row].push_back(f); }
  void set_card_preview(std::size_t row, const SharedPicture& p) override { previews[row] = p; }
  void run_pick_flow(TemplatePick pick) override { picks.push_back(std::move(pick)); }
  std::vector<std::string> states;
  std::string message;
  std::vector<TemplateCardRow> rows;
  std::vector<std::vector<std::string>> card_states;
  std::vector<std::vector<float>> progress;
  std::vector<SharedPicture> previews;
  std::vector<TemplatePick> picks;
};

struct TemplatesRig {
  FakeCloud cloud;
  Storage storage;
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  GalleryView view;
  std::shared_ptr<cloud::DownloadCache> cache =
      cloud::download_cache_new(storage.cache(settings::CacheId::Download), 1ULL << 30);
  std::pair<core::Sender<worker::PreviewCommand>, core::Receiver<worker::PreviewCommand>> preview =
      core::channel<worker::PreviewCommand>();
  std::shared_ptr<TemplateApplyThreads> threads = std::make_shared<TemplateApplyThreads>();
  std::unique_ptr<TemplatesWorker> worker = std::move(*spawn_templates_worker(TemplatesWorkerEnv{
      poster, &view, preview.first, cache, storage.layout, threads, [b = cloud.base()] { return b; }}));

  void refresh(const std::string& category) {
    const std::size_t before = view.states.size();
    ASSERT_TRUE(worker->sender().send(TemplatesRefresh{category}));
    ASSERT_TRUE(poster->pump_until([&] { return view.states.size() >= before + 2; }));
  }
  // Uses the card at `row` and runs the posts until it ends in "picking", "failed" or "unsupported".
  std::vector<std::string> use(std::size_t row) {
    const std::size_t before = view.card_states[row].size();
    EXPECT_TRUE(worker->sender().send(*use_template_request(static_cast<std::int32_t>(row), view.rows[row].id)));
    EXPECT_TRUE(poster->pump_until([&] {
      const auto& s = view.card_states[row];
      return s.size() > before && (s.back() == "picking" || s.back() == "failed" || s.back() == "unsupported");
    }));
    return {view.card_states[row].begin() + static_cast<std::ptrdiff_t>(before), view.card_states[row].end()};
  }
};

TEST(TemplateNames, SafeAndInstallNames) {
  EXPECT_EQ(template_safe_name("summer-vlog_2.a1"), "summer-vlog_2.a1");
  EXPECT_EQ(template_safe_name("Summer Vlog #1"), "SummerVlog1");
  EXPECT_EQ(template_safe_name("../x"), "x");
  EXPECT_EQ(template_safe_name("..."), "unnamed");
  EXPECT_EQ(template_safe_name(""), "unnamed");
  EXPECT_EQ(template_safe_name("\u65e5\u672c"), "unnamed");
  // Ids that clean to the same safe name still get folders of their own.
  EXPECT_NE(template_install_name("a b"), template_install_name("ab"));
  EXPECT_TRUE(template_install_name("ab").starts_with("ab-"));
  EXPECT_EQ(template_install_name("ab").size(), 11U);
  EXPECT_EQ(template_meta_text(65.4, 3), "1:05 \u00b7 3 clips");
  EXPECT_EQ(template_meta_text(std::nullopt, 1), "1 clip");
  EXPECT_EQ(template_meta_text(5.0, 0), "0:05");
  EXPECT_EQ(template_pick_dialog_title(1), "Choose a clip for the template's slot");
  EXPECT_EQ(template_pick_dialog_title(3), "Choose up to 3 clips, in slot order");
  EXPECT_FALSE(use_template_request(-1, "x"));
}

TEST(TemplatesWorker, CategoriesPreviewsAndFailures) {
  TemplatesRig rig;
  rig.cloud.put("/p/a.png", tiny_png_bytes());
  rig.cloud.put("/p/bad.png", "not a picture");
  rig.cloud.put("/v1/templates", catalog_json({
      entry_json("a", "template", "x", R"(,"category":"travel","preview_url":")" + rig.cloud.url("/p/a.png") + "\""),
      entry_json("b", "template", "x", R"(,"category":"Travel","preview_url":")" + rig.cloud.url("/p/bad.png") + "\""),
      entry_json("c", "template", "x", R"(,"category":"travel","preview_url":"")"),
  }));
  core::LogCapture log;
  rig.refresh("travel");
  ASSERT_EQ(rig.view.rows.size(), 2U);  // 'Travel' is another category
  EXPECT_EQ(rig.view.rows[1].id, "c");
  ASSERT_TRUE(rig.poster->pump_until([&] { return rig.view.previews[0] != nullptr; }));
  EXPECT_EQ(rig.view.previews[0]->width, 6U);
  EXPECT_EQ(rig.cloud.count("/p/"), 1U);  // an empty preview URL is never fetched
  rig.refresh("all");
  ASSERT_EQ(rig.view.rows.size(), 3U);
  ASSERT_TRUE(wait_for_log(log, "template preview decode failed for b"));
  // A request naming another template than the card at its row now holds installs nothing.
  ASSERT_TRUE(rig.worker->sender().send(UseTemplate{0, "b"}));
  ASSERT_TRUE(wait_for_log(log, "template request refused: row 0 no longer holds b"));
  // A failed refresh empties the list: using row 0 then does nothing.
  rig.cloud.set_down(true);
  fs::remove_all(rig.storage.cache(settings::CacheId::Catalog));
  rig.refresh("all");
  EXPECT_EQ(rig.view.states.back(), "error");
  EXPECT_EQ(rig.view.message, "The template catalog is busy \u2014 try again in a moment.");
  ASSERT_TRUE(rig.worker->sender().send(UseTemplate{0, "a"}));
  rig.worker->finish();
  rig.poster->run_all();
  EXPECT_TRUE(rig.view.card_states[0].empty());
}

TEST(TemplatesWorker, InstallPickApplyAndReinstallWhenUpdated) {
  TemplatesRig rig;
  const std::string v1 = template_bundle_bytes("Trip one");
  rig.cloud.put("/b/trip", v1);
  auto catalogue = [&](const std::string& sum, int schema) {
    rig.cloud.put("/v1/templates", catalog_json({entry_json(
        "trip id", "template", rig.cloud.url("/b/trip"),
        R"(,"checksum_sha256":")" + sum + R"(","min_schema_version":)" + std::to_string(schema))}));
  };
  catalogue(sha256_hex(v1), 2);
  rig.refresh("all");
  EXPECT_EQ(rig.use(0), (std::vector<std::string>{"downloading", "installing", "picking"}));
  ASSERT_EQ(rig.view.picks.size(), 1U);
  const TemplatePick pick = rig.view.picks[0];
  EXPECT_EQ(pick.slot_count, 1U);
  EXPECT_EQ(pick.install_name, template_install_name("trip id"));
  const fs::path folder = rig.storage.cache(settings::CacheId::Templates) / pick.install_name;
  EXPECT_TRUE(fs::exists(folder / "template.velmorat"));

  // The pick flow: a cancelled dialog sends nothing and resets the card.
  complete_template_pick(pick, std::nullopt, rig.view);
  EXPECT_EQ(rig.view.card_states[0].back(), "");
  EXPECT_FALSE(rig.preview.second.try_recv());
  // Picks beyond the slot count are dropped; save first, then apply.
  complete_template_pick(pick, std::vector<fs::path>{"/m/a.mp4", "/m/b.mp4"}, rig.view);
  rig.threads->join_all();
  auto first = rig.preview.second.try_recv();
  auto second = rig.preview.second.try_recv();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(std::holds_alternative<worker::cmd::SaveProject>(first->value));
  const auto& apply = std::get<worker::cmd::ApplyTemplate>(second->value);
  EXPECT_EQ(apply.request.path, folder / "template.velmorat");
  ASSERT_EQ(apply.request.picks.size(), 1U);
  EXPECT_EQ(apply.request.picks[0].path, fs::path("/m/a.mp4"));

  // Installed as listed: straight to "picking", nothing fetched.
  const std::size_t fetched = rig.cloud.count("/b/trip");
  EXPECT_EQ(rig.use(0), (std::vector<std::string>{"picking"}));
  EXPECT_EQ(rig.cloud.count("/b/trip"), fetched);

  // The entry changed on the service: installed again from the new bundle.
  const std::string v2 = template_bundle_bytes("Trip two");
  rig.cloud.put("/b/trip", v2);
  catalogue(sha256_hex(v2), 2);
  rig.refresh("all");
  EXPECT_EQ(rig.use(0), (std::vector<std::string>{"downloading", "installing", "picking"}));
  auto reinstalled = models::template_load_from_file(folder / "template.velmorat");
  ASSERT_TRUE(reinstalled);
  EXPECT_EQ(reinstalled->meta.name, "Trip two");

  // Newer than this program: unsupported, nothing fetched.
  catalogue(sha256_hex(v2), 3);
  rig.refresh("all");
  EXPECT_EQ(rig.use(0), (std::vector<std::string>{"unsupported"}));
}

TEST(TemplatesWorker, ABundleWithTheWrongDigestIsNeverInstalled) {
  TemplatesRig rig;
  const std::string bundle = template_bundle_bytes("Trip");
  rig.cloud.put("/b/trip", bundle);
  rig.cloud.put("/v1/templates", catalog_json({entry_json("trip", "template", rig.cloud.url("/b/trip"),
                                                          R"(,"checksum_sha256":")" + std::string(64, 'A') + "\"")}));
  rig.refresh("all");
  core::LogCapture log;
  EXPECT_EQ(rig.use(0), (std::vector<std::string>{"downloading", "failed"}));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn,
                           "template bundle download failed: checksum mismatch for trip (expected " + std::string(64, 'A') +
                               ", got " + sha256_hex(bundle) + ")"));
  EXPECT_FALSE(fs::exists(rig.storage.cache(settings::CacheId::Download) / "templates" /
                          (template_install_name("trip") + ".velmorab")));
  // A cached bundle is checked too: one with another digest is fetched again.
  const fs::path cached =
      rig.storage.cache(settings::CacheId::Download) / "templates" / (template_install_name("trip") + ".velmorab");
  test_support::write_file(cached, "stale bytes");
  rig.cloud.put("/v1/templates", catalog_json({entry_json("trip", "template", rig.cloud.url("/b/trip"),
                                                          R"(,"checksum_sha256":")" + sha256_hex(bundle) + "\"")}));
  rig.refresh("all");
  EXPECT_EQ(rig.use(0), (std::vector<std::string>{"downloading", "installing", "picking"}));
}

}  // namespace
}  // namespace velmora::library
