// Saving the dialog's form into a real config.toml in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "velmora/core/log.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings_ops/settings_save.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings_ops {
namespace {

using test_support::read_all;
using test_support::TempDir;
using test_support::write_file;

constexpr std::string_view kCommentedFile = R"(# my settings, kept by hand
[ai]
# where the assistant runs
base_url = "http://old.example/v1"
model = "old-model"   # trailing comment
future_key = "kept"

[appearance]
theme = "default"
)";

TEST(DownloadQuota, AcceptsDecimalMebibytesInRangeOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::uint64_t> mib;
  };
  const Case cases[] = {
      {"2048", 2048},         {" +0042 ", 42},  {"1", 1},          {"1048576", 1048576},
      {"0", std::nullopt},    {"-5", std::nullopt},  {"1048577", std::nullopt}, {"4k", std::nullopt},
      {"+", std::nullopt},    {"", std::nullopt},    {"1 000", std::nullopt},
      {"99999999999999999999999", std::nullopt},  // past any 64-bit value
  };
  for (const Case& c : cases) EXPECT_EQ(parse_download_quota(c.text), c.mib) << c.text;
}

// Every field of the form goes into the file and comes back; the file's comments and unknown
// keys survive, the values are trimmed, blank key fields are removed.
TEST(SaveForm, RoundTripsEveryFieldAndKeepsTheFilesComments) {
  TempDir dir("settings-save");
  const auto path = dir / "config.toml";
  write_file(path, kCommentedFile);
  settings::CacheOperationGate gate;

  SettingsForm form = form_from_settings(*settings::load_settings(path));
  EXPECT_EQ(form.base_url, "http://old.example/v1");
  EXPECT_EQ(form.theme_index, 0);
  form.base_url = "  http://127.0.0.1:11434/v1 ";
  form.model = "qwen3:14b";
  form.api_protocol = "responses";
  form.reasoning_summary = "none";
  form.api_key = " sk-secret ";
  form.api_key_env = "MY_KEY";
  form.use_account = true;
  form.theme_index = 1;
  form.download_quota_text = "+0512";

  const SaveResult saved = save_settings_form(form, false, gate, path);
  ASSERT_TRUE(saved.saved) << saved.message;
  EXPECT_EQ(saved.message, "");
  EXPECT_EQ(saved.quota_text, "512");
  EXPECT_EQ(saved.quota_bytes, 512ull * 1048576);
  EXPECT_TRUE(saved.provider_configured);

  const std::string text = read_all(path);
  for (const char* kept : {"# my settings, kept by hand", "# where the assistant runs", "# trailing comment",
                           "future_key = \"kept\""}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
  }
  const SettingsForm back = form_from_settings(*settings::load_settings(path));
  EXPECT_EQ(back.base_url, "http://127.0.0.1:11434/v1");
  EXPECT_EQ(back.model, "qwen3:14b");
  EXPECT_EQ(back.api_protocol, "responses");
  EXPECT_EQ(back.reasoning_summary, "off");
  EXPECT_EQ(back.api_key, "sk-secret");
  EXPECT_EQ(back.api_key_env, "MY_KEY");
  EXPECT_TRUE(back.use_account);
  EXPECT_EQ(back.theme_index, 1);
  EXPECT_EQ(back.download_quota_text, "512");

  // Blank key fields remove the keys; any protocol text but "response(s)" is Chat Completions.
  form.api_key = "   ";
  form.api_key_env = "";
  form.api_protocol = "Responses";
  form.reasoning_summary = "whatever";
  form.theme_index = 7;
  ASSERT_TRUE(save_settings_form(form, false, gate, path).saved);
  const settings::Settings again = *settings::load_settings(path);
  EXPECT_EQ(again.ai.api_key, std::nullopt);
  EXPECT_EQ(again.ai.api_key_env, std::nullopt);
  EXPECT_EQ(again.ai.api_protocol, settings::ApiProtocol::ChatCompletions);
  EXPECT_EQ(again.ai.reasoning_summary, settings::ReasoningSummary::Auto);
  EXPECT_EQ(again.appearance.theme, settings::Theme::DarkBlue);
  EXPECT_EQ(read_all(path).find("api_key"), std::string::npos);
}

TEST(SaveForm, ANewFileHoldingTheKeyIsPrivate) {
  TempDir dir("settings-save");
  const auto path = dir / ".velmora/config.toml";
  settings::CacheOperationGate gate;
  SettingsForm form;
  form.api_key = "sk-private";
  ASSERT_TRUE(save_settings_form(form, false, gate, path).saved);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Every refusal and failure leaves the file as it was and says why; the log names the failure
// but never the key.
TEST(SaveForm, RefusalsAndFailuresLeaveTheFileAndSayWhy) {
  TempDir dir("settings-save");
  const auto good = dir / "config.toml";
  write_file(good, kCommentedFile);
  const auto malformed = dir / "bad/config.toml";
  write_file(malformed, "[ai\napi_key = \"sk-in-a-broken-file\"\n");
  // A link into a folder that does not exist: nothing to read, and a save never makes folders
  // where a link points.
  const auto unwritable = dir / "linked/config.toml";
  std::filesystem::create_directories(dir / "linked");
  std::filesystem::create_symlink(dir / "missing/config.toml", unwritable);

  SettingsForm form;
  form.api_key = "sk-in-a-broken-file";
  SettingsForm bad_quota = form;
  bad_quota.download_quota_text = "0";

  struct Case {
    const char* name;
    std::filesystem::path path;
    const SettingsForm* form;
    bool cache_busy;
    bool hold_gate;
    std::string_view message;
    std::string_view log;  // "" when nothing is logged
  };
  const Case cases[] = {
      {"cache operation running", good, &form, true, false,
       "Wait for the cache operation to finish before saving Settings.", ""},
      {"quota out of range", good, &bad_quota, false, false,
       "Download quota must be a whole number between 1 and 1048576 MiB.", ""},
      {"gate held by a cache move", good, &form, false, true,
       "Wait for the active cache operation to finish before saving Settings.",
       "settings save deferred by cache maintenance"},
      {"unreadable file", malformed, &form, false, false,
       "Settings could not be saved because the configuration file is invalid.",
       "refusing to overwrite unreadable settings"},
      {"file cannot be written", unwritable, &form, false, false,
       "Settings could not be saved. Check the configuration file.", "failed to save settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings::CacheOperationGate gate;
    std::optional<settings::CacheOperationGate::Guard> held;
    if (c.hold_gate) {
      ASSERT_EQ(gate.try_acquire(held), settings::CacheOperationGate::TryState::Taken);
    }
    const std::string before = read_all(c.path);
    core::LogCapture log;

    const SaveResult result = save_settings_form(*c.form, c.cache_busy, gate, c.path);

    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(read_all(c.path), before);
    const auto records = log.records();
    if (c.log.empty()) {
      EXPECT_TRUE(records.empty());
    } else {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].target, "velmora_desktop::wire_settings");
      EXPECT_EQ(records[0].message, c.log);
    }
    for (const core::LogRecord& r : records) {
      for (const auto& [key, value] : r.fields) EXPECT_EQ(value.find("sk-in-a-broken-file"), std::string::npos) << value;
    }
  }
}

}  // namespace
}  // namespace velmora::settings_ops
