#pragma once
// The cloud service's clients and API. Every call blocks its thread: 10 s to connect, 30 s for
// the whole call, body included. Request URLs are the base URL (trailing "/" removed) and the
// path joined by concatenation.
//
//   auto client = cloud_account_client_new(cloud_api_base_url(), session.access_token);
//   auto me = cloud_get_me(client);          // Result<Me, CloudError>
//
// JSON bodies are read whole, at most 10 MiB. Bearer endpoints word a bad body as
// "<url>: Failed to read JSON: <reason>"; the others as "<url>: <reason>", and an unreadable body
// as the network error "<url>: reading body: <reason>".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"
#include "velmora/cloud/generate.hpp"
#include "velmora/cloud/records.hpp"

namespace velmora::cloud {

namespace fs = std::filesystem;

// Calls without credentials: stock search, latest version, catalogues.
class CloudClient {
 public:
  CloudClient(std::string base_url, std::optional<fs::path> catalog_cache_dir);
  ~CloudClient();
  CloudClient(CloudClient&&) noexcept;
  CloudClient& operator=(CloudClient&&) noexcept;

  const std::string& base_url() const { return base_url_; }
  const std::optional<fs::path>& catalog_cache_dir() const { return catalog_cache_dir_; }
  http::Agent& agent() { return *agent_; }

 private:
  std::string base_url_;
  std::optional<fs::path> catalog_cache_dir_;
  std::unique_ptr<http::Agent> agent_;
};

// Calls for the signed-in user, with "Authorization: Bearer <token>". Also the account's
// generation back-end.
class CloudAccountClient final : public MediaGenerationBackend {
 public:
  CloudAccountClient(std::string base_url, std::string token);
  ~CloudAccountClient() override;
  CloudAccountClient(CloudAccountClient&&) noexcept;
  CloudAccountClient& operator=(CloudAccountClient&&) noexcept;

  const std::string& base_url() const { return base_url_; }
  const std::string& token() const { return token_; }
  http::Agent& agent() { return *agent_; }

  // cloud_generate with the kind's path word / cloud_get_job.
  core::Result<Job, CloudError> submit(GenerationKind kind, const GenerateRequest& request) override;
  core::Result<Job, CloudError> poll(const std::string& job_id) override;

 private:
  std::string base_url_;
  std::string token_;
  std::unique_ptr<http::Agent> agent_;
};

CloudClient cloud_client_new(std::string_view base_url, std::optional<fs::path> catalog_cache_dir);
CloudAccountClient cloud_account_client_new(std::string_view base_url, std::string token);

// GET /v1/me, GET /v1/credits/balance, GET /v1/jobs/<id> (bearer).
core::Result<Me, CloudError> cloud_get_me(CloudAccountClient& client);
core::Result<Balance, CloudError> cloud_get_balance(CloudAccountClient& client);
core::Result<Job, CloudError> cloud_get_job(CloudAccountClient& client, const std::string& job_id);
// POST /v1/generate/<kind word> with the request as a JSON body (bearer).
core::Result<Job, CloudError> cloud_generate(CloudAccountClient& client, const std::string& kind_word,
                                             const GenerateRequest& request);
// GET /v1/stock/search?q=<query>&kind=<video|photo|audio>&page=<n>.
core::Result<StockSearchResponse, CloudError> cloud_stock_search(CloudClient& client, const std::string& query,
                                                                 StockKind kind, std::uint32_t page);
// GET /v1/app/latest-version.
core::Result<LatestVersion, CloudError> cloud_latest_version(CloudClient& client);

// The file's SHA-256 as 64 lowercase hex digits. Only regular files are read.
core::Result<std::string, CloudError> sha256_file_hex(const fs::path& path);
// The file a download writes before it is complete: "clip.mp4" → "clip.mp4.part", same folder.
fs::path download_part_path(const fs::path& destination);

}  // namespace velmora::cloud
