#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "registry_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/settings/messages.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings {
namespace {

using testing::RegistryFixture;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(CacheRegistry, ConstructionChecksTheLayout) {
  test_support::TempDir tmp;
  auto ui = std::make_shared<testing::FakeUi>();
  auto layout = storage_layout_shared_new(*storage_layout_new(tmp / "data"));
  auto mismatched = std::make_shared<testing::FakeDownloadCache>(tmp / "data/download-cache-elsewhere");
  auto r = cache_registry_new({layout, ui->thread_id(), ui, std::make_shared<testing::FakePreview>(), mismatched,
                               tmp / "projects", std::make_shared<testing::FakeSavedProjects>()});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "download cache root does not match the active storage layout");

  // A trailing separator is no difference.
  auto same = std::make_shared<testing::FakeDownloadCache>((tmp / "data/download-cache/").string());
  EXPECT_TRUE(cache_registry_new({layout, ui->thread_id(), ui, std::make_shared<testing::FakePreview>(), same,
                                  tmp / "projects", std::make_shared<testing::FakeSavedProjects>()}));

  fs::create_directories(tmp / "data");
  fs::create_directory_symlink(tmp / "data", tmp / "data/luts");
  auto linked = cache_registry_new({layout, ui->thread_id(), ui, std::make_shared<testing::FakePreview>(), same,
                                    tmp / "projects", std::make_shared<testing::FakeSavedProjects>()});
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error(), "cache layout failed filesystem validation: operation root must not be a symbolic link");
}

TEST(CacheRegistry, ListsTwelveRowsInCatalogueOrder) {
  RegistryFixture f;
  test_support::write_file(f.data / "proxies/a.mp4", "12345");
  test_support::write_file(f.data / "proxies/deep/b.mp4", "123");
  core::CancelToken cancel;
  auto rows = cache_registry_list_caches(f.registry, cancel);
  ASSERT_TRUE(rows) << rows.error();
  ASSERT_EQ(rows->size(), kCacheCount);
  for (std::size_t i = 0; i < kCacheCount; ++i) EXPECT_EQ(cache_number((*rows)[i].cache_id), i);
  const auto& frames = (*rows)[0];
  EXPECT_EQ(frames.bytes, 3000u);
  EXPECT_EQ(frames.entries, 3u);
  EXPECT_FALSE(frames.path);
  EXPECT_EQ((*rows)[2].bytes, 200u);
  const auto& proxies = (*rows)[4];
  EXPECT_EQ(proxies.path, f.data / "proxies");
  EXPECT_EQ(proxies.files, 2u);
  EXPECT_EQ(proxies.bytes, 8u);
  EXPECT_EQ(proxies.entries, 0u);
  const auto& never_written = (*rows)[5];
  EXPECT_EQ(never_written.path, f.data / "analysis");
  EXPECT_EQ(never_written.bytes, 0u);
  EXPECT_EQ(never_written.label, "Media analysis");
}

TEST(CacheRegistry, NeighbourFailuresEndTheListing) {
  struct Case {
    std::function<void(RegistryFixture&)> setup;
    std::string text;
  };
  const Case cases[] = {
      {[](RegistryFixture& f) { f.preview->failure = "preview cache stats request timed out while still queued after 5000 ms"; },
       "preview cache is unavailable: preview cache stats request timed out while still queued after 5000 ms"},
      {[](RegistryFixture& f) { f.ui->window = false; }, "the Velmora window is closed"},
      {[](RegistryFixture& f) { f.ui->end_loop(); }, "the Velmora event loop is unavailable"},
  };
  for (const auto& c : cases) {
    RegistryFixture f;
    c.setup(f);
    core::CancelToken cancel;
    auto rows = cache_registry_list_caches(f.registry, cancel);
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error(), c.text);
  }
}

