#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "draft_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/session/editing_session.hpp"

namespace velmora::session {
namespace {

using test_support::list_names;

// Runs every closure at once, on the posting thread.
struct ImmediatePoster final : core::UiPoster {
  core::Result<void, std::string> post(std::function<void()> closure) override {
    closure();
    return {};
  }
};

struct RecordingView final : SessionView {
  std::vector<std::string> events;
  DraftListing last_listing;
  void show_drafts(DraftListing listing) override {
    events.push_back("drafts:" + std::to_string(listing.drafts.size()));
    last_listing = std::move(listing);
  }
  void show_launch_screen() override { events.push_back("launch"); }
  void show_message(std::string message) override { events.push_back("message:" + message); }
  void quit_ready() override { events.push_back("quit"); }
};

// The preview worker as the session sees it: answers from a script, saves real files.
struct FakeHost final : ProjectHost {
  std::vector<std::string> calls;
  std::string fail_new_session, fail_open, fail_save;
  std::optional<fs::path> bound;
  std::mutex mutex;
  std::condition_variable released_cv;
  bool hold_saves = false, released = false;

  core::Result<void, std::string> new_session() override {
    calls.push_back("new_session");
    if (!fail_new_session.empty()) return core::err(fail_new_session);
    bound.reset();
    return {};
  }
  core::Result<void, std::string> open(const fs::path& project) override {
    calls.push_back("open:" + project.string());
    if (!fail_open.empty()) return core::err(fail_open);
    bound = project;
    return {};
  }
  core::Result<fs::path, std::string> save(const std::optional<fs::path>& path) override {
    {
      std::unique_lock lock(mutex);
      released_cv.wait(lock, [&] { return !hold_saves || released; });
    }
    calls.push_back("save:" + (path ? path->string() : std::string("bound")));
    if (!fail_save.empty()) return core::err(fail_save);
    const fs::path target = path ? *path : *bound;
    EXPECT_TRUE(models::project_save_to_file(engine::project_new("Saved", 30, 1), target));
    bound = target;
    return target;
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    released_cv.notify_all();
  }
};

class EditingSession : public ::testing::Test, public DraftsFixture {
 protected:
  std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<DataFolderDrafts> drafts = std::make_shared<DataFolderDrafts>(root);
  SessionEnv env{std::make_shared<ImmediatePoster>(), view, drafts, host, nullptr};

  void handle(SessionRequest r) { handle_session_request(env, std::move(r)); }
};

TEST_F(EditingSession, NewProjectStartsAnEmptySessionAndSavesItIntoANewDraft) {
  handle(req::NewProject{});
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[0], "new_session");
  const fs::path saved = host->bound.value();
  EXPECT_EQ(host->calls[1], "save:" + saved.string());
  EXPECT_EQ(saved.parent_path().parent_path(), root);
  EXPECT_TRUE(is_canonical_draft_id(saved.parent_path().filename().string()));
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_TRUE(view->events.empty());
}

TEST_F(EditingSession, ANewProjectTheWorkerRefusesLeavesNoDraftAndSaysWhy) {
  host->fail_new_session = "Your changes couldn't be saved, so the current project stays open: disk full";
  handle(req::NewProject{});
  EXPECT_EQ(host->calls, std::vector<std::string>{"new_session"});
  EXPECT_EQ(list_names(root), "");
  EXPECT_EQ(view->events, std::vector<std::string>{"message:" + host->fail_new_session});
}

TEST_F(EditingSession, ADraftThatCannotBeCreatedIsLoggedAndShown) {
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", root);
  core::LogCapture log;
  handle(req::NewProject{});
  EXPECT_TRUE(host->calls.empty());
  const std::string reason = "draft root must not be a symlink: '" + root.string() + "'";
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "couldn't create a new project: " + reason));
  EXPECT_EQ(view->events, std::vector<std::string>{"message:Couldn't create a new project: " + reason});
}

TEST_F(EditingSession, OpensADraftByIdAndRefusesOneThatIsNotThere) {
  const fs::path project = add_draft("a-1", "Trip");
  handle(req::OpenDraft{"a-1"});
  EXPECT_EQ(host->calls, std::vector<std::string>{"open:" + project.string()});
  handle(req::OpenDraft{"b-1"});
  ASSERT_EQ(view->events.size(), 1u);
  EXPECT_EQ(view->events[0].rfind("message:Couldn't open the project: draft directory does not exist", 0), 0u) << view->events[0];
  host->fail_open = "Couldn't open it: damaged";
  handle(req::OpenDraft{"a-1"});
  EXPECT_EQ(view->events.back(), "message:Couldn't open it: damaged");
}

