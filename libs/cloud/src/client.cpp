// The cloud service API: one function per endpoint.

#include "velmora/cloud/client.hpp"

#include "client_call.hpp"
#include "http/agent.hpp"

namespace velmora::cloud {

namespace {

http::Request get(std::string url, std::vector<http::Header> headers = {}) {
  http::Request r;
  r.url = std::move(url);
  r.headers = std::move(headers);
  return r;
}

}  // namespace

CloudClient::CloudClient(std::string base_url, std::optional<fs::path> catalog_cache_dir)
    : base_url_(http::trim_trailing_slashes(base_url)),
      catalog_cache_dir_(std::move(catalog_cache_dir)),
      agent_(std::make_unique<http::Agent>()) {}
CloudClient::~CloudClient() = default;
CloudClient::CloudClient(CloudClient&&) noexcept = default;
CloudClient& CloudClient::operator=(CloudClient&&) noexcept = default;

CloudAccountClient::CloudAccountClient(std::string base_url, std::string token)
    : base_url_(http::trim_trailing_slashes(base_url)), token_(std::move(token)), agent_(std::make_unique<http::Agent>()) {}
CloudAccountClient::~CloudAccountClient() = default;
CloudAccountClient::CloudAccountClient(CloudAccountClient&&) noexcept = default;
CloudAccountClient& CloudAccountClient::operator=(CloudAccountClient&&) noexcept = default;

core::Result<Job, CloudError> CloudAccountClient::submit(GenerationKind kind, const GenerateRequest& request) {
  return cloud_generate(*this, generation_kind_word(kind), request);
}

core::Result<Job, CloudError> CloudAccountClient::poll(const std::string& job_id) { return cloud_get_job(*this, job_id); }

CloudClient cloud_client_new(std::string_view base_url, std::optional<fs::path> catalog_cache_dir) {
  return CloudClient(std::string(base_url), std::move(catalog_cache_dir));
}

CloudAccountClient cloud_account_client_new(std::string_view base_url, std::string token) {
  return CloudAccountClient(std::string(base_url), std::move(token));
}

core::Result<Me, CloudError> cloud_get_me(CloudAccountClient& c) {
  return call_record(c.agent(), get(c.base_url() + "/v1/me", {http::bearer(c.token())}), BodyStyle::Bearer, read_me);
}

core::Result<Balance, CloudError> cloud_get_balance(CloudAccountClient& c) {
  return call_record(c.agent(), get(c.base_url() + "/v1/credits/balance", {http::bearer(c.token())}),
                     BodyStyle::Bearer, read_balance);
}

core::Result<Job, CloudError> cloud_get_job(CloudAccountClient& c, const std::string& job_id) {
  return call_record(c.agent(), get(c.base_url() + "/v1/jobs/" + http::path_segment(job_id), {http::bearer(c.token())}),
                     BodyStyle::Bearer, deserialize_job);
}

core::Result<Job, CloudError> cloud_generate(CloudAccountClient& c, const std::string& kind_word,
                                             const GenerateRequest& request) {
  http::Request r;
  r.method = http::Request::Method::Post;
  r.url = c.base_url() + "/v1/generate/" + kind_word;
  r.headers = {http::bearer(c.token()), {"Content-Type", "application/json"}};
  r.body = core::json_write_compact(generate_request_to_json(request));
  return call_record(c.agent(), r, BodyStyle::Bearer, deserialize_job);
}

core::Result<StockSearchResponse, CloudError> cloud_stock_search(CloudClient& c, const std::string& query,
                                                                 StockKind kind, std::uint32_t page) {
  const std::string q = http::form_encode({{"q", query}, {"kind", stock_kind_word(kind)}, {"page", std::to_string(page)}});
  return call_record(c.agent(), get(c.base_url() + "/v1/stock/search?" + q), BodyStyle::Text,
                     read_stock_search_response);
}

core::Result<LatestVersion, CloudError> cloud_latest_version(CloudClient& c) {
  return call_record(c.agent(), get(c.base_url() + "/v1/app/latest-version"), BodyStyle::Text, read_latest_version);
}

}  // namespace velmora::cloud
