// Fetching one catalogue with its stored copy: conditional request, 304, stale fallback.

#include <unistd.h>

#include <system_error>

#include "client_call.hpp"
#include "http/agent.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/cloud/catalog.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {

namespace {

constexpr std::string_view kLog = "velmora_cloud::client";
// The body is at most 10 MiB; the tag line is short.
constexpr std::uint64_t kCacheFileLimit = http::kWholeBodyLimit + 64 * 1024;

struct StoredCopy {
  std::string tag;
  std::string body;
};

std::optional<StoredCopy> read_stored(const fs::path& file) {
  auto bytes = core::read_regular_file(file, kCacheFileLimit, false);
  if (!bytes || !core::utf8_valid(*bytes)) return std::nullopt;
  const std::size_t nl = bytes->find('\n');
  if (nl == std::string::npos) return std::nullopt;
  return StoredCopy{bytes->substr(0, nl), bytes->substr(nl + 1)};
}

core::Decoded<CatalogResponse> decode(std::string_view body) {
  auto value = json::parse_strict(body);
  if (!value) return core::err(std::move(value).error());
  return read_catalog_response(std::move(*value));
}

// Replaces the stored copy through "<name>.tmp"; any failure leaves the old file as it was.
void store(const fs::path& file, std::string tag, std::string_view body) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::erase(tag, '\n');
  fs::path tmp = file;
  tmp.replace_extension(".tmp");
  ::unlink(tmp.c_str());  // a temporary left by a crash
  std::string text = std::move(tag);
  text += '\n';
  text.append(body);
  core::AtomicReplaceOptions options;
  options.sibling = [tmp](std::string_view) { return tmp; };
  options.sibling_attempts = 1;
  options.new_file_mode = 0644;
  (void)core::atomic_replace(core::system_file_ops(), file, text, options);
}

std::string failure_description(const http::WholeResponse& r) {
  if (!r.exchange.answered) return r.exchange.failure;
  return "status code " + std::to_string(r.exchange.head.status);
}

}  // namespace

core::Result<CatalogResponse, CloudError> cloud_fetch_catalog(CloudClient& client, const std::string& path,
                                                              const std::string& cache_file) {
  const std::string url = client.base_url() + path;
  std::optional<fs::path> file;
  std::optional<StoredCopy> stored;
  if (client.catalog_cache_dir()) {
    file = *client.catalog_cache_dir() / "catalogs" / cache_file;
    stored = read_stored(*file);
  }

  http::Request request;
  request.url = url;
  if (stored && !stored->tag.empty()) request.headers.push_back({"If-None-Match", stored->tag});
  http::WholeResponse r = http::send_whole(client.agent(), request);

  if (!r.ok()) {
    if (stored) {
      if (auto old = decode(stored->body)) {
        core::log_debug(kLog, "serving stale catalog " + cache_file + " after: " + failure_description(r));
        return std::move(*old);
      }
    }
    return core::err(cloud_error_from_http(url, r.failure()));
  }
  if (r.exchange.head.status == 304) {
    if (!stored) return core::err(CloudError::bad_response(url + ": stale cache: no stored catalog"));
    auto old = decode(stored->body);
    if (!old) return core::err(CloudError::bad_response(url + ": stale cache: " + old.error()));
    return std::move(*old);
  }
  if (!r.body) return core::err(CloudError::network(url + ": reading body: " + r.body_failure));
  auto fresh = decode(*r.body);
  if (!fresh) return core::err(CloudError::bad_response(url + ": " + fresh.error()));
  if (file) store(*file, r.exchange.head.header("ETag").value_or(""), *r.body);
  return std::move(*fresh);
}

core::Result<CatalogResponse, CloudError> cloud_fetch_text_presets(CloudClient& c) {
  return cloud_fetch_catalog(c, "/v1/assets/text-presets", "text-presets.json");
}
core::Result<CatalogResponse, CloudError> cloud_fetch_sfx(CloudClient& c) {
  return cloud_fetch_catalog(c, "/v1/assets/sfx", "sfx.json");
}
core::Result<CatalogResponse, CloudError> cloud_fetch_luts(CloudClient& c) {
  return cloud_fetch_catalog(c, "/v1/assets/luts", "luts.json");
}
core::Result<CatalogResponse, CloudError> cloud_fetch_lottie(CloudClient& c) {
  return cloud_fetch_catalog(c, "/v1/assets/lottie", "lottie.json");
}
core::Result<CatalogResponse, CloudError> cloud_fetch_templates(CloudClient& c) {
  return cloud_fetch_catalog(c, "/v1/templates", "templates.json");
}

}  // namespace velmora::cloud
