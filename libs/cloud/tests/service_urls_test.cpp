// Base URLs from settings, environment and defaults; validation of external targets; the opener
// started with an argument vector.

#include <gtest/gtest.h>

#include <thread>

#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/service_urls.hpp"

namespace velmora::cloud {
namespace {

using testing::ScopedEnv;
using test_support::TempDir;
namespace fs = std::filesystem;

TEST(ServiceUrls, SettingsThenEnvironmentThenDefault) {
  TempDir home;
  ScopedEnv h("HOME", home.path().string());
  ScopedEnv api("VELMORA_API_BASE", std::nullopt);
  ScopedEnv auth("VELMORA_AUTH_BASE", "");
  EXPECT_EQ(cloud_api_base_url(), "https://api.velmora.io");
  EXPECT_EQ(cloud_auth_base_url(), "https://velmora.io");  // an empty variable counts as unset
  {
    ScopedEnv set("VELMORA_API_BASE", "http://env");
    EXPECT_EQ(cloud_api_base_url(), "http://env");
    test_support::write_file(home / ".velmora/config.toml", "[account]\nbase_url = \"   \"\n");
    EXPECT_EQ(cloud_api_base_url(), "   ");  // passed on as found
    test_support::write_file(home / ".velmora/config.toml", "this is [not toml");
    EXPECT_EQ(cloud_api_base_url(), "http://env");
  }
}

TEST(ExternalTargets, Validation) {
  TempDir dir;
  test_support::write_file(dir / "a file.txt", "x");
  const std::string existing = (dir / "a file.txt").string();
  const struct {
    std::string target;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"  https://example.com/a  ", nullptr},
      {"HTTP://EXAMPLE.COM", nullptr},
      {"", "external target must not be empty"},
      {" \u3000 ", "external target must not be empty"},
      {"ftp://example.com", "external URLs must use http or https"},
      {"https://", "external URL is malformed"},
      {"https://a b", "external URL is malformed"},
      {"https://a\tb", "external target contains control characters"},
      {"relative/path", "external path must be absolute"},
      {(dir / "gone").string(), "external path does not exist"},
      {existing, nullptr},
      {"https://" + std::string(8184, 'a'), nullptr},
      {"https://" + std::string(8185, 'a'), "external target is too long"},
  };
  for (const auto& c : cases) {
    auto r = validate_external_target(c.target);
    if (c.error == nullptr) {
      EXPECT_TRUE(r) << c.target.substr(0, 40);
    } else {
      ASSERT_FALSE(r) << c.target.substr(0, 40);
      EXPECT_EQ(r.error(), c.error);
    }
  }
  EXPECT_EQ(validate_external_target("  https://x  ")->text, "https://x");
  EXPECT_EQ(validate_external_target(existing)->kind, ExternalTarget::Kind::Path);
}

// A stand-in xdg-open on PATH writes its arguments to a file, one per line.
TEST(SystemOpener, ArgumentsTravelAsOneArgumentEach) {
  TempDir dir;
  const fs::path log = dir / "args.txt";
  test_support::write_file(dir / "bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + log.string() + "'; done\n");
  fs::permissions(dir / "bin/xdg-open", fs::perms::owner_all);
  ScopedEnv path("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir / "no-bus").string());
  test_support::write_file(dir / "my docs/clip one.mp4", "x");

  ASSERT_TRUE(open_in_system_browser(*validate_external_target("https://example.com/?q=a;rm&x='$(y)'")));
  ASSERT_TRUE(reveal_in_file_explorer((dir / "my docs/clip one.mp4").string()));
  for (int i = 0; i < 100 && test_support::read_all(log).find("my docs") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(test_support::read_all(log), "https://example.com/?q=a;rm&x='$(y)'\n" + (dir / "my docs").string() + "\n");

  auto missing = launch_system_opener("velmora-no-such-opener", {});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "could not launch the system opener: No such file or directory");
  EXPECT_EQ(reveal_in_file_explorer("relative").error(), "external path must be absolute");
}

}  // namespace
}  // namespace velmora::cloud
