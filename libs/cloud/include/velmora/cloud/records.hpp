#pragma once
// The cloud service's JSON records: the account (Me, Balance, LatestVersion), stock search
// (StockSearchResponse, StockItem, StockFile, StockKind, StockProvider) and generation
// (GenerateRequest, JobStatus, Job).
//
// Reading rules, common to all: an object whose keys match exactly (unknown keys skipped, a key
// given twice, a missing required key, a wrong type or an out-of-range value reject the
// document), or an array of the field values in table order, trailing defaulted fields left off.
// Null only where a field says "or null". Integers must be integers of the field's range (a
// fraction or an exponent is refused). An enumeration is its string, or a one-key object with
// that key and a null value. Failures are the reader's message, naming the key or the record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"

namespace velmora::cloud {

struct Me {
  std::string id;            // required
  std::string email;         // default empty
  std::string display_name;  // default empty
  std::string provider;      // default empty
};

struct Balance {
  std::int64_t credits = 0;  // required; may be negative
};

struct LatestVersion {
  std::string version;              // required, for example 0.7.0
  std::string download_url;         // required
  std::optional<std::string> note;  // string or null
};

enum class StockKind : std::uint8_t { Video, Photo, Audio };
enum class StockProvider : std::uint8_t { Pexels, Pixabay, Other };

// "video", "photo", "audio".
const char* stock_kind_word(StockKind kind);
// "Pexels", "Pixabay", "Other".
const char* stock_provider_name(StockProvider provider);

struct StockFile {
  std::string url;           // required
  std::string quality;
  std::uint32_t width = 0;   // 0: not given
  std::uint32_t height = 0;
  std::string content_type;
  std::uint64_t size_bytes = 0;
  friend bool operator==(const StockFile&, const StockFile&) = default;
};

struct StockItem {
  std::string id;                           // required; unique only together with the provider
  StockProvider provider = StockProvider::Other;  // required
  StockKind kind = StockKind::Video;        // required
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::optional<double> duration_seconds;   // number or null
  std::string thumbnail_url;                // required (may be empty)
  std::vector<StockFile> files;             // required (may be empty); the first is imported
  std::string author;
  std::string attribution;
  std::string license;
  std::string source_url;
  friend bool operator==(const StockItem&, const StockItem&) = default;
};

struct StockSearchResponse {
  std::vector<StockItem> items;  // required
  std::uint32_t page = 0;        // required; pages count from 1
  bool has_more = false;         // required
};

struct GenerateRequest {
  std::string prompt;
  std::string model;                        // empty: the back-end's default for the kind
  std::optional<double> duration_seconds;   // video only
  std::string idempotency_key;
};

enum class JobStatus : std::uint8_t { Pending, Running, Succeeded, Failed, Other };

struct Job {
  std::string id;                         // required
  JobStatus status = JobStatus::Other;    // required
  std::optional<std::string> result_url;  // string or null
  std::int64_t credits_charged = 0;       // integer; absent = 0, null refused
  std::optional<std::string> error;       // string or null
  friend bool operator==(const Job&, const Job&) = default;
};

// Final states: Succeeded and Failed.
inline bool job_is_final(JobStatus s) { return s == JobStatus::Succeeded || s == JobStatus::Failed; }

core::Decoded<Me> read_me(core::Json&& node);
core::Decoded<Balance> read_balance(core::Json&& node);
core::Decoded<LatestVersion> read_latest_version(core::Json&& node);
core::Decoded<StockKind> read_stock_kind(core::Json&& node);
core::Decoded<StockProvider> read_stock_provider(core::Json&& node);  // unknown names: Other
core::Decoded<StockFile> read_stock_file(core::Json&& node);
core::Decoded<StockItem> read_stock_item(core::Json&& node);
core::Decoded<StockSearchResponse> read_stock_search_response(core::Json&& node);
core::Decoded<JobStatus> deserialize_job_status(core::Json&& node);  // unknown names: Other
core::Decoded<Job> deserialize_job(core::Json&& node);

// {"duration_seconds"?, "idempotency_key", "model", "prompt"}: keys in byte order; the duration
// left out when absent and written as null when not finite.
core::Json generate_request_to_json(const GenerateRequest& request);

}  // namespace velmora::cloud
