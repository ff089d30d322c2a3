#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "test_support.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/test_support/process.hpp"

namespace velmora::settings {
namespace {


Settings load_text(const test_support::TempDir& tmp, const std::string& text) {
  test_support::write_file(tmp / "config.toml", text);
  auto s = load_settings(tmp / "config.toml");
  EXPECT_TRUE(s) << (s ? "" : s.error());
  return s ? *s : Settings{};
}

mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(ApiProtocolFromName, ExactNamesOnly) {
  struct Case {
    const char* name;
    std::optional<ApiProtocol> want;
  };
  const Case cases[] = {
      {"chat", ApiProtocol::ChatCompletions},      {"chat_completions", ApiProtocol::ChatCompletions},
      {"chat-completions", ApiProtocol::ChatCompletions}, {"response", ApiProtocol::Responses},
      {"responses", ApiProtocol::Responses},       {"Responses", std::nullopt},
      {"chat ", std::nullopt},                               {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(api_protocol_from_name(c.name), c.want) << c.name;
}

TEST(Settings, MissingFileGivesDefaults) {
  test_support::TempDir tmp;
  auto s = load_settings(tmp / "nothing/config.toml");
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, Settings{});
  EXPECT_EQ(s->appearance.theme, Theme::DarkBlue);
  EXPECT_EQ(s->storage.download_quota_mib, 2048u);
  EXPECT_EQ(s->ai.api_protocol, ApiProtocol::ChatCompletions);
  EXPECT_EQ(s->ai.autonomy, Autonomy::Confirm);
}

TEST(Settings, TolerantLoad) {
  struct Case {
    std::string text;
    std::function<bool(const Settings&)> check;
  };
  const Case cases[] = {
      {"[storage]\ndownload_quota_mib = 0\n", [](const Settings& s) { return s.storage.download_quota_mib == 2048; }},
      {"[storage]\ndownload_quota_mib = 1048577\n", [](const Settings& s) { return s.storage.download_quota_mib == 2048; }},
      {"[storage]\ndownload_quota_mib = -5\n", [](const Settings& s) { return s.storage.download_quota_mib == 2048; }},
      {"[storage]\ndownload_quota_mib = \"10\"\n", [](const Settings& s) { return s.storage.download_quota_mib == 2048; }},
      {"[storage]\ndownload_quota_mib = 1\n", [](const Settings& s) { return s.storage.download_quota_mib == 1; }},
      {"[storage]\ndownload_quota_mib = 1048576\n", [](const Settings& s) { return s.storage.download_quota_mib == 1048576; }},
      {"[ai]\napi_protocol = \"Responses\"\n", [](const Settings& s) { return s.ai.api_protocol == ApiProtocol::ChatCompletions; }},
      {"[ai]\napi_protocol = \"response\"\n", [](const Settings& s) { return s.ai.api_protocol == ApiProtocol::Responses; }},
      {"[ai]\nautonomy = \" full\"\n", [](const Settings& s) { return s.ai.autonomy == Autonomy::Confirm; }},
      {"[ai]\nreasoning_summary = \"none\"\nuse_account = \"yes\"\n",
       [](const Settings& s) { return s.ai.reasoning_summary == ReasoningSummary::Off && !s.ai.use_account; }},
      {"[ai]\napi_key = \" \"\n", [](const Settings& s) { return s.ai.api_key == " "; }},
      {"ai = { model = \"m\" }\n", [](const Settings& s) { return s.ai.model.empty(); }},
      {"[appearance]\ntheme = \"dark_blue\"\n", [](const Settings& s) { return s.appearance.theme == Theme::DarkBlue; }},
      {"[appearance]\ntheme = \"Ember\"\n", [](const Settings& s) { return s.appearance.theme == Theme::DarkBlue; }},
      {"[appearance]\ntheme = \"ember\"\n", [](const Settings& s) { return s.appearance.theme == Theme::Ember; }},
      {"[storage]\nroot = \"rel/x\"\n", [](const Settings& s) { return !s.storage.root; }},
      {"[storage]\nroot = \"   \"\n", [](const Settings& s) { return !s.storage.root; }},
      {"[storage]\nroot = \"/c \"\n", [](const Settings& s) { return s.storage.root == "/c "; }},
      {"[storage.paths]\nluts = \"/l\"\nlottie = 3\n",
       [](const Settings& s) { return s.storage.paths.luts == "/l" && !s.storage.paths.lottie; }},
      {"[providers]\nplain = 1\ninline = { api_key = \"k\" }\n[providers.x]\napi_key_env = \"E\"\n",
       [](const Settings& s) { return s.providers.size() == 1 && s.providers.at("x").api_key_env == "E"; }},
      {"[account]\nbase_url = \"https://c\"\n", [](const Settings& s) { return s.account.base_url == "https://c"; }},
  };
  for (const auto& c : cases) {
    test_support::TempDir tmp;
    EXPECT_TRUE(c.check(load_text(tmp, c.text))) << c.text;
  }
}

TEST(Settings, LoadFailures) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / "bad.toml", "[ai\n");
  auto bad = load_settings(tmp / "bad.toml");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().rfind("could not parse " + (tmp / "bad.toml").string() + ": ", 0), 0u) << bad.error();

