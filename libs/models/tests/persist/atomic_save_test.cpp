#include "velmora/models/persist/atomic_save.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/test_support/process.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::models {
namespace {

namespace fs = std::filesystem;

std::error_code fault(int e) { return {e, std::system_category()}; }

// The real file system, with chosen calls replaced by scripted failures.
class FaultyOps : public core::FileOps {
 public:
  std::vector<fs::path> created;
  // Called with (from, to) for every rename, replacing or not; a returned error replaces the
  // real rename.
  std::function<std::optional<std::error_code>(const fs::path&, const fs::path&)> rename_fault;
  std::optional<std::error_code> remove_file_fault;
  std::optional<std::error_code> remove_dir_fault;
  std::optional<std::error_code> create_dir_fault;
  std::optional<std::error_code> sync_fault;
  std::optional<std::error_code> set_permissions_fault;
  int taken_names = 0;  // the first N exclusive creates find their name taken
  std::vector<std::string> calls;

  core::Result<int, std::error_code> create_exclusive(const fs::path& p, mode_t mode) override {
    created.push_back(p);
    if (taken_names > 0) {
      --taken_names;
      return core::err(fault(EEXIST));
    }
    return core::FileOps::create_exclusive(p, mode);
  }
  core::Result<std::size_t, std::error_code> write(int fd, const char* d, std::size_t n) override {
    calls.push_back("write");
    return core::FileOps::write(fd, d, n);
  }
  std::error_code set_permissions(int fd, mode_t m) override {
    calls.push_back("chmod");
    if (set_permissions_fault) return *set_permissions_fault;
    return core::FileOps::set_permissions(fd, m);
  }
  std::error_code sync(int fd) override {
    if (sync_fault) return *sync_fault;
    return core::FileOps::sync(fd);
  }
  std::error_code rename_replace(const fs::path& from, const fs::path& to) override {
    if (auto e = scripted_rename(from, to)) return *e;
    return core::FileOps::rename_replace(from, to);
  }
  std::error_code rename_noreplace(const fs::path& from, const fs::path& to) override {
    if (auto e = scripted_rename(from, to)) return *e;
    return core::FileOps::rename_noreplace(from, to);
  }
  std::error_code create_dir(const fs::path& p, mode_t mode) override {
    if (create_dir_fault) return *create_dir_fault;
    return core::FileOps::create_dir(p, mode);
  }
  std::error_code remove_file(const fs::path& p) override {
    if (remove_file_fault) return *remove_file_fault;
    return core::FileOps::remove_file(p);
  }
  std::error_code remove_dir(const fs::path& p) override {
    if (remove_dir_fault) return *remove_dir_fault;
    return core::FileOps::remove_dir(p);
  }
  std::error_code sync_dir(const fs::path& p) override {
    calls.push_back("sync_dir");
    return core::FileOps::sync_dir(p);
  }

 private:
  std::optional<std::error_code> scripted_rename(const fs::path& from, const fs::path& to) {
    if (rename_fault) return rename_fault(from, to);
    return std::nullopt;
  }
};

bool is_temp(const fs::path& p) { return p.filename().string().rfind(".velmora-project-tmp-", 0) == 0; }

TEST(AtomicSave, NewDestinationGetsTheBytesAndNoSiblingRemains) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "project.velmora";
  FaultyOps ops;
  ASSERT_TRUE(project_atomic_write(ops, dest, "new\n"));
  EXPECT_EQ(test_support::read_all(dest), "new\n");
  EXPECT_EQ(test_support::dir_entries(dir.path()), std::vector<std::string>{"project.velmora"});
  ASSERT_FALSE(ops.calls.empty());
  EXPECT_EQ(ops.calls.back(), "sync_dir");  // the rename is made durable
}

TEST(AtomicSave, ReplacementKeepsPermissionsAndSetsThemBeforeWriting) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "project.velmora";
  { std::ofstream(dest) << "old"; }
  ::chmod(dest.c_str(), 0440);
  FaultyOps ops;
  ASSERT_TRUE(project_atomic_write(ops, dest, "new"));
  EXPECT_EQ(test_support::read_all(dest), "new");
  struct stat st {};
  ASSERT_EQ(::stat(dest.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0440u);
  ASSERT_GE(ops.calls.size(), 2u);
  EXPECT_EQ(ops.calls[0], "chmod");
  EXPECT_EQ(ops.calls[1], "write");
}