TEST_F(EditingSession, ImportCopiesTheFileIntoADraftAndOpensIt) {
  const fs::path source = dir / "Cut.velmora";
  ASSERT_TRUE(models::project_save_to_file(engine::project_new("Cut", 30, 1), source));
  handle(req::ImportFile{source});
  ASSERT_EQ(host->calls.size(), 1u);
  EXPECT_EQ(host->calls[0].rfind("open:" + root.string(), 0), 0u);
  EXPECT_EQ(read_draft_name(host->bound->parent_path()), "Cut");
  handle(req::ImportFile{dir / "missing.velmora"});
  ASSERT_EQ(view->events.size(), 1u);
  EXPECT_EQ(view->events[0].rfind("message:Couldn't import missing.velmora: open import source", 0), 0u) << view->events[0];
}

TEST_F(EditingSession, DeleteRemovesTheDraftAndListsAgain) {
  add_draft("a-1");
  add_draft("b-1");
  handle(req::DeleteDraft{"a-1", ""});
  EXPECT_EQ(list_names(root), "b-1");
  EXPECT_EQ(view->events, std::vector<std::string>{"drafts:1"});
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(EditingSession, DeletingTheOpenProjectClosesItSoNothingSavesIntoItAgain) {
  const fs::path project = add_draft("a-1");
  handle(req::DeleteDraft{"a-1", project.string()});
  EXPECT_EQ(host->calls, std::vector<std::string>{"new_session"});
  EXPECT_EQ(view->events, std::vector<std::string>{"drafts:0"});
}

TEST_F(EditingSession, ARefusedDeletionIsShownAndTheListStillComes) {
  fs::create_directories(root);
  fs::create_directories(dir / "outside");
  fs::create_directory_symlink(dir / "outside", root / "a-1");
  handle(req::DeleteDraft{"a-1", ""});
  ASSERT_EQ(view->events.size(), 2u);
  EXPECT_EQ(view->events[0].rfind("message:Couldn't delete the project: draft directory must not be a symlink", 0), 0u);
  EXPECT_EQ(view->events[1], "drafts:1");  // the link is listed, with its problem
  EXPECT_TRUE(fs::exists(dir / "outside"));
}

TEST_F(EditingSession, GoingHomeSavesFirstAndStaysInTheEditorWhenThatFails) {
  const fs::path project = add_draft("a-1");
  host->bound = project;
  handle(req::GoHome{true});
  EXPECT_EQ(host->calls, std::vector<std::string>{"save:bound"});
  EXPECT_EQ(view->events, (std::vector<std::string>{"drafts:1", "launch"}));

  view->events.clear();
  host->fail_save = "save failed for x: No space left on device";
  handle(req::GoHome{true});
  EXPECT_EQ(view->events,
            std::vector<std::string>{"message:Your project couldn't be saved, so it stays open: " + host->fail_save});
}

TEST_F(EditingSession, AFailedSaveOnQuitIsShownAndQuitIsCancelled) {
  host->bound = add_draft("a-1");
  host->fail_save = "save failed for x: Permission denied (os error 13)";
  handle(req::Quit{true});
  EXPECT_EQ(view->events,
            std::vector<std::string>{"message:Velmora didn't quit because your project couldn't be saved: " + host->fail_save});
  host->fail_save.clear();
  handle(req::Quit{true});
  EXPECT_EQ(view->events.back(), "quit");
  host->calls.clear();
  handle(req::Quit{false});  // nothing bound: nothing to save
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(view->events.back(), "quit");
}

TEST_F(EditingSession, ListingFailuresAreShownInsteadOfAnEmptyList) {
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", root);
  core::LogCapture log;
  const DraftListing listing = list_for_launch_screen(*drafts);
  EXPECT_TRUE(listing.drafts.empty());
  EXPECT_EQ(listing.error, "draft root must not be a symlink: '" + root.string() + "'");
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "draft listing failed"));
}

TEST_F(EditingSession, TheThreadHandlesRequestsInOrderAndQuitWaitsForTheSaveInFlight) {
  host->bound = add_draft("a-1");
  host->hold_saves = true;
  auto worker = SessionWorker::start(env);
  ASSERT_TRUE(worker);
  (void)(*worker)->sender().send(req::GoHome{true});
  (void)(*worker)->sender().send(req::Quit{true});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(view->events.empty());  // both wait behind the first save
  host->release();
  (*worker)->stop();                  // after the queued requests
  EXPECT_EQ(view->events, (std::vector<std::string>{"drafts:1", "launch", "quit"}));
  EXPECT_EQ(host->calls, (std::vector<std::string>{"save:bound", "save:bound"}));
  (*worker)->stop();  // twice is fine
}

}  // namespace
}  // namespace velmora::session