  std::filesystem::create_directory(tmp / "dir.toml");
  auto dir = load_settings(tmp / "dir.toml");
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.error(), "could not read " + (tmp / "dir.toml").string() + ": Is a directory (os error 21)");

  test_support::write_file(tmp / "latin1.toml", "[ai]\nmodel = \"\xE9\"\n");
  auto latin = load_settings(tmp / "latin1.toml");
  ASSERT_FALSE(latin);
  EXPECT_EQ(latin.error(), "could not read " + (tmp / "latin1.toml").string() + ": stream did not contain valid UTF-8");
}

// Tables, keys and values nested without end used to overflow the stack inside the parser, at
// every start-up. Such a file is refused before parsing: loading fails (start-up then keeps the
// defaults and leaves the file alone) and saving refuses to touch it.
TEST(Settings, DeeplyNestedFilesAreRefusedBeforeParsing) {
  const auto deep = [](std::size_t n, const std::string& sep) {
    std::string out = "a";
    for (std::size_t i = 1; i < n; ++i) out += sep + "a";
    return out;
  };
  const std::string nested_arrays = "x = " + std::string(40'000, '[') + std::string(40'000, ']') + "\n";
  std::string nested_tables = "x = ";
  for (int i = 0; i < 40'000; ++i) nested_tables += "{ a.b = ";
  nested_tables += "1" + std::string(40'000, '}') + "\n";
  const std::string refused[] = {
      "[" + deep(40'000, ".") + "]\n",
      "[[" + deep(40'000, " . ") + "]]\n",
      deep(40'000, ".") + " = 1\n",
      "[ai]\n" + deep(40'000, ".\"a\".") + " = 1\n",
      nested_arrays,
      nested_tables,
      "[" + deep(40, ".") + "]\n" + deep(40, ".") + " = 1\n",  // deep only together
  };
  for (const std::string& text : refused) {
    test_support::TempDir tmp;
    test_support::write_file(tmp / "config.toml", text);
    auto loaded = load_settings(tmp / "config.toml");
    ASSERT_FALSE(loaded) << text.substr(0, 40);
    EXPECT_EQ(loaded.error(), "could not parse " + (tmp / "config.toml").string() +
                                  ": tables, keys and values are nested more than 64 levels deep")
        << text.substr(0, 40);
    auto saved = save_settings(tmp / "config.toml", Settings{});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              "could not parse " + (tmp / "config.toml").string() + ": the existing configuration is malformed");
    EXPECT_EQ(test_support::read_all(tmp / "config.toml"), text);
  }
  // Up to the bound a file is read as usual.
  test_support::TempDir tmp;
  EXPECT_EQ(load_text(tmp, "[ai]\nmodel = \"m\"\n[" + deep(60, ".") + "]\nx = [[1], {b.c = 2}]\n").ai.model, "m");
}

// A hand-edited file: comments, blank lines, odd formatting, unknown keys and tables.
const char* kHandEdited =
    "# Velmora settings\n"
    "\n"
    "[ai]\n"
    "# my endpoint\n"
    "base_url = 'http://localhost:8080'   # local\n"
    "model    = \"qwen\"\n"
    "api_protocol = \"chat\"\n"
    "reasoning_summary = \"auto\"\n"
    "autonomy = \"ask\"\n"
    "temperature = 0x10\n"
    "\n"
    "[appearance]\n"
    "theme = \"dark_blue\"\n"
    "\n"
    "[experimental]\n"
    "big = 1_000\n"
    "list = [\n  1, # one\n  2,\n]\n"
    "\n"
    "[storage]\n"
    "download_quota_mib = 2048\n"
    "\n"
    "[storage.paths]\n"
    "luts = \"/mnt/luts\"\n"
    "\n"
    "[providers]\n"
    "note = \"kept\"\n"
    "\n"
    "[providers.pexels]\n"
    "api_key = \"pk\"\n";

TEST(Settings, SaveKeepsTheDocumentAndNormalisesDefaults) {
  test_support::TempDir tmp;
  Settings s = load_text(tmp, kHandEdited);
  ASSERT_TRUE(save_settings(tmp / "config.toml", s));
  EXPECT_EQ(test_support::read_all(tmp / "config.toml"),
            "# Velmora settings\n"
            "\n"
            "[ai]\n"
            "# my endpoint\n"
            "base_url = 'http://localhost:8080'   # local\n"
            "model    = \"qwen\"\n"
            "temperature = 0x10\n"
            "\n"
            "[appearance]\n"
            "theme = \"dark-blue\"\n"
            "\n"
            "[experimental]\n"
            "big = 1_000\n"
            "list = [\n  1, # one\n  2,\n]\n"
            "\n"
            "[storage]\n"
            "\n"
            "[storage.paths]\n"
            "luts = \"/mnt/luts\"\n"
            "\n"
            "[providers]\n"
            "note = \"kept\"\n"
            "\n"
            "[providers.pexels]\n"
            "api_key = \"pk\"\n");
  auto again = load_settings(tmp / "config.toml");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, s);
}

TEST(Settings, SaveWritesChangesAndDropsWhatTheRecordNoLongerHolds) {
  test_support::TempDir tmp;
  Settings s = load_text(tmp, kHandEdited);
  s.ai.api_protocol = ApiProtocol::Responses;
  s.ai.use_account = true;
  s.ai.api_key = "sk-\"quoted\"";
  s.storage.paths.luts.reset();
  s.storage.download_quota_mib = 512;
  s.storage.root = "/cache root";
  s.providers.erase("pexels");
  s.providers["fal"] = ProviderCredentials{std::nullopt, "FAL_KEY"};
  s.account.auth_base_url = "https://auth";
  ASSERT_TRUE(save_settings(tmp / "config.toml", s));
  const std::string text = test_support::read_all(tmp / "config.toml");
  EXPECT_NE(text.find("[ai]\n# my endpoint\nbase_url = 'http://localhost:8080'   # local\nmodel    = \"qwen\"\n"
                      "api_protocol = \"responses\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[storage]\ndownload_quota_mib = 512\nroot = \"/cache root\"\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("[storage.paths]"), std::string::npos) << text;
  EXPECT_EQ(text.find("pexels"), std::string::npos) << text;
  EXPECT_NE(text.find("note = \"kept\""), std::string::npos) << text;
  EXPECT_NE(text.find("[providers.fal]\napi_key_env = \"FAL_KEY\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[account]\nauth_base_url = \"https://auth\"\n"), std::string::npos) << text;
  auto again = load_settings(tmp / "config.toml");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, s);
}

TEST(Settings, SaveIntoAFolderBlockedByAFile) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / ".velmora", "not a folder");
  auto r = save_settings(tmp / ".velmora/config.toml", Settings{});
  ASSERT_FALSE(r);
  // Only a missing file counts as "no settings yet".
  EXPECT_EQ(r.error(), "could not read " + (tmp / ".velmora/config.toml").string() + ": Not a directory (os error 20)");
  EXPECT_EQ(test_support::read_all(tmp / ".velmora"), "not a folder");
}

TEST(Settings, SaveLeavesInlineTablesItDoesNotReadAlone) {
  test_support::TempDir tmp;
  const std::string text = "account = {}\nstorage = {}\nproviders = {}\n";
  Settings s = load_text(tmp, text);
  ASSERT_TRUE(save_settings(tmp / "config.toml", s));
  EXPECT_EQ(test_support::read_all(tmp / "config.toml").substr(0, text.size()), text);
}

TEST(Settings, SaveFromNothingWritesTheMinimalDocument) {
  test_support::TempDir tmp;
  ASSERT_TRUE(save_settings(tmp / "new/.velmora/config.toml", Settings{}));
  EXPECT_EQ(test_support::read_all(tmp / "new/.velmora/config.toml"),
            "[ai]\nbase_url = \"\"\nmodel = \"\"\n\n[appearance]\ntheme = \"dark-blue\"\n");
  // Holds API keys: private from the start, folder included.
  EXPECT_EQ(mode_of(tmp / "new/.velmora/config.toml"), 0600u);
  EXPECT_EQ(mode_of(tmp / "new/.velmora"), 0700u);
}

TEST(Settings, SaveRefusalsLeaveTheFileUntouched) {
  struct Case {
    std::function<void(Settings&)> change;
    std::string message;
  };
  const Case cases[] = {
      {[](Settings& s) { s.storage.root = "relative"; }, "storage.root must be an absolute path"},
      {[](Settings& s) { s.storage.paths.ai_models = "x"; }, "storage.paths.ai_models must be an absolute path"},
      {[](Settings& s) { s.storage.paths.lottie = "/a\xFF"; },
       "storage.paths.lottie is not valid UTF-8 and cannot be written to TOML"},
      {[](Settings& s) { s.storage.download_quota_mib = 0; },
       "storage.download_quota_mib must be between 1 and 1048576 MiB"},
  };
  for (const auto& c : cases) {
    test_support::TempDir tmp;
    Settings s = load_text(tmp, kHandEdited);
    c.change(s);
    auto r = save_settings(tmp / "config.toml", s);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
    EXPECT_EQ(test_support::read_all(tmp / "config.toml"), kHandEdited);
    EXPECT_EQ(test_support::list_names(tmp.path()), "config.toml");
  }
  test_support::TempDir tmp;
  test_support::write_file(tmp / "config.toml", "[ai\nbroken");
  auto r = save_settings(tmp / "config.toml", Settings{});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "could not parse " + (tmp / "config.toml").string() + ": the existing configuration is malformed");
  EXPECT_EQ(test_support::read_all(tmp / "config.toml"), "[ai\nbroken");
}

TEST(Settings, SaveKeepsModeAndWritesThroughALink) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / "real/config.toml", "[ai]\nmodel = \"a\"\n");
  ::chmod((tmp / "real/config.toml").c_str(), 0400);
  std::filesystem::create_directories(tmp / "home/.velmora");
  std::filesystem::create_symlink("../../real/config.toml", tmp / "home/.velmora/config.toml");
  Settings s;
  s.ai.model = "b";
  ASSERT_TRUE(save_settings(tmp / "home/.velmora/config.toml", s));
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "home/.velmora/config.toml"));
  EXPECT_NE(test_support::read_all(tmp / "real/config.toml").find("model = \"b\""), std::string::npos);
  EXPECT_EQ(mode_of(tmp / "real/config.toml"), 0400u);
  EXPECT_EQ(test_support::list_names(tmp / "real"), "config.toml");
}

