#include <gtest/gtest.h>

#include "velmora/cloud/error.hpp"

namespace velmora::cloud {
namespace {

TEST(CloudError, DisplayTexts) {
  EXPECT_EQ(cloud_error_fmt(CloudError::network("u: refused")), "network: u: refused");
  EXPECT_EQ(cloud_error_fmt(CloudError::server("", 404)), "server returned 404: ");  // empty body keeps the space
  EXPECT_EQ(cloud_error_fmt(CloudError::bad_response("x")), "bad response: x");
  EXPECT_EQ(cloud_error_fmt(CloudError::io(std::make_error_code(std::errc::timed_out), "slow")), "io: slow");
  EXPECT_EQ(cloud_error_fmt(CloudError::cancelled()), "cancelled");
}

TEST(CloudError, RetryableStatuses) {
  const struct {
    std::uint16_t status;
    bool retryable;
  } cases[] = {{404, false}, {429, true}, {499, false}, {500, true}, {503, true}};
  for (const auto& c : cases) EXPECT_EQ(CloudError::server("b", c.status).retryable, c.retryable) << c.status;
}

TEST(CloudError, ErrorBodyIsCutAtACharacterBoundary) {
  EXPECT_EQ(cut_error_body(std::string(300, 'a')), std::string(300, 'a'));
  EXPECT_EQ(cut_error_body(std::string(301, 'a')), std::string(300, 'a') + "\u2026");
  // "é" is two bytes; the 300th byte falls inside the last one, which is dropped whole.
  std::string body = std::string(299, 'a') + "\u00e9" + "zz";
  EXPECT_EQ(cut_error_body(body), std::string(299, 'a') + "\u2026");
}

TEST(CloudError, FromHttp) {
  HttpCallFailure none{false, "Connection refused", 0, std::nullopt};
  EXPECT_EQ(cloud_error_fmt(cloud_error_from_http("http://x/v1/me", none)), "network: http://x/v1/me: Connection refused");
  HttpCallFailure unreadable{true, "", 500, std::nullopt};
  EXPECT_EQ(cloud_error_fmt(cloud_error_from_http("u", unreadable)), "server returned 500: <unreadable error body>");
}

}  // namespace
}  // namespace velmora::cloud
