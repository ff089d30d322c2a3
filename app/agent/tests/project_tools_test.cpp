// The project tools against real draft folders and a scripted editor.

#include "velmora/agent/project_tools.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "drafts_at.hpp"
#include "engine_editor.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::agent {
namespace {

using core::Json;

struct Drafts {
  test_support::TempDir dir;
  fs::path root = dir.path() / "projects";
  std::shared_ptr<DraftStore> store = testing::drafts_at(root);
  testing::EngineEditor editor{engine::project_new("P", 30, 1)};
  core::CancelToken cancel;
  const fs::file_time_type now = fs::file_time_type::clock::now();

  fs::path add(const std::string& id, const std::string& meta, std::chrono::seconds age = std::chrono::seconds(0)) {
    const fs::path project = root / id / "project.velmora";
    test_support::write_file(project, "{}");
    if (!meta.empty()) test_support::write_file(root / id / "meta.json", meta);
    fs::last_write_time(project, now - age);
    return project;
  }
  std::string run(const std::string& tool, const Json& args) {
    auto r = execute_project_tool(&editor, *store, tool, args, std::nullopt, cancel);
    return r ? r->text : "error: " + r.error();
  }
};

TEST(ProjectTools, ListingSortsBoundsAndNames) {
  Drafts d;
  EXPECT_EQ(d.run("project_list_drafts", Json::object()), R"({"drafts":[],"status":"ok","total":0,"truncated":false})");
  d.add("a-1", R"({"name":"Old"})", std::chrono::seconds(100));
  d.add("b-1", R"({"name":"Same A"})", std::chrono::seconds(10));
  d.add("c-1", "", std::chrono::seconds(10));
  d.add(".velmora-delete-1-1", "");
  test_support::write_file(d.root / "notes.txt", "x");
  const Json listed = *core::json_parse(d.run("project_list_drafts", {{"limit", 2}}));
  ASSERT_EQ(listed["drafts"].size(), 2u);
  EXPECT_EQ(listed["drafts"][0]["draft_id"], "b-1");  // equal times: ascending project paths
  EXPECT_EQ(listed["drafts"][1]["name"], "Untitled project");
  EXPECT_EQ(listed["total"], 3);
  EXPECT_EQ(listed["truncated"], true);
  for (const char* bad : {R"({"limit": 0})", R"({"limit": 101})", R"({"limit": 5.0})", R"({"limit": null})"}) {
    EXPECT_EQ(d.run("project_list_drafts", *core::json_parse(bad)),
              "error: project_list_drafts argument 'limit' must be an integer from 1 through 100")
        << bad;
  }
  EXPECT_EQ(d.run("project_list_drafts", {{"n", 1}}), "error: project_list_drafts has an unknown argument");
}

TEST(ProjectTools, OpenChecksTheDraftAndWhatTheEditorOpened) {
  Drafts d;
  const fs::path project = d.add("a-1", R"({"name":"Trip"})");
  EXPECT_EQ(d.run("project_open", {{"draft_id", "ab"}}), "error: project_open argument 'draft_id' must contain 3 through 49 characters");
  EXPECT_EQ(d.run("project_open", {{"draft_id", "a-2"}}), "error: project_open failed: the requested app-owned draft does not exist");
  EXPECT_EQ(d.run("project_open", {{"draft_id", "zzz"}}), "error: project_open argument 'draft_id' must be a canonical app-owned draft ID");
  EXPECT_EQ(d.run("project_open", {{"draft_id", "a-1"}}),
            R"({"draft_id":"a-1","missing_media_count":0,"project_name":"Opened","status":"ok"})");
  EXPECT_EQ(d.editor.opened.back(), project);
  d.editor.open_answer = OpenProjectAck{d.root / "b-1" / "project.velmora", "Other", 0};
  EXPECT_EQ(d.run("project_open", {{"draft_id", "a-1"}}),
            "error: project_open opened a project, but its draft identity did not match the request; the current session was replaced");
  d.editor.open_answer = core::Result<OpenProjectAck, std::string>(
      core::err(std::string("open project request timed out after worker claim; outcome unknown after 30000 ms")));
  EXPECT_EQ(d.run("project_open", {{"draft_id", "a-1"}}),
            "error: project_open was dispatched, but the editor did not confirm its result; outcome unknown: the project may have opened");
  // A draft folder that is a link is refused.
  fs::create_directories(d.dir.path() / "elsewhere");
  test_support::write_file(d.dir.path() / "elsewhere" / "project.velmora", "{}");
  fs::create_directory_symlink(d.dir.path() / "elsewhere", d.root / "c-1");
  EXPECT_EQ(d.run("project_open", {{"draft_id", "c-1"}}),
            "error: project_open failed: the requested app-owned draft could not be safely resolved");
}

TEST(ProjectTools, SaveConfirmsTheDraft) {
  Drafts d;
  EXPECT_EQ(d.run("project_save", Json::object()), "error: project_save failed: no app-owned draft is bound");
  EXPECT_EQ(d.run("project_save", {{"x", 1}}), "error: project_save does not accept arguments");
  d.editor.save_answer = SaveProjectAck{d.root / "a-1" / "project.velmora", false};
  EXPECT_EQ(d.run("project_save", Json::object()), R"({"dirty":false,"draft_id":"a-1","status":"ok"})");
  d.editor.save_answer = SaveProjectAck{d.dir.path() / "loose.velmora", false};
  EXPECT_EQ(d.run("project_save", Json::object()),
            "error: project_save could not confirm an app-owned draft identity after saving");
  d.cancel.cancel();
  EXPECT_EQ(d.run("project_list_drafts", Json::object()), "error: cancelled before project_list_drafts could run");
  EXPECT_EQ(d.run("project_import_media", {{"path", "/x.mp4"}}), "error: project_import_media was cancelled before it started");
}

TEST(ProjectTools, ImportChecksWhatTheEditorAcknowledged) {
  Drafts d;
  const fs::path media = d.dir.path() / "clip.mp4";
  test_support::write_file(media, "data");
  const fs::path other = d.dir.path() / "other.mp4";
  test_support::write_file(other, "data");
  d.editor.import_answer = ImportMediaAck{other, 3};
  EXPECT_EQ(d.run("project_import_media", {{"path", media.string()}}),
            "error: project_import_media acknowledged a different source file; media may have been imported");
  d.editor.import_answer = ImportMediaAck{media, 0};
  EXPECT_EQ(d.run("project_import_media", {{"path", media.string()}}),
            "error: project_import_media returned an invalid media identity; media may have been imported");
  d.editor.import_answer = core::Result<ImportMediaAck, std::string>(
      core::err(std::string("import media request failed: preview worker is not running; not started")));
  EXPECT_EQ(d.run("project_import_media", {{"path", media.string()}}), "error: project_import_media failed before the editor started it");
  EXPECT_EQ(d.run("project_import_media", {{"path", "relative.mp4"}}), "error: project_import_media argument 'path' must be absolute");
  EXPECT_EQ(import_path_display_text("/a/\xE2\x80\xAE" "b.mp4"), "/a/\xEF\xBF\xBD" "b.mp4");
  EXPECT_FALSE(import_path_display_text("/a/../b.mp4").has_value());
}

}  // namespace
}  // namespace velmora::agent