TEST(Settings, SaveDropsSpecialModeBitsAndNeverMakesFoldersWhereALinkPoints) {
  test_support::TempDir tmp;
  test_support::write_file(tmp / "config.toml", "[ai]\nmodel = \"a\"\n");
  ASSERT_EQ(::chmod((tmp / "config.toml").c_str(), 07640), 0);
  ASSERT_TRUE(save_settings(tmp / "config.toml", Settings{}));
  EXPECT_EQ(mode_of(tmp / "config.toml"), 0640u);  // setuid, setgid and sticky gone, the rest kept
  // A key makes the file the owner's alone, whether typed for the assistant or for a provider.
  for (const bool provider : {false, true}) {
    ASSERT_EQ(::chmod((tmp / "config.toml").c_str(), 0644), 0);
    Settings keyed;
    if (provider) {
      keyed.providers["openai"].api_key = "sk-provider";
    } else {
      keyed.ai.api_key = "sk-typed";
    }
    ASSERT_TRUE(save_settings(tmp / "config.toml", keyed));
    EXPECT_EQ(mode_of(tmp / "config.toml"), 0600u) << provider;
  }

  // A link into a folder that does not exist is refused; nothing is made where it points.
  std::filesystem::create_directories(tmp / "home/.velmora");
  std::filesystem::create_symlink("../../gone/deeper/config.toml", tmp / "home/.velmora/config.toml");
  auto r = save_settings(tmp / "home/.velmora/config.toml", Settings{});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "could not create " + (tmp / "home/.velmora/../../gone/deeper").string() +
                           ": No such file or directory (os error 2)");
  EXPECT_FALSE(std::filesystem::exists(tmp / "gone"));
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "home/.velmora/config.toml"));
  EXPECT_EQ(test_support::list_names(tmp / "home/.velmora"), "config.toml");
  // The file's own folder is still made when missing.
  ASSERT_TRUE(save_settings(tmp / "fresh/.velmora/config.toml", Settings{}));
  EXPECT_EQ(mode_of(tmp / "fresh/.velmora/config.toml"), 0600u);
}

