// Media generation on a fake hosted queue and on the fake cloud service: submitted, polled,
// fetched.

#include <gtest/gtest.h>

#include <atomic>

#include "velmora/cloud/testing/fake_server.hpp"
#include "json_read.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/client.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/generate.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeServer;

core::Json j(std::string_view text) { return *json::parse_strict(text); }

TEST(HostedQueue, SubmitPollFetch) {
  FakeServer q;
  std::atomic<int> polls{0};
  q.http().Post(R"(/fal-ai/ltx-video)", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"request_id":"r#1"})", "application/json");
  });
  q.http().Get(R"(/fal-ai/ltx-video/requests/r#1/status)", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(++polls < 2 ? R"({"status":"IN_PROGRESS"})" : R"({"status":"COMPLETED"})", "application/json");
  });
  q.http().Get(R"(/fal-ai/ltx-video/requests/r#1)", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"video":{"url":")" + q.base() + R"(/out.mp4"}})", "application/json");
  });
  q.http().Get("/out.mp4", [](const httplib::Request&, httplib::Response& res) { res.set_content("clip", "video/mp4"); });
  q.start();

  auto backend = hosted_queue_client_new("k", q.base());
  MediaGenerationBackend& b = *backend;
  auto job = b.submit(GenerationKind::Video, GenerateRequest{"waves", "", 5.0, "idem"});
  ASSERT_TRUE(job) << cloud_error_fmt(job.error());
  EXPECT_EQ(job->id, "fal-ai/ltx-video#r#1");
  EXPECT_EQ(job->status, JobStatus::Running);
  EXPECT_EQ(q.requests()[0].body, R"({"duration":5.0,"prompt":"waves"})");
  EXPECT_EQ(q.requests()[0].header("Authorization"), "Key k");

  auto first = b.poll(job->id);
  // The queue's request id travels as one path segment, its "#" encoded.
  EXPECT_EQ(q.requests().back().path, "/fal-ai/ltx-video/requests/r%231/status");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, JobStatus::Running);
  auto done = b.poll(job->id);
  ASSERT_TRUE(done) << cloud_error_fmt(done.error());
  EXPECT_EQ(done->status, JobStatus::Succeeded);

  test_support::TempDir dir;
  core::CancelToken cancel;
  ASSERT_TRUE(cloud_download_to_file(*done->result_url, dir / "ai/clip.mp4", cancel, nullptr));
  EXPECT_EQ(test_support::read_all(dir / "ai/clip.mp4"), "clip");

  auto malformed = b.poll("no-hash");
  EXPECT_EQ(cloud_error_fmt(malformed.error()), "bad response: malformed fal job id: no-hash");
}

TEST(HostedQueue, RequestBodiesAndRefusals) {
  FakeServer q;
  q.http().Post(R"(/(.+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.path == "/numeric" ? R"({"request_id":5})" : R"({"request_id":"x"})", "application/json");
  });
  q.start();
  HostedQueueClient c("k", q.base());
  ASSERT_TRUE(c.submit(GenerationKind::Speech, GenerateRequest{"say", "", std::nullopt, ""}));
  EXPECT_EQ(q.requests().back().path, "/fal-ai/kokoro");
  EXPECT_EQ(q.requests().back().body, R"({"text":"say"})");
  ASSERT_TRUE(c.submit(GenerationKind::Image, GenerateRequest{"cat", "", 3.0, ""}));
  EXPECT_EQ(q.requests().back().body, R"({"prompt":"cat"})");
  auto numeric = c.submit(GenerationKind::Image, GenerateRequest{"cat", "numeric", std::nullopt, ""});
  ASSERT_FALSE(numeric);
  EXPECT_EQ(numeric.error().text, q.base() + "/numeric: no request_id");
}

TEST(HostedQueue, ResultMediaUrl) {
  const struct {
    const char* result;
    std::optional<std::string> url;
  } cases[] = {{R"({"images":[],"video":{"url":"v"}})", "v"},
               {R"({"images":[{"url":null}],"audio":{"url":"a"}})", "a"},
               {R"({"images":[{"url":""}]})", ""},
               {R"({"images":[]})", std::nullopt},
               {R"({"audio_file":{"url":"f"},"url":"top"})", "f"},
               {R"({"url":3})", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(hosted_queue_result_media_url(j(c.result)), c.url) << c.result;
}

TEST(AccountGeneration, SubmitAndPoll) {
  FakeServer s;
  s.http().Post("/v1/generate/tts", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"id":"j9","status":"pending","credits_charged":3})", "application/json");
  });
  s.http().Get("/v1/jobs/j9", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"(["j9","succeeded","https://r/out.wav"])", "application/json");
  });
  s.http().Post("/v1/generate/image", [](const httplib::Request&, httplib::Response& res) {
    res.status = 402;
    res.set_content("out of credits", "text/plain");
  });
  s.start();
  CloudAccountClient c = cloud_account_client_new(s.base(), "tok");
  MediaGenerationBackend& b = c;
  auto job = b.submit(GenerationKind::Speech, GenerateRequest{"hello", "", std::nullopt, "desktop-1-0"});
  ASSERT_TRUE(job);
  EXPECT_EQ(job->credits_charged, 3);
  EXPECT_EQ(s.requests()[0].body, R"({"idempotency_key":"desktop-1-0","model":"","prompt":"hello"})");
  auto polled = b.poll("j9");
  ASSERT_TRUE(polled);
  EXPECT_EQ(polled->result_url, "https://r/out.wav");
  auto refused = b.submit(GenerationKind::Image, GenerateRequest{"x", "", std::nullopt, "k"});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().status, 402);
}

}  // namespace
}  // namespace velmora::cloud
