// AI media with a scripted generation back-end and the fake cloud for results: rows, busy flag,
// thumbnails, imports confirmed by the preview worker, failures and the back-end choice.

#include <deque>

#include "cloud_fixture.hpp"
#include "velmora/library/ai_media.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct Row {
  bool speech;
  std::string kind, prompt;
  std::vector<std::string> states{"generating"};
  SharedPicture thumbnail;
};

struct AiView final : AiMediaView {
  void set_backend(const std::string& h, bool a) override {
    hint = h;
    available = a;
    ++backend_posts;
  }
  void set_busy(bool b) override { busy.push_back(b); }
  void set_status_message(const std::string& m) override { messages.push_back(m); }
  void add_result(bool speech, const std::string& kind, const std::string& prompt) override {
    rows.push_back(Row{speech, kind, prompt, {"generating"}, nullptr});
  }
  void set_result_state(bool speech, std::size_t i, const std::string& s) override { row(speech, i).states.push_back(s); }
  void set_result_thumbnail(bool speech, std::size_t i, const SharedPicture& p) override { row(speech, i).thumbnail = p; }
  Row& row(bool speech, std::size_t i) {
    std::size_t n = 0;
    for (Row& r : rows) {
      if (r.speech == speech && n++ == i) return r;
    }
    throw std::out_of_range("no such row");
  }
  std::string hint;
  bool available = false;
  int backend_posts = 0;
  std::vector<bool> busy;
  std::vector<std::string> messages;
  std::vector<Row> rows;
};

// Answers submit and each poll from a script of jobs.
struct ScriptedBackend final : cloud::MediaGenerationBackend {
  explicit ScriptedBackend(std::deque<core::Result<cloud::Job, cloud::CloudError>> s) : script(std::move(s)) {}
  core::Result<cloud::Job, cloud::CloudError> submit(cloud::GenerationKind, const cloud::GenerateRequest& r) override {
    requests.push_back(r);
    return next();
  }
  core::Result<cloud::Job, cloud::CloudError> poll(const std::string&) override { return next(); }
  core::Result<cloud::Job, cloud::CloudError> next() {
    auto j = std::move(script.front());
    if (script.size() > 1) script.pop_front();
    return j;
  }
  std::deque<core::Result<cloud::Job, cloud::CloudError>> script;
  std::vector<cloud::GenerateRequest> requests;
};

cloud::Job job(cloud::JobStatus s, std::optional<std::string> url = std::nullopt, std::optional<std::string> e = std::nullopt) {
  return cloud::Job{"j1", s, std::move(url), 0, std::move(e)};
}

struct AiRig {
  FakeCloud cloud;
  Storage storage;
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  AiView view;
  std::shared_ptr<cloud::DownloadCache> cache =
      cloud::download_cache_new(storage.cache(settings::CacheId::Download), 1ULL << 30);
  MediaBackendChoice::Kind choice = MediaBackendChoice::Kind::OwnKey;
  std::deque<core::Result<cloud::Job, cloud::CloudError>> script;
  std::vector<fs::path> imported;
  std::optional<std::string> refusal;
  std::unique_ptr<AiMediaWorker> worker;

  void start(std::chrono::seconds deadline = std::chrono::seconds(600)) {
    AiMediaWorkerEnv env;
    env.poster = poster;
    env.view = &view;
    env.cache = cache;
    env.import_media = [this](const fs::path& f, const core::CancelToken&) -> core::Result<void, std::string> {
      if (refusal) return core::err(*refusal);
      imported.push_back(f);
      return {};
    };
    env.choose_backend = [this] { return MediaBackendChoice{choice, "k", std::nullopt}; };
    env.make_backend = [this](const MediaBackendChoice&) -> std::unique_ptr<cloud::MediaGenerationBackend> {
      return std::make_unique<ScriptedBackend>(script);
    };
    env.poll_interval = std::chrono::milliseconds(1);
    env.deadline = deadline;
    worker = std::move(*spawn_ai_media_worker(std::move(env)));
    ASSERT_TRUE(poster->pump_until([&] { return view.backend_posts == 1; }));  // published once at start
  }
  // Sends a request and waits until the worker has handled it and its posts have run.
  // (A generation publishes the back-end status once itself; a status refresh follows it.)
  void send(AiMediaRequest r) {
    const int expected = view.backend_posts + (std::holds_alternative<AiMediaGenerate>(r) ? 2 : 1);
    ASSERT_TRUE(worker->sender().send(std::move(r)));
    ASSERT_TRUE(worker->sender().send(AiMediaRefreshStatus{}));
    ASSERT_TRUE(poster->pump_until([&] { return view.backend_posts >= expected; }));
  }
};

TEST(AiMedia, ErrorSentences) {
  using cloud::CloudError;
  EXPECT_EQ(generation_error_message(CloudError::network("x")), "Couldn't reach the generation service.");
  EXPECT_EQ(generation_error_message(CloudError::server("", 401)), "Session expired \u2014 sign in again.");
  EXPECT_EQ(generation_error_message(CloudError::server("", 402)), "Out of credits \u2014 buy a pack in Settings > Account.");
  EXPECT_EQ(generation_error_message(CloudError::server("", 500)), "The generation service said no (500).");
  EXPECT_EQ(generation_error_message(CloudError::bad_response("x")), "Generation failed \u2014 try again.");
  EXPECT_FALSE(ai_media_import_request("image", -1));
}