// A killed save leaves its temporary, a full copy of the settings with their API keys. Loading
// and the next save remove those whose process no longer runs, beside the file a link leads to.
TEST(Settings, LoadAndSaveRemoveTheTemporariesOfKilledSaves) {
  const std::string dead = std::to_string(test_support::exited_process_id());
  const std::string alive = std::to_string(::getpid());
  for (bool by_save : {false, true}) {
    test_support::TempDir tmp;
    test_support::write_file(tmp / "real/config.toml", "[ai]\napi_key = \"sk-old\"\n");
    std::filesystem::create_symlink("real/config.toml", tmp / "config.toml");
    test_support::write_file(tmp / ("real/.config.toml.velmora-tmp-" + dead + "-3"), "[ai]\napi_key = \"sk-1\"\n");
    test_support::write_file(tmp / ("real/.config.toml.velmora-tmp-" + alive + "-4"), "a save in progress");
    test_support::write_file(tmp / ("real/.other.toml.velmora-tmp-" + dead + "-5"), "another file's");
    test_support::write_file(tmp / ("real/.config.toml.velmora-backup-" + dead + "-6"), "kept after a failed rollback");
    if (by_save) {
      ASSERT_TRUE(save_settings(tmp / "config.toml", Settings{}));
    } else {
      ASSERT_TRUE(load_settings(tmp / "config.toml"));
    }
    EXPECT_EQ(test_support::list_names(tmp / "real"),
              ".config.toml.velmora-backup-" + dead + "-6,.config.toml.velmora-tmp-" + alive +
                  "-4,.other.toml.velmora-tmp-" + dead + "-5,config.toml")
        << (by_save ? "save" : "load");
  }
}

