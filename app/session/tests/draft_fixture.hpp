#pragma once
// A drafts root in a scratch folder, with real project files.

#include <filesystem>
#include <string>

#include "velmora/engine/engine.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/draft_store.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::session {

struct DraftsFixture {
  test_support::TempDir dir{"drafts"};
  fs::path root = dir / "projects";

  // A saved draft: its folder, project file and, unless `name` is empty, meta.json.
  fs::path add_draft(const std::string& id, const std::string& name = "") {
    const fs::path folder = root / id;
    fs::create_directories(folder);
    const fs::path project = folder / std::string(kProjectFileName);
    EXPECT_TRUE(models::project_save_to_file(engine::project_new("Project " + id, 30, 1), project));
    if (!name.empty()) test_support::write_file(folder / "meta.json", "{\"name\":\"" + name + "\"}");
    return project;
  }

  static void set_time(const fs::path& file, int seconds_ago) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
  }
};

}  // namespace velmora::session
