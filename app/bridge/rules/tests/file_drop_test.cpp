// Which files the library takes in, the refusal of anything but regular files, and the drop
// mapping onto the timeline.
#include "velmora/bridge/rules/file_drop.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace velmora::bridge::rules {
namespace {

TEST(FileDrop, ExtensionsAreReadCaseBlindFromTheLastComponent) {
  struct Case {
    const char* path;
    bool importable;
    bool audio;
  };
  const Case cases[] = {
      {"/media/Clip.MP4", true, false},    // upper case counts
      {"song.FlAc", true, true},
      {"/a/voice.WAV", true, true},
      {"clip.mp4", true, false},           // video is not audio
      {"still.jpeg", true, false},
      {"archive.tar.gz", false, false},    // only the last extension
      {"noextension", false, false},
      {"movie.avi", false, false},         // not in the list
      {".mp4", false, false},              // a dot that begins the name names no extension
      {"/dir.mp4/readme", false, false},   // the folder's extension is not the file's
      {"notes.txt", false, false},
      {"trailing.", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_importable_media_path(c.path), c.importable) << c.path;
    EXPECT_EQ(is_audio_file_path(c.path), c.audio) << c.path;
  }
  EXPECT_FALSE(is_importable_media_path("clip.\xff\xfe"));  // not UTF-8
}

class ImportRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora_file_drop_" + std::to_string(::getpid()) + "_" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ImportRefusal, OnlyRegularFilesPassAndAFifoIsRefusedWithoutBlocking) {
  const auto file = dir_ / "clip.mp4";
  std::ofstream(file) << "x";
  EXPECT_FALSE(import_refusal(file).has_value());
  const auto link = dir_ / "link.mp4";
  std::filesystem::create_symlink(file, link);
  EXPECT_FALSE(import_refusal(link).has_value());  // a link to a regular file is that file

  // A FIFO with no writer: opening it would block for ever; the check never opens it.
  const auto fifo = dir_ / "pipe.mp4";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto refused = import_refusal(fifo);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, "Cannot import \"" + fifo.string() +
                          "\": it is not a regular file (a device, pipe or folder cannot be imported).");

  EXPECT_TRUE(import_refusal("/dev/null").has_value());  // a device
  EXPECT_TRUE(import_refusal(dir_).has_value());         // a folder
  const auto gone = import_refusal(dir_ / "missing.mp4");
  ASSERT_TRUE(gone.has_value());
  EXPECT_EQ(*gone, "Cannot import \"" + (dir_ / "missing.mp4").string() + "\": No such file or directory.");
}

TEST(FileDrop, DropPointMapsPanelPointsToRowAndTick) {
  TimelineDropFrame f;
  f.editor_shown = true;
  f.body_x = 100;
  f.body_y = 500;
  f.body_width = 800;
  f.body_height = 300;
  f.lanes_x = 260;
  f.lanes_y = 570;
  f.row_pitch = 68;
  f.zoom = 2;
  struct Case {
    double x, y;
    std::optional<TimelineDropPoint> expected;
  };
  const Case cases[] = {
      {360, 570 + 68 + 10, TimelineDropPoint{0, 50}},   // first lane, tick 100 px / 2
      {361, 570 + 10, TimelineDropPoint{-1, 51}},       // the band above the first lane; 50.5 rounds up
      {200, 570 + 3 * 68, TimelineDropPoint{2, 0}},     // left of the content origin: tick 0
      {100, 500, TimelineDropPoint{-3, 0}},             // the top-left corner is inside
      {900, 600, std::nullopt},                         // the right edge is outside
      {500, 800, std::nullopt},                         // the bottom edge is outside
      {99, 600, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timeline_drop_point(f, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  f.scroll_x = -100;  // scrolled: the content moved left by 100 px
  f.scroll_y = -68;
  EXPECT_EQ(timeline_drop_point(f, 360, 570 + 68 + 10), (TimelineDropPoint{1, 100}));

  TimelineDropFrame hidden = f;
  hidden.editor_shown = false;  // the launch screen
  EXPECT_FALSE(timeline_drop_point(hidden, 360, 600).has_value());
  TimelineDropFrame maximized = f;
  maximized.preview_maximized = true;
  EXPECT_FALSE(timeline_drop_point(maximized, 360, 600).has_value());
  TimelineDropFrame flat = f;
  flat.row_pitch = 0;
  EXPECT_FALSE(timeline_drop_point(flat, 360, 600).has_value());
  TimelineDropFrame unzoomed = f;
  unzoomed.zoom = 0;
  EXPECT_FALSE(timeline_drop_point(unzoomed, 360, 600).has_value());
}

}  // namespace
}  // namespace velmora::bridge::rules