// Rename failures scripted per call, to walk the backup route.
class ScriptedOps : public core::FileOps {
 public:
  std::vector<int> replace_failures;  // errno per rename_replace call, 0 = real call
  std::size_t calls = 0;
  std::error_code rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    int e = calls < replace_failures.size() ? replace_failures[calls] : 0;
    ++calls;
    if (e != 0) return {e, std::system_category()};
    return core::FileOps::rename_replace(from, to);
  }
};

TEST(Settings, BackupRouteInstallsOrRestores) {
  {
    test_support::TempDir tmp;
    test_support::write_file(tmp / "config.toml", "[ai]\nmodel = \"old\"\n");
    ScriptedOps ops;
    ops.replace_failures = {EBUSY};
    Settings s;
    s.ai.model = "new";
    ASSERT_TRUE(save_settings(tmp / "config.toml", s, ops));
    EXPECT_NE(test_support::read_all(tmp / "config.toml").find("\"new\""), std::string::npos);
    EXPECT_EQ(test_support::list_names(tmp.path()), "config.toml");
  }
  {
    test_support::TempDir tmp;
    test_support::write_file(tmp / "config.toml", "[ai]\nmodel = \"old\"\n");
    ScriptedOps ops;
    ops.replace_failures = {EBUSY, EIO};
    auto r = save_settings(tmp / "config.toml", Settings{}, ops);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "could not install the new configuration at " + (tmp / "config.toml").string() +
                             " after backing up the existing file: Input/output error (os error 5); the original "
                             "configuration was restored");
    EXPECT_EQ(test_support::read_all(tmp / "config.toml"), "[ai]\nmodel = \"old\"\n");
    EXPECT_EQ(test_support::list_names(tmp.path()), "config.toml");
  }
  {
    test_support::TempDir tmp;
    ScriptedOps ops;
    ops.replace_failures = {EBUSY};
    auto r = save_settings(tmp / "config.toml", Settings{}, ops);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "could not install configuration at " + (tmp / "config.toml").string() +
                             " with an atomic rename: Device or resource busy (os error 16); the destination was "
                             "absent, so no existing configuration required recovery");
    EXPECT_EQ(test_support::list_names(tmp.path()), "");
  }
}

