// The settings wiring on the real UI globals with stand-in operations.
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

#include "velmora/bridge/settings_link.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

using settings_ops::ProviderTestOutcome;
using settings_ops::SaveResult;
using settings_ops::SettingsForm;

class FakeOperations final : public settings_ops::SettingsOperations {
 public:
  std::filesystem::path path = "/home/me/.velmora/config.toml";
  std::vector<std::pair<SettingsForm, bool>> saves;
  SaveResult next_save;
  std::vector<SettingsForm> tests;
  std::optional<ProviderTestOutcome> answer_at_once;  // as when no thread can start
  ProviderTestOutcome answer;
  int reveals = 0;
  std::vector<std::thread> threads;

  ~FakeOperations() override {
    for (auto& t : threads) t.join();
  }
  const std::filesystem::path& settings_path() const override { return path; }
  SaveResult save(const SettingsForm& form, bool busy) override {
    saves.emplace_back(form, busy);
    return next_save;
  }
  void start_provider_test(const SettingsForm& form, std::function<void(ProviderTestOutcome)> done) override {
    tests.push_back(form);
    if (answer_at_once) return done(*answer_at_once);
    threads.emplace_back([done, a = answer] { done(a); });
  }
  void reveal_settings_file() override { ++reveals; }
};

settings::Settings stored() {
  settings::Settings s;
  s.ai.base_url = "http://127.0.0.1:11434/v1";
  s.ai.model = "qwen3:14b";
  s.ai.api_protocol = settings::ApiProtocol::Responses;
  s.ai.reasoning_summary = settings::ReasoningSummary::Off;
  s.ai.api_key = "sk-stored";
  s.ai.use_account = true;
  s.appearance.theme = settings::Theme::Ember;
  s.storage.download_quota_mib = 100;
  return s;
}

TEST(SettingsLink, FillsTheDialogFromTheStoredSettings) {
  UiGlobals g;
  auto ops = std::make_unique<FakeOperations>();
  SettingsLink link(g, std::move(ops), stored());
  const CacheSettingsState& s = g.cache_settings_state();
  EXPECT_EQ(s.config_path(), "/home/me/.velmora/config.toml");
  EXPECT_EQ(s.ai_base_url(), "http://127.0.0.1:11434/v1");
  EXPECT_EQ(s.ai_model(), "qwen3:14b");
  EXPECT_EQ(s.ai_api_protocol(), "responses");
  EXPECT_EQ(s.ai_reasoning_summary(), "off");
  EXPECT_EQ(s.ai_api_key(), "sk-stored");
  EXPECT_EQ(s.ai_api_key_env(), "");
  EXPECT_TRUE(s.ai_use_account());
  EXPECT_EQ(s.download_quota_text(), "100");
  EXPECT_EQ(g.theme_state().theme_index(), 1);
  // Nothing stored: the defaults of a first start.
  UiGlobals fresh;
  SettingsLink empty(fresh, std::make_unique<FakeOperations>(), settings::Settings{});
  EXPECT_EQ(fresh.cache_settings_state().ai_api_protocol(), "chat_completions");
  EXPECT_EQ(fresh.cache_settings_state().ai_reasoning_summary(), "auto");
  EXPECT_EQ(fresh.cache_settings_state().download_quota_text(), "2048");
  EXPECT_EQ(fresh.theme_state().theme_index(), 2);
}

TEST(SettingsLink, SaveSendsTheFormAndShowsTheOutcome) {
  UiGlobals g;
  auto owned = std::make_unique<FakeOperations>();
  FakeOperations& ops = *owned;
  SettingsLink link(g, std::move(owned), stored());
  CacheSettingsState& s = g.cache_settings_state();

  s.set_ai_model("llama");
  g.theme_state().set_theme_index(0);
  s.set_busy_cache_id("proxies");
  ops.next_save.message = "Wait for the cache operation to finish before saving Settings.";
  EXPECT_FALSE(s.save_settings());
  EXPECT_EQ(s.settings_message(), "Wait for the cache operation to finish before saving Settings.");
  ASSERT_EQ(ops.saves.size(), 1u);
  EXPECT_EQ(ops.saves[0].first.model, "llama");
  EXPECT_EQ(ops.saves[0].first.theme_index, 0);
  EXPECT_TRUE(ops.saves[0].second);
  // The refused form is still what the user typed.
  EXPECT_EQ(s.ai_model(), "llama");

  s.set_busy_cache_id("");
  s.set_download_quota_text(" +042 ");
  ops.next_save = SaveResult{true, "", "42", 42ull << 20, true};
  g.assistant_state().set_provider_configured(false);
  EXPECT_TRUE(s.save_settings());
  EXPECT_FALSE(ops.saves.back().second);
  EXPECT_EQ(s.settings_message(), "");
  EXPECT_EQ(s.download_quota_text(), "42");
  EXPECT_TRUE(g.assistant_state().provider_configured());
}

TEST(SettingsLink, TheConnectionTestReportsBackOnTheUiThread) {
  UiGlobals g;
  auto owned = std::make_unique<FakeOperations>();
  FakeOperations& ops = *owned;
  SettingsLink link(g, std::move(owned), stored());
  CacheSettingsState& s = g.cache_settings_state();
  s.set_provider_test_ok(true);
  s.set_provider_test_text("Connected.");

  ops.answer = {false, "the AI provider returned HTTP 401: "};
  Q_EMIT s.test_provider();
  // At once: running, and the last result gone.
  EXPECT_TRUE(s.provider_testing());
  EXPECT_FALSE(s.provider_test_ok());
  EXPECT_EQ(s.provider_test_text(), "");
  ASSERT_EQ(ops.tests.size(), 1u);
  EXPECT_EQ(ops.tests[0].base_url, "http://127.0.0.1:11434/v1");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !s.provider_testing(); }));
  EXPECT_FALSE(s.provider_test_ok());
  EXPECT_EQ(s.provider_test_text(), "the AI provider returned HTTP 401: ");

  // A test whose thread could not start ends the same way, through the event loop.
  ops.answer_at_once = ProviderTestOutcome{false, "The connection test could not start: no threads"};
  Q_EMIT s.test_provider();
  EXPECT_TRUE(s.provider_testing());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !s.provider_testing(); }));
  EXPECT_EQ(s.provider_test_text(), "The connection test could not start: no threads");

  Q_EMIT s.reveal_settings_file();
  Q_EMIT s.reveal_settings_file();
  EXPECT_EQ(ops.reveals, 2);
}

TEST(SettingsLink, EndingUnwiresTheDialog) {
  UiGlobals g;
  auto owned = std::make_unique<FakeOperations>();
  owned->next_save.saved = true;
  {
    SettingsLink link(g, std::move(owned), stored());
    EXPECT_TRUE(g.cache_settings_state().save_settings());
  }
  // Without a handler the dialog stays open; callbacks reach nothing.
  EXPECT_FALSE(g.cache_settings_state().save_settings());
  Q_EMIT g.cache_settings_state().test_provider();
  EXPECT_FALSE(g.cache_settings_state().provider_testing());
}

}  // namespace
}  // namespace velmora::bridge