TEST(AiMedia, AnImageIsGeneratedThumbnailedAndImportedOnceThePreviewWorkerHasIt) {
  AiRig rig;
  rig.cloud.put("/r/out.PNG", tiny_png_bytes());  // the query is not part of the path
  const std::string url = rig.cloud.url("/r/out.PNG") + "?sig=1";
  rig.script = {job(cloud::JobStatus::Pending), job(cloud::JobStatus::Succeeded, url)};
  rig.start();
  rig.send(AiMediaGenerate{"image", "a red square"});
  ASSERT_EQ(rig.view.rows.size(), 1U);
  EXPECT_EQ(rig.view.rows[0].kind, "image");
  EXPECT_EQ(rig.view.rows[0].states, (std::vector<std::string>{"generating", "ready"}));
  EXPECT_EQ(rig.view.busy, (std::vector<bool>{true, false}));
  ASSERT_TRUE(rig.view.rows[0].thumbnail);
  EXPECT_EQ(rig.view.rows[0].thumbnail->width, 6U);
  rig.send(*ai_media_import_request("image", 0));
  ASSERT_EQ(rig.imported.size(), 1U);
  EXPECT_EQ(rig.imported[0].extension(), ".png");
  EXPECT_EQ(rig.view.rows[0].states.back(), "imported");
  // Again: the cached file, nothing fetched.
  const std::size_t fetched = rig.cloud.count("/r/");
  rig.refusal = "no project is open";
  rig.send(*ai_media_import_request("image", 0));
  EXPECT_EQ(rig.cloud.count("/r/"), fetched);
  EXPECT_EQ(rig.view.messages.back(), "Couldn't add the result to the project: no project is open");
  EXPECT_EQ(rig.view.rows[0].states.back(), "imported");  // unchanged by the refusal
}

TEST(AiMedia, FailuresTimeOutsAndNoBackEnd) {
  AiRig rig;
  rig.script = {job(cloud::JobStatus::Failed, std::nullopt, std::string("NSFW"))};
  rig.start(std::chrono::seconds(0));
  rig.send(AiMediaGenerate{"tts", "hello"});
  ASSERT_EQ(rig.view.rows.size(), 1U);
  EXPECT_TRUE(rig.view.rows[0].speech);
  EXPECT_EQ(rig.view.rows[0].states.back(), "failed");
  EXPECT_EQ(rig.view.messages.back(), "NSFW");
  rig.send(*ai_media_import_request("tts", 0));  // a failed row has nothing to import
  EXPECT_TRUE(rig.imported.empty());

  rig.script = {job(cloud::JobStatus::Pending)};
  rig.send(AiMediaGenerate{"video", "waves"});
  EXPECT_EQ(rig.view.messages.back(), "Generation timed out \u2014 try again.");
  rig.script = {job(cloud::JobStatus::Succeeded, std::string())};
  rig.send(AiMediaGenerate{"video", "waves"});
  EXPECT_EQ(rig.view.messages.back(), "The provider returned no media.");

  rig.choice = MediaBackendChoice::Kind::Off;
  const std::size_t rows = rig.view.rows.size();
  rig.send(AiMediaGenerate{"image", "x"});
  EXPECT_EQ(rig.view.rows.size(), rows);  // no row
  EXPECT_EQ(rig.view.messages.back(), "Sign in (Settings > Account) or add a key for the hosted model queue to generate.");
  EXPECT_FALSE(rig.view.available);
}

struct NoKeyring final : cloud::SecretStore {
  core::Result<void, std::string> open() override { return {}; }
  core::Result<std::optional<std::string>, std::string> read() override { return secret; }
  core::Result<void, std::string> write(const std::string&) override { return {}; }
  core::Result<bool, std::string> remove() override { return false; }
  std::optional<std::string> secret;
};

TEST(AiMedia, TheOwnKeyWinsOverTheAccount) {
  test_support::TempDir home("home");
  cloud::testing::ScopedEnv env("HOME", home.path().string());
  cloud::testing::ScopedEnv key_var("FAL_TEST_KEY", std::nullopt);
  NoKeyring keyring;
  keyring.secret = R"({"access_token":"a","refresh_token":"r","expires_at":99999999999})";
  test_support::write_file(home / ".velmora/config.toml", "[providers.fal]\napi_key = \"own\"\n");
  EXPECT_EQ(ai_media_choose_backend(keyring).kind, MediaBackendChoice::Kind::OwnKey);
  test_support::write_file(home / ".velmora/config.toml", "[providers.fal]\napi_key = \"\"\n");
  EXPECT_EQ(ai_media_choose_backend(keyring).kind, MediaBackendChoice::Kind::Account);
  keyring.secret.reset();
  EXPECT_EQ(ai_media_choose_backend(keyring).kind, MediaBackendChoice::Kind::Off);
}

}  // namespace
}  // namespace velmora::library