TEST(Settings, Helpers) {
  Settings s;
  s.ai.base_url = "   ";
  s.ai.model = "m";
  EXPECT_FALSE(ai_settings_is_configured(s));
  s.ai.use_account = true;
  EXPECT_TRUE(ai_settings_is_configured(s));

  ::setenv("VELMORA_TEST_EMPTY_KEY", "", 1);
  ::setenv("VELMORA_TEST_KEY", " v ", 1);
  EXPECT_FALSE(ai_settings_resolve_api_key({" ", "VELMORA_TEST_EMPTY_KEY"}));
  EXPECT_EQ(ai_settings_resolve_api_key({" ", "VELMORA_TEST_KEY"}), " v ");
  EXPECT_EQ(ai_settings_resolve_api_key({" k", "VELMORA_TEST_KEY"}), " k");
  EXPECT_FALSE(ai_settings_resolve_api_key({std::nullopt, "VELMORA_TEST_UNSET_KEY"}));
  // Names no variable can have must not reach a variable whose name is their prefix.
  ::setenv("VELMORA_TEST_EQ", "B=secret", 1);
  EXPECT_FALSE(ai_settings_resolve_api_key({std::nullopt, "VELMORA_TEST_EQ=B"}));
  EXPECT_FALSE(ai_settings_resolve_api_key({std::nullopt, std::string("VELMORA_TEST_KEY\0X", 18)}));

  s.providers["pexels"] = {"a", std::nullopt};
  EXPECT_EQ(settings_provider_credentials(s, "pexels").api_key, "a");
  EXPECT_EQ(settings_provider_credentials(s, "Pexels"), ProviderCredentials{});
  EXPECT_TRUE(download_quota_mib_is_valid(1));
  EXPECT_FALSE(download_quota_mib_is_valid(1048577));
}

TEST(Settings, PrivateTempFolderIsClosedToOthers) {
  auto dir = private_temp_dir();
  struct stat st {};
  ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(private_temp_dir(), dir);
}

}  // namespace
}  // namespace velmora::settings

namespace velmora::settings {
namespace {

// Sets environment variables for one scope and puts the old values back.
class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(KnownFolders, FollowTheEnvironment) {
  test_support::TempDir tmp;
  EnvGuard env;
  env.set("HOME", tmp.path().c_str());
  env.set("XDG_DATA_HOME", nullptr);
  env.set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(settings_config_path(), tmp / ".velmora/config.toml");
  EXPECT_EQ(settings_agent_dir(), tmp / ".velmora/agent");
  EXPECT_EQ(app_data_dir(), tmp / ".local/share/Velmora");
  EXPECT_EQ(user_videos_dir(), tmp / "Videos");

  test_support::write_file(tmp / ".config/user-dirs.dirs", "# generated\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
  EXPECT_EQ(user_videos_dir(), fs::path(tmp.path().string() + "/Filme"));
  env.set("XDG_DATA_HOME", (tmp / "data").c_str());
  EXPECT_EQ(app_data_dir(), tmp / "data/Velmora");
  env.set("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(roaming_app_data_dir(), tmp / ".local/share");
}

}  // namespace
}  // namespace velmora::settings
