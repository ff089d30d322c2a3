#include <gtest/gtest.h>

#include <cstdlib>

#include "velmora/session/export_defaults.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::session {
namespace {

TEST(DefaultExportPath, VideosFolderElseHome) {
  test_support::TempDir home("home");
  ::setenv("HOME", home.path().c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  // No user-dirs.dirs: ~/Videos.
  EXPECT_EQ(default_export_path(), (home / "Videos" / "untitled.mp4").string());
  test_support::write_file(home / ".config" / "user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Films\"\n");
  EXPECT_EQ(default_export_path(), (home / "Films" / "untitled.mp4").string());
}

}  // namespace
}  // namespace velmora::session