TEST(AtomicSave, RefusesLinksAndDirectoriesAndMissingFolders) {
  test_support::TempDir dir;
  const fs::path target = dir.path() / "target.velmora";
  { std::ofstream(target) << "keep"; }
  fs::create_symlink(target, dir.path() / "link.velmora");
  fs::create_directory(dir.path() / "sub");
  fs::create_directory_symlink(dir.path() / "sub", dir.path() / "dirlink");

  struct Case {
    fs::path dest;
    std::string message;
  };
  const std::vector<Case> cases = {
      {dir.path() / "link.velmora", "refusing to save through a symbolic-link project destination"},
      {dir.path() / "dirlink", "refusing to save through a symbolic-link project destination"},
      {dir.path() / "sub", "project destination is not a regular file"},
      {dir.path() / "missing" / "p.velmora",
       "could not create a temporary project file: No such file or directory (os error 2)"},
  };
  for (const Case& c : cases) {
    auto r = project_atomic_write(c.dest, "x");
    ASSERT_FALSE(r) << c.dest;
    EXPECT_EQ(r.error().message, c.message);
  }
  EXPECT_EQ(test_support::read_all(target), "keep");
  EXPECT_EQ(test_support::dir_entries(dir.path()), (std::vector<std::string>{"dirlink", "link.velmora", "sub", "target.velmora"}));
}

TEST(AtomicSave, SiblingNamesFollowOneCounterAndTakenNamesUseNumbers) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "p.velmora";
  FaultyOps ops;
  ops.taken_names = 2;
  ASSERT_TRUE(project_atomic_write(ops, dest, "a"));
  ASSERT_TRUE(project_atomic_write(ops, dest, "b"));
  ASSERT_EQ(ops.created.size(), 4u);
  const std::string prefix = ".velmora-project-tmp-" + std::to_string(::getpid()) + "-";
  std::vector<std::uint64_t> numbers;
  for (const auto& p : ops.created) {
    const std::string name = p.filename().string();
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    numbers.push_back(std::stoull(name.substr(prefix.size())));
    EXPECT_EQ(p.parent_path(), dir.path());
  }
  for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

TEST(AtomicSave, AllNamesTakenFailsAndLeavesNothing) {
  test_support::TempDir dir;
  FaultyOps ops;
  ops.taken_names = kSiblingAttempts;
  auto r = project_atomic_write(ops, dir.path() / "p.velmora", "x");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, IoErrorKind::AlreadyExists);
  EXPECT_EQ(r.error().message, "could not allocate a unique temporary project file");
  EXPECT_TRUE(test_support::dir_entries(dir.path()).empty());
}

TEST(AtomicSave, FailuresBeforeTheRenameRemoveTheTemporary) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "p.velmora";
  { std::ofstream(dest) << "old"; }
  {
    FaultyOps ops;
    ops.sync_fault = fault(EIO);
    auto r = project_atomic_write(ops, dest, "new");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "could not sync the temporary project: Input/output error (os error 5)");
  }
  {
    FaultyOps ops;
    ops.set_permissions_fault = fault(EPERM);
    ops.remove_file_fault = fault(EACCES);
    auto r = project_atomic_write(ops, dest, "new");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message,
              "could not preserve project file permissions: Operation not permitted (os error 1); temporary project "
              "cleanup also failed: Permission denied (os error 13); a temporary sibling may remain");
    ASSERT_FALSE(core::system_file_ops().remove_file(ops.created.back()));
  }
  EXPECT_EQ(test_support::read_all(dest), "old");
  EXPECT_EQ(test_support::dir_entries(dir.path()), std::vector<std::string>{"p.velmora"});
}

// The replacing rename fails once; what follows depends on the later renames.
struct BackupCase {
  const char* name;
  bool destination_exists;
  int fail_renames;  // 1: the replace; 2: also moving the old file aside; see below
  bool fail_install;
  bool fail_restore;
  std::optional<std::error_code> create_dir_fault;
  std::string message;
  std::string left_in_dest;  // "" = absent
  bool backup_holds_original;
};

