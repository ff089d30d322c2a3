#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include "draft_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/session/data_folder_drafts.hpp"

namespace velmora::session {
namespace {

using test_support::list_names;
using test_support::read_all;
using test_support::write_file;

class DraftStore : public ::testing::Test, public DraftsFixture {};

TEST_F(DraftStore, CreateMakesTheRootAndAnEmptyCanonicalFolder) {
  auto draft = create_draft_dir(root);
  ASSERT_TRUE(draft) << draft.error().message;
  const std::string id = draft->project.parent_path().filename();
  EXPECT_TRUE(is_canonical_draft_id(id));
  EXPECT_EQ(draft->project, root / id / "project.velmora");
  EXPECT_EQ(draft->canonical_folder, fs::canonical(root) / id);
  EXPECT_TRUE(fs::is_empty(draft->canonical_folder));
  // Not a draft until its project is saved.
  EXPECT_TRUE(list_drafts(root)->empty());
}

TEST_F(DraftStore, CreateRefusesARootThatIsALink) {
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", root);
  auto draft = create_draft_dir(root);
  ASSERT_FALSE(draft);
  EXPECT_EQ(draft.error().message, "draft root must not be a symlink: '" + root.string() + "'");
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

TEST_F(DraftStore, ListsNewestFirstWithNamesAndFallbacks) {
  const fs::path a = add_draft("a-1", "Trip to Lisbon");
  const fs::path b = add_draft("b-1");                         // no meta.json
  const fs::path c = add_draft("c-1", "   ");                  // a blank name
  const fs::path d = add_draft("d-1", "Same time, second");
  const fs::path e = add_draft("e-1", "Same time, first");
  set_time(a, 10);
  set_time(b, 3600);
  set_time(c, 7200);
  fs::last_write_time(e, fs::last_write_time(a) - std::chrono::seconds(100));
  fs::last_write_time(d, fs::last_write_time(e));
  // Not drafts: a tombstone, a name that is no id, a plain file named like one, a folder without
  // a project file, a folder whose project.velmora is missing but holds a folder.
  fs::create_directories(root / ".velmora-delete-1-2-3");
  fs::create_directories(root / "Holiday");
  write_file(root / "f-1", "x");
  fs::create_directories(root / "g-1");

  auto listed = list_drafts(root);
  ASSERT_TRUE(listed) << listed.error().message;
  std::vector<std::string> order;
  for (const auto& entry : *listed) order.push_back(entry.id + ":" + entry.name + ":" + entry.problem);
  EXPECT_EQ(order, (std::vector<std::string>{"a-1:Trip to Lisbon:", "d-1:Same time, second:", "e-1:Same time, first:",
                                             "b-1:Untitled project:", "c-1:Untitled project:"}));
  EXPECT_EQ((*listed)[0].project, root / "a-1" / "project.velmora");
}

TEST_F(DraftStore, DamagedDraftsAreListedWithTheirProblemAndNeverHideOthers) {
  add_draft("a-1", "Sound");
  add_draft("b-1");
  write_file(root / "b-1" / "meta.json", "{\"name\":");  // cut short
  add_draft("c-1");
  write_file(root / "c-1" / "meta.json", std::string(8193, ' '));
  add_draft("d-1");
  fs::create_directories(root / "d-1" / "meta.json");
  fs::create_directories(root / "e-1" / "project.velmora");
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", root / "f-1");

  auto listed = list_drafts(root);
  ASSERT_TRUE(listed) << listed.error().message;
  std::map<std::string, DraftEntry> by_id;
  for (const auto& e : *listed) by_id[e.id] = e;
  ASSERT_EQ(by_id.size(), 6u);
  EXPECT_EQ(by_id["a-1"].problem, "");
  EXPECT_EQ(by_id["b-1"].name, "Untitled project");
  EXPECT_EQ(by_id["b-1"].problem, "Its name file meta.json can't be read: EOF while parsing a value at line 1 column 8");
  EXPECT_EQ(by_id["c-1"].problem, "Its name file meta.json can't be read: it is larger than 8192 bytes");
  EXPECT_EQ(by_id["d-1"].problem, "Its name file meta.json can't be read: it is not a regular file");
  EXPECT_EQ(by_id["e-1"].problem, "This project folder can't be used: draft project path is not a regular file: '" +
                                      (fs::canonical(root) / "e-1" / "project.velmora").string() + "'");
  EXPECT_EQ(by_id["f-1"].problem, "This project folder can't be used: draft directory must not be a symlink");
  // Listing changed nothing.
  EXPECT_EQ(read_all(root / "b-1" / "meta.json"), "{\"name\":");
}

TEST_F(DraftStore, AnUnreadableFolderIsListedWithItsError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  add_draft("a-1", "Open");
  add_draft("b-1", "Locked");
  fs::permissions(root / "b-1", fs::perms::none);
  auto listed = list_drafts(root);
  fs::permissions(root / "b-1", fs::perms::owner_all);
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_NE((*listed)[1].problem.find("Permission denied"), std::string::npos) << (*listed)[1].problem;
}

TEST_F(DraftStore, MissingRootIsAnEmptyListAndALinkedRootAnError) {
  EXPECT_TRUE(list_drafts(root)->empty());
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", root);
  auto listed = list_drafts(root);
  ASSERT_FALSE(listed);
  EXPECT_EQ(listed.error().kind, DraftError::Kind::PermissionDenied);
}

TEST_F(DraftStore, DeleteRemovesOnlyThatFolderAndReportsAbsenceTheSecondTime) {
  const fs::path a = add_draft("a-1", "Keep");
  const fs::path b = add_draft("b-1", "Remove");
  auto removed = delete_draft_dir(root, b);
  ASSERT_TRUE(removed) << removed.error().message;
  EXPECT_TRUE(*removed);
  EXPECT_EQ(list_names(root), "a-1");
  auto again = delete_draft_dir(root, b);
  ASSERT_TRUE(again);
  EXPECT_FALSE(*again);
  EXPECT_TRUE(fs::exists(a));
}

TEST_F(DraftStore, DeleteNeverFollowsALinkOutOfTheRoot) {
  fs::create_directories(root);
  fs::create_directories(dir / "outside");
  write_file(dir / "outside" / "project.velmora", "precious");
  fs::create_directory_symlink(dir / "outside", root / "a-1");
  auto removed = delete_draft_dir(root, root / "a-1" / "project.velmora");
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error().kind, DraftError::Kind::PermissionDenied);
  EXPECT_EQ(removed.error().message, "draft directory must not be a symlink: '" + (fs::canonical(root) / "a-1").string() + "'");
  EXPECT_EQ(read_all(dir / "outside" / "project.velmora"), "precious");
  EXPECT_TRUE(fs::is_symlink(root / "a-1"));
}

TEST_F(DraftStore, DeleteRemovesLinksInsideTheDraftButNotTheirTargets) {
  add_draft("a-1");
  write_file(dir / "media.mp4", "video");
  fs::create_symlink(dir / "media.mp4", root / "a-1" / "media.mp4");
  ASSERT_TRUE(delete_draft_dir(root, root / "a-1" / "project.velmora"));
  EXPECT_FALSE(fs::exists(root / "a-1"));
  EXPECT_EQ(read_all(dir / "media.mp4"), "video");
}

TEST_F(DraftStore, DeleteRefusesPathsThatAreNoDraft) {
  add_draft("a-1");
  for (const fs::path& p : {root / "a-1" / ".." / "a-1" / "project.velmora", root / "a-1" / "meta.json",
                            dir / "a-1" / "project.velmora"}) {
    auto removed = delete_draft_dir(root, p);
    ASSERT_FALSE(removed) << p;
    EXPECT_EQ(removed.error().kind, DraftError::Kind::InvalidInput);
  }
  EXPECT_TRUE(fs::exists(root / "a-1" / "project.velmora"));
}

TEST_F(DraftStore, ImportCopiesAProjectIntoANewDraftNamedAfterTheFile) {
  const fs::path source = dir / "Summer cut.velmora";
  ASSERT_TRUE(models::project_save_to_file(engine::project_new("Summer", 25, 1), source));
  auto imported = import_project_file(root, source);
  ASSERT_TRUE(imported) << imported.error().message;
  EXPECT_EQ(read_all(*imported), read_all(source));
  EXPECT_EQ(read_all(imported->parent_path() / "meta.json"), R"({"name":"Summer cut"})");
  EXPECT_EQ(list_names(imported->parent_path()), "meta.json,project.velmora");
}

TEST_F(DraftStore, ImportRefusesFoldersFifosAndNonProjectsLeavingNoDraft) {
  fs::create_directories(dir / "folder.velmora");
  ::mkfifo((dir / "pipe.velmora").c_str(), 0600);
  write_file(dir / "notes.velmora", "not a project");
  for (const char* name : {"folder.velmora", "pipe.velmora"}) {
    auto imported = import_project_file(root, dir / name);
    ASSERT_FALSE(imported) << name;
    EXPECT_EQ(imported.error().message, "import source is not a regular file: '" + (dir / name).string() + "'");
  }
  auto imported = import_project_file(root, dir / "notes.velmora");
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error().message.rfind("import source is not a Velmora project: ", 0), 0u) << imported.error().message;
  EXPECT_FALSE(fs::exists(root));
}

TEST_F(DraftStore, DataFolderDraftsResolvesOnlyRealDrafts) {
  add_draft("a-1");
  DataFolderDrafts drafts(root);
  EXPECT_EQ(*drafts.project_path("a-1"), root / "a-1" / "project.velmora");
  EXPECT_FALSE(drafts.project_path("b-1"));      // absent
  EXPECT_FALSE(drafts.project_path("../a-1"));   // no draft id
  fs::create_directories(root / "c-1");
  EXPECT_FALSE(drafts.project_path("c-1"));      // never saved
}

TEST_F(DraftStore, RemovalFailuresAreLoggedAndReturned) {
  fs::create_directories(root);
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", root / "a-1");
  core::LogCapture log;
  DataFolderDrafts drafts(root);
  EXPECT_FALSE(drafts.remove("a-1"));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "draft deletion refused or failed"));
}

}  // namespace
}  // namespace velmora::session
