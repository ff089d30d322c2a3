#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "velmora/core/atomic_file.hpp"

namespace velmora::core {
namespace {
namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velmora-core-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(AtomicFileTest, CreatesAndReplacesKeepingMode) {
  const fs::path f = dir_ / "project.velmora";
  ASSERT_TRUE(atomic_write_file(f, "one", {.follow_symlink = false, .new_file_mode = 0600}));
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::chmod(f.c_str(), 0640);
  ASSERT_TRUE(atomic_write_file(f, "two"));
  EXPECT_EQ(slurp(f), "two");
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), 1u);  // no temp sibling left behind
}

TEST_F(AtomicFileTest, RefusesSymlinksUnlessAskedToFollow) {
  const fs::path target = dir_ / "real.toml";
  const fs::path link = dir_ / "config.toml";
  ASSERT_TRUE(atomic_write_file(target, "old"));
  fs::create_symlink(target, link);
  auto refused = atomic_write_file(link, "new");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, FileError::Kind::Symlink);
  EXPECT_EQ(slurp(target), "old");

  ASSERT_TRUE(atomic_write_file(link, "new", {.follow_symlink = true}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(slurp(target), "new");
}

TEST_F(AtomicFileTest, RefusesNonRegularDestinations) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto r = atomic_write_file(fifo, "x");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, FileError::Kind::NotRegular);
  auto d = atomic_write_file(dir_, "x");
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().kind, FileError::Kind::NotRegular);
}

TEST_F(AtomicFileTest, ReadRegularFileBoundsAndNeverBlocks) {
  const fs::path f = dir_ / "lut.cube";
  ASSERT_TRUE(atomic_write_file(f, "0123456789"));
  EXPECT_EQ(read_regular_file(f, 10).value(), "0123456789");
  auto big = read_regular_file(f, 9);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().kind, FileError::Kind::Io);

  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto r = read_regular_file(fifo, 100);  // must return at once, not wait for a writer
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, FileError::Kind::NotRegular);

  const fs::path link = dir_ / "link";
  fs::create_symlink(f, link);
  EXPECT_TRUE(read_regular_file(link, 100, true));
  auto no_follow = read_regular_file(link, 100, false);
  ASSERT_FALSE(no_follow);
  EXPECT_EQ(no_follow.error().kind, FileError::Kind::Symlink);
}

TEST_F(AtomicFileTest, ErrorTexts) {
  EXPECT_EQ((FileError{FileError::Kind::Symlink, "/a"}).display(), "refusing to replace a symbolic link: /a");
  EXPECT_EQ((FileError{FileError::Kind::NotRegular, "/b"}).display(), "not a regular file: /b");
  EXPECT_EQ((FileError{FileError::Kind::Io, "/c: denied"}).display(), "io: /c: denied");
}

}  // namespace
}  // namespace velmora::core