TEST(AtomicSave, RenameFailurePathsThroughTheRollbackBackup) {
  const std::error_code busy = fault(EBUSY);
  const std::error_code denied = fault(EACCES);
  const std::string r = "Device or resource busy (os error 16)";
  const std::string denied_text = "Permission denied (os error 13)";
  const std::vector<BackupCase> cases = {
      {"backup then install", true, 1, false, false, std::nullopt, "", "new", false},
      {"no previous file", false, 1, false, false, std::nullopt,
       "could not atomically install the new project: " + r, "", false},
      {"backup dir not creatable", true, 1, false, false, denied,
       "atomic project replacement failed (" + r +
           "); rollback backup creation also failed: could not create a rollback backup for the project: " +
           denied_text,
       "old", false},
      {"old file cannot move", true, 2, false, false, std::nullopt,
       "atomic project replacement failed (" + r + "); moving the existing project to a rollback backup also failed: " +
           denied_text + "; the existing project was left in place",
       "old", false},
      {"install fails, restored", true, 1, true, false, std::nullopt,
       "could not install the new project after creating a rollback backup: " + denied_text +
           "; the original project was restored",
       "old", false},
      {"install and restore fail", true, 1, true, true, std::nullopt,
       "could not install the new project after creating a rollback backup: " + denied_text +
           "; restoring the original project failed: " + denied_text +
           "; the original project was retained in a sibling backup",
       "", true},
  };
  for (const BackupCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const fs::path dest = dir.path() / "p.velmora";
    if (c.destination_exists) {
      std::ofstream(dest) << "old";
    }
    FaultyOps ops;
    ops.create_dir_fault = c.create_dir_fault;
    int renames = 0;
    ops.rename_fault = [&](const fs::path& from, const fs::path& to) -> std::optional<std::error_code> {
      ++renames;
      if (renames == 1) {
        return busy;
      }
      const bool moving_aside = to.filename() == "original";
      const bool installing = is_temp(from);
      const bool restoring = from.filename() == "original";
      if (moving_aside && c.fail_renames >= 2) return denied;
      if (installing && c.fail_install) return denied;
      if (restoring && c.fail_restore) return denied;
      return std::nullopt;
    };
    auto result = project_atomic_write(ops, dest, "new");
    if (c.message.empty()) {
      ASSERT_TRUE(result) << result.error().message;
    } else {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().message, c.message);
    }
    if (c.left_in_dest.empty()) {
      EXPECT_FALSE(fs::exists(dest));
    } else {
      EXPECT_EQ(test_support::read_all(dest), c.left_in_dest);
    }
    std::vector<std::string> siblings;
    for (const std::string& n : test_support::dir_entries(dir.path())) {
      if (n != "p.velmora") siblings.push_back(n);
    }
    if (c.backup_holds_original) {
      ASSERT_EQ(siblings.size(), 1u);
      EXPECT_EQ(siblings[0].rfind(".velmora-project-backup-", 0), 0u);
      EXPECT_EQ(test_support::read_all(dir.path() / siblings[0] / "original"), "old");
    } else {
      EXPECT_TRUE(siblings.empty()) << siblings.front();
    }
  }
}

TEST(AtomicSave, CleanupFailuresAppendTheirClausesBackupFirst) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "p.velmora";
  { std::ofstream(dest) << "old"; }
  const std::error_code busy = fault(EBUSY);
  const std::error_code denied = fault(EACCES);
  FaultyOps ops;
  int renames = 0;
  ops.rename_fault = [&](const fs::path&, const fs::path& to) -> std::optional<std::error_code> {
    ++renames;
    if (renames == 1) return busy;
    if (to.filename() == "original") return denied;
    return std::nullopt;
  };
  ops.remove_dir_fault = fault(ENOTEMPTY);
  ops.remove_file_fault = fault(EROFS);
  auto r = project_atomic_write(ops, dest, "new");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message,
            "atomic project replacement failed (Device or resource busy (os error 16)); moving the existing project "
            "to a rollback backup also failed: Permission denied (os error 13)"
                "; the existing project was left in place; empty rollback-backup cleanup also failed: Directory not "
                "empty (os error 39); an empty sibling directory may remain; temporary project cleanup also failed: "
                "Read-only file system (os error 30); a temporary sibling may remain");
  EXPECT_EQ(test_support::read_all(dest), "old");
}

// A saving process killed at any moment leaves the previous file or the new one, never a mix.
TEST(AtomicSave, KilledSaveLeavesOldOrNewFile) {
  test_support::TempDir dir;
  const fs::path dest = dir.path() / "p.velmora";
  const std::string a(200000, 'a');
  const std::string b(300000, 'b');
  ASSERT_TRUE(project_atomic_write(dest, a));
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) (void)project_atomic_write(dest, i % 2 == 0 ? b : a);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 1500));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string now = test_support::read_all(dest);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
  // The next save clears whatever temporaries the killed saves left.
  ASSERT_TRUE(project_atomic_write(dest, a));
  EXPECT_EQ(test_support::list_names(dir.path()), "p.velmora");
}

TEST(AtomicSave, ASaveRemovesTheTemporariesOfKilledSavesOnly) {
  test_support::TempDir dir;
  const std::string dead = std::to_string(test_support::exited_process_id());
  const std::string alive = std::to_string(::getpid());
  test_support::write_file(dir / (".velmora-project-tmp-" + dead + "-3"), "left by a killed save");
  test_support::write_file(dir / (".velmora-project-tmp-" + alive + "-4"), "a save in progress");
  fs::create_directory(dir / (".velmora-project-backup-" + dead + "-5"));  // kept: it may hold the original
  ASSERT_TRUE(project_atomic_write(dir / "other.velmora", "new"));
  EXPECT_EQ(test_support::list_names(dir.path()),
            ".velmora-project-backup-" + dead + "-5,.velmora-project-tmp-" + alive + "-4,other.velmora");
}

}  // namespace
}  // namespace velmora::models
