// Downloads against the fake server: progress, the announced length enforced, errors that leave
// no file behind, cancellation of a stalled server, and a planted link never followed.

#include <gtest/gtest.h>

#include <thread>

#include "velmora/cloud/testing/fake_server.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/client.hpp"
#include "velmora/cloud/download.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeServer;
using test_support::TempDir;

struct Files {
  FakeServer server;
  Files() {
    server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1000000, 'b'), "application/octet-stream");
    });
    server.http().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset < 30) {
          sink.write("0123456789", 10);
        } else {
          sink.done();
        }
        return true;
      });
    });
    server.http().Get("/short", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(std::string(500, 's').data(), 500);
        return false;  // the connection closes halfway
      });
    });
    server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    server.http().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset == 0) sink.write("abc", 3);
        while (!server.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
      });
    });
    server.start();
  }
  std::string url(const std::string& path) const { return server.base() + path; }
};

TEST(Download, ProgressAndPlacement) {
  Files f;
  TempDir dir;
  core::CancelToken cancel;
  std::vector<float> reports;
  DownloadProgress progress{[&](float v) { reports.push_back(v); }, 0.0F};
  const fs::path dest = dir / "sub/big.bin";
  ASSERT_TRUE(cloud_download_to_file(f.url("/big"), dest, cancel, &progress));
  EXPECT_EQ(fs::file_size(dest), 1000000U);
  EXPECT_FALSE(fs::exists(download_part_path(dest)));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 1.0F);
  for (std::size_t i = 1; i + 1 < reports.size(); ++i) EXPECT_GE(reports[i] - reports[i - 1], 0.05F);

  std::vector<float> none;
  DownloadProgress quiet{[&](float v) { none.push_back(v); }, 0.0F};
  ASSERT_TRUE(cloud_download_to_file(f.url("/chunked"), dir / "c.txt", cancel, &quiet));
  EXPECT_EQ(test_support::read_all(dir / "c.txt"), "012345678901234567890123456789");
  EXPECT_TRUE(none.empty());  // no announced length, no progress
}

TEST(Download, TruncatedBodyIsRefusedAndTheOldFileStays) {
  Files f;
  TempDir dir;
  test_support::write_file(dir / "a.bin", "previous");
  core::CancelToken cancel;
  auto r = cloud_download_to_file(f.url("/short"), dir / "a.bin", cancel, nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, CloudError::Kind::Network);
  EXPECT_EQ(r.error().text.rfind("download stream: ", 0), 0U) << r.error().text;
  EXPECT_EQ(test_support::read_all(dir / "a.bin"), "previous");
  EXPECT_FALSE(fs::exists(dir / "a.bin.part"));
}

TEST(Download, ErrorStatusWritesNothing) {
  Files f;
  TempDir dir;
  core::CancelToken cancel;
  auto r = cloud_download_to_file(f.url("/missing"), dir / "m.bin", cancel, nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(cloud_error_fmt(r.error()), "server returned 404: no such file");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Download, CancelBeforeAndDuringAStall) {
  Files f;
  TempDir dir;
  core::CancelToken cancel;
  cancel.cancel();
  auto before = cloud_download_to_file(f.url("/big"), dir / "x.bin", cancel, nullptr);
  ASSERT_FALSE(before);
  EXPECT_EQ(before.error().kind, CloudError::Kind::Cancelled);
  EXPECT_TRUE(fs::is_empty(dir.path()));

  cancel.reset();
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel.cancel();
  });
  auto during = cloud_download_to_file(f.url("/stall"), dir / "y.bin", cancel, nullptr);
  canceller.join();
  ASSERT_FALSE(during);
  EXPECT_EQ(during.error().kind, CloudError::Kind::Cancelled);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Download, APlantedPartLinkIsNotFollowed) {
  Files f;
  TempDir dir;
  test_support::write_file(dir / "victim", "keep me");
  fs::create_symlink(dir / "victim", dir / "c.txt.part");
  core::CancelToken cancel;
  ASSERT_TRUE(cloud_download_to_file(f.url("/chunked"), dir / "c.txt", cancel, nullptr));
  EXPECT_EQ(test_support::read_all(dir / "victim"), "keep me");
  EXPECT_EQ(test_support::read_all(dir / "c.txt"), "012345678901234567890123456789");
}

}  // namespace
}  // namespace velmora::cloud
