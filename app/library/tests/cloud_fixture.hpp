#pragma once
// The fake cloud service of the catalogue tests (the cloud client's own fake server underneath):
// each path answers what the test put there, and a path can be held until the test lets it go.

#include <archive.h>
#include <archive_entry.h>

#include <condition_variable>
#include <map>

#include "fixture.hpp"
#include "velmora/cloud/testing/fake_server.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/library/catalog.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::library::testing {

class FakeCloud {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool send_length = true;  // false: chunked, no Content-Length
  };

  FakeCloud() {
    server_.http().Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req.path, res); });
    server_.start();
  }
  ~FakeCloud() { release(); }

  void put(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  void put(const std::string& path, std::string body) { put(path, Answer{200, std::move(body), true}); }
  // Answers of every path become 503 (the service is down) or come back.
  void set_down(bool down) {
    std::lock_guard lock(mutex_);
    down_ = down;
  }
  // Requests for `path` wait until release().
  void hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_ = path;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_.clear();
    }
    changed_.notify_all();
  }
  bool wait_until_held(std::chrono::milliseconds limit = 10s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return holding_; });
  }
  std::string base() const { return server_.base(); }
  std::string url(const std::string& path) const { return server_.base() + path; }
  std::size_t count(const std::string& prefix) const { return server_.count(prefix); }
  cloud::testing::FakeServer& server() { return server_; }

 private:
  void answer(const std::string& path, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    if (!held_.empty() && path == held_) {
      holding_ = true;
      changed_.notify_all();
      changed_.wait(lock, [&] { return held_.empty() || server_.stopping(); });
      holding_ = false;
    }
    if (down_) {
      res.status = 503;
      return;
    }
    auto it = answers_.find(path);
    if (it == answers_.end()) {
      res.status = 404;
      return;
    }
    res.status = it->second.status;
    const std::string body = it->second.body;
    if (it->second.send_length) {
      res.set_content(body, "application/octet-stream");
    } else {
      res.set_chunked_content_provider("application/octet-stream", [body](std::size_t, httplib::DataSink& sink) {
        sink.write(body.data(), body.size());
        sink.done();
        return true;
      });
    }
  }

  cloud::testing::FakeServer server_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Answer> answers_;
  std::string held_;
  bool holding_ = false;
  bool down_ = false;
};

// A catalogue page that records what reached it.
template <class Row>
struct RecordingCatalogView : CatalogView<Row> {
  void set_catalog_status(const std::string& state, const std::string& text) override {
    states.push_back(state);
    message = text;
  }
  void set_catalog_rows(std::vector<Row> r, const std::string& state) override {
    rows = std::move(r);
    states.push_back(state);
    message.clear();
  }
  std::vector<std::string> states;
  std::string message;
  std::vector<Row> rows;
};

// {"entries":[...]} from entry objects.
inline std::string catalog_json(const std::vector<std::string>& entries) {
  std::string out = R"({"entries":[)";
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
  return out + "]}";
}
inline std::string entry_json(const std::string& id, const std::string& kind, const std::string& file_url,
                              const std::string& extra = "") {
  return R"({"id":")" + id + R"(","kind":")" + kind + R"(","name":"Name )" + id + R"(","file_url":")" + file_url + "\"" +
         extra + "}";
}

inline std::string tiny_png_bytes() {
  test_support::TempDir d("png");
  EXPECT_TRUE(make_still(d / "p.png", 6, 4));
  return test_support::read_all(d / "p.png");
}

inline std::string sha256_hex(const std::string& bytes) {
  test_support::TempDir d("sha");
  test_support::write_file(d / "f", bytes);
  return capture("sha256sum '" + (d / "f").string() + "'").substr(0, 64);
}

// A template bundle holding a one-slot template named `title`, its media `clip_bytes`.
inline std::string template_bundle_bytes(const std::string& title, const std::string& clip_bytes = "not really a video") {
  models::Project p = engine::project_new("t", 30, 1);
  models::MediaSource m{models::MediaId(5), "media/clip.mp4", 64, 36, {30, 1}, {30, {30, 1}}, false, false};
  models::project_insert_media(p, m);
  models::Track t;
  t.id = models::TrackId(1);
  t.name = "V1";
  models::timeline_add_track(p.timeline, t);
  auto clip = models::project_insert_media_clip(p, t.id, m.id, core::TimeRange({0, {30, 1}}, {30, {30, 1}}), {0, {30, 1}});
  EXPECT_TRUE(clip && models::project_set_clip_replaceable(p, *clip, models::Replaceable{}));
  models::TemplateMeta meta;
  meta.name = title;
  auto tmpl = models::template_new(std::move(p), meta);
  const std::string doc = *models::template_document_text(*tmpl);
  const std::pair<std::string, std::string> entries[] = {
      {"bundle.json", R"({"name": ")" + title + R"(", "format_version": 1, "min_schema_version": 2})"},
      {"template.velmorat", doc},
      {"media/clip.mp4", clip_bytes}};
  test_support::TempDir dir("bundle");
  const fs::path file = dir / "b.tar";
  archive* a = archive_write_new();
  archive_write_set_format_pax_restricted(a);
  archive_write_open_filename(a, file.c_str());
  for (const auto& [path, data] : entries) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, path.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
    archive_write_header(a, e);
    archive_write_data(a, data.data(), data.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
  return test_support::read_all(file);
}

}  // namespace velmora::library::testing