TEST(CacheRegistry, UiThatDoesNotAnswerInTimeIsAbandoned) {
  RegistryFixture f;
  f.ui->delay_ms = 2600;
  core::CancelToken cancel;
  core::LogCapture logs;
  auto rows = cache_registry_list_caches(f.registry, cancel);
  ASSERT_FALSE(rows);
  EXPECT_EQ(rows.error(), "the Velmora UI did not respond to the cache operation in time");
  std::this_thread::sleep_for(800ms);
  EXPECT_EQ(f.ui->work_done.load(), 0);  // the late task found its claim abandoned
}

TEST(CacheOperationGate, WaitsTimesOutCancelsAndBreaksOnUnwind) {
  CacheOperationGate gate;
  core::CancelToken cancel;
  {
    auto held = cache_operation_gate_acquire(gate, cancel, 100ms, 25ms);
    ASSERT_TRUE(held);
    auto waiting = cache_operation_gate_acquire(gate, cancel, 100ms, 25ms);
    ASSERT_FALSE(waiting);
    EXPECT_EQ(waiting.error(), "another cache operation did not finish in time");
    auto cancelling = std::async(std::launch::async, [&] { return cache_operation_gate_acquire(gate, cancel, 5000ms, 25ms); });
    std::this_thread::sleep_for(50ms);
    auto t0 = std::chrono::steady_clock::now();
    cancel.cancel();
    auto r = cancelling.get();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1000ms);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "cancelled while waiting for another cache operation");
    cancel.reset();
  }
  try {
    auto held = cache_operation_gate_acquire(gate, cancel, 100ms, 25ms);
    throw std::runtime_error("operation failed unexpectedly");
  } catch (const std::runtime_error&) {
  }
  auto after = cache_operation_gate_acquire(gate, cancel, 100ms, 25ms);
  ASSERT_FALSE(after);
  EXPECT_EQ(after.error(), "cache operation gate is unavailable");
  auto save = save_settings_under_cache_gate(gate, "/nonexistent/config.toml", {});
  ASSERT_FALSE(save);
  EXPECT_EQ(save.error(), "cache operation coordination is unavailable; settings were not saved");
}

TEST(SettingsDialogSave, NeverRacesACacheOperationAndKeepsRelocatedFolders) {
  RegistryFixture f;
  test_support::write_file(f.settings_path, "[ai]\nautonomy = \"full\"\n\n[storage.paths]\nproxies = \"/moved/proxies\"\n");
  SettingsDialogValues values;
  values.base_url = "http://localhost:1234";
  values.model = "m";
  values.theme = Theme::Ember;
  values.download_quota_mib = 100;
  {
    core::CancelToken cancel;
    auto held = cache_operation_gate_acquire(*f.registry.gate, cancel, 100ms, 25ms);
    auto refused = save_settings_under_cache_gate(*f.registry.gate, f.settings_path, values);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "a cache operation is in progress; settings were not saved");
  }
  auto saved = save_settings_under_cache_gate(*f.registry.gate, f.settings_path, values);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->saved);
  EXPECT_TRUE(saved->provider_configured);
  auto s = load_settings(f.settings_path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ai.autonomy, Autonomy::Full);
  EXPECT_EQ(s->storage.paths.proxies, "/moved/proxies");
  EXPECT_EQ(s->storage.download_quota_mib, 100u);
  EXPECT_EQ(s->appearance.theme, Theme::Ember);

  test_support::write_file(f.settings_path, "[broken");
  auto failed = save_settings_under_cache_gate(*f.registry.gate, f.settings_path, values);
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->saved);
  EXPECT_EQ(failed->stage, "load");
}

TEST(RegistryTexts, BoundedMessages) {
  EXPECT_EQ(registry_error_with_detail("ctx", std::string(300, 'x')), "ctx: " + std::string(240, 'x') + "\xE2\x80\xA6");
  EXPECT_EQ(registry_error_with_detail("ctx", std::string(240, 'x')), "ctx: " + std::string(240, 'x'));
  // Characters, not bytes.
  std::string wide;
  for (int i = 0; i < 241; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(bounded_message(wide), wide.substr(0, 480) + "\xE2\x80\xA6");
}

}  // namespace
}  // namespace velmora::settings
