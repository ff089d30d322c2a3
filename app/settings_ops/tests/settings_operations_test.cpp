// The operations the bridge calls: tests on threads of their own, the reveal of the file, the
// quota after a save.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "providers/fake_server.hpp"
#include "velmora/core/log.hpp"
#include "velmora/settings_ops/settings_operations.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings_ops {
namespace {

using test_support::TempDir;

SettingsOperationsParts parts_at(const std::filesystem::path& path) {
  SettingsOperationsParts parts;
  parts.settings_path = path;
  return parts;
}

TEST(SettingsOperations, RunsTheConnectionTestOffTheCallersThread) {
  ai::testing::FakeServer server;
  server.script("/models", {ai::testing::reply(200, {R"({"data":[{"id":"m"}]})"}, "application/json")});
  TempDir dir("settings-ops");
  auto ops = make_settings_operations(parts_at(dir / "config.toml"));
  SettingsForm form;
  form.base_url = server.base_url();
  form.model = "m";
  std::promise<std::pair<ProviderTestOutcome, std::thread::id>> result;
  ops->start_provider_test(form, [&](ProviderTestOutcome outcome) {
    result.set_value({std::move(outcome), std::this_thread::get_id()});
  });
  // The form is copied when the test starts: later edits do not reach it.
  form.base_url = "ftp://elsewhere";
  const auto [outcome, thread] = result.get_future().get();
  EXPECT_EQ(outcome, (ProviderTestOutcome{true, "Connected · 1 model available."}));
  EXPECT_NE(thread, std::this_thread::get_id());
}

// A test that is still waiting for a silent server when the operations end is cancelled and
// waited for; its outcome is never delivered.
TEST(SettingsOperations, EndingCancelsARunningTest) {
  ai::testing::SilentListener silent;
  TempDir dir("settings-ops");
  auto ops = make_settings_operations(parts_at(dir / "config.toml"));
  SettingsForm form;
  form.base_url = silent.base_url();
  form.model = "m";
  std::atomic<bool> delivered{false};
  ops->start_provider_test(form, [&](ProviderTestOutcome) { delivered = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ops.reset();
  EXPECT_FALSE(delivered);
}

TEST(SettingsOperations, RevealsTheFileOrItsFolderAndLogsAFailure) {
  TempDir dir("settings-ops");
  const auto path = dir / ".velmora/config.toml";
  std::mutex mu;
  std::vector<std::string> shown;
  bool fail = false;
  auto reveal = [&](std::string_view target) -> core::Result<void, std::string> {
    std::lock_guard<std::mutex> lock(mu);
    shown.emplace_back(target);
    if (fail) return core::err(std::string("no file manager"));
    return {};
  };
  core::LogCapture log;
  SettingsOperationsParts parts = parts_at(path);
  parts.reveal = reveal;
  {
    auto ops = make_settings_operations(parts);
    ops->reveal_settings_file();  // no file yet: its folder
  }
  test_support::write_file(path, "");
  fail = true;
  {
    auto ops = make_settings_operations(parts);
    ops->reveal_settings_file();
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (dir / ".velmora").string());
  EXPECT_EQ(shown[1], path.string());
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, core::LogLevel::Error);
  EXPECT_EQ(records[0].message, "failed to reveal settings file");
  EXPECT_EQ(records[0].fields.at(0), (std::pair<std::string, std::string>{"error", "no file manager"}));
}

TEST(SettingsOperations, TellsTheDownloadCacheTheSavedQuotaOnly) {
  TempDir dir("settings-ops");
  std::vector<std::uint64_t> quotas;
  SettingsOperationsParts parts = parts_at(dir / "config.toml");
  parts.quota_saved = [&](std::uint64_t bytes) { quotas.push_back(bytes); };
  auto ops = make_settings_operations(parts);
  SettingsForm form;
  form.download_quota_text = "3";
  EXPECT_TRUE(ops->save(form, false).saved);
  EXPECT_FALSE(ops->save(form, true).saved);
  EXPECT_EQ(quotas, (std::vector<std::uint64_t>{3ull * 1048576}));
}

}  // namespace
}  // namespace velmora::settings_ops
