// The service records as field tables over core's record reader.

#include "velmora/cloud/records.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "json_read.hpp"

namespace velmora::cloud {

namespace {

using core::Decoded;
using core::FieldReader;
using core::Json;


template <class T, class Read>
FieldReader enum_field(std::string_view key, T& out, Read read) {
  return FieldReader{key, true, [&out, read](Json&& n) -> Decoded<bool> {
                       auto v = read(std::move(n));
                       if (!v) return core::err(std::move(v).error());
                       out = *v;
                       return true;
                     }};
}

}  // namespace

const char* stock_kind_word(StockKind kind) {
  switch (kind) {
    case StockKind::Video: return "video";
    case StockKind::Photo: return "photo";
    case StockKind::Audio: return "audio";
  }
  return "video";
}

const char* stock_provider_name(StockProvider provider) {
  switch (provider) {
    case StockProvider::Pexels: return "Pexels";
    case StockProvider::Pixabay: return "Pixabay";
    case StockProvider::Other: return "Other";
  }
  return "Other";
}

Decoded<Me> read_me(Json&& node) {
  Me m;
  const std::array fields{json::text("id", m.id, true), json::text("email", m.email),
                          json::text("display_name", m.display_name), json::text("provider", m.provider)};
  auto r = core::read_record(std::move(node), "Me", fields);
  if (!r) return core::err(std::move(r).error());
  return m;
}

Decoded<Balance> read_balance(Json&& node) {
  Balance b;
  const std::array fields{json::i64("credits", b.credits, true)};
  auto r = core::read_record(std::move(node), "Balance", fields);
  if (!r) return core::err(std::move(r).error());
  return b;
}

Decoded<LatestVersion> read_latest_version(Json&& node) {
  LatestVersion v;
  const std::array fields{json::text("version", v.version, true), json::text("download_url", v.download_url, true),
                          json::opt_text("note", v.note)};
  auto r = core::read_record(std::move(node), "LatestVersion", fields);
  if (!r) return core::err(std::move(r).error());
  return v;
}

Decoded<StockKind> read_stock_kind(Json&& node) {
  static constexpr std::array<std::string_view, 3> kNames{"video", "photo", "audio"};
  auto name = json::enum_name(std::move(node));
  if (!name) return core::err(std::move(name).error());
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (*name == kNames[i]) return static_cast<StockKind>(i);
  }
  return core::err(core::msg_unknown_variant(*name, kNames));
}

Decoded<StockProvider> read_stock_provider(Json&& node) {
  auto name = json::enum_name(std::move(node));
  if (!name) return core::err(std::move(name).error());
  if (*name == "pexels") return StockProvider::Pexels;
  if (*name == "pixabay") return StockProvider::Pixabay;
  return StockProvider::Other;
}

Decoded<StockFile> read_stock_file(Json&& node) {
  StockFile f;
  const std::array fields{json::text("url", f.url, true),       json::text("quality", f.quality),
                          json::u32("width", f.width),          json::u32("height", f.height),
                          json::text("content_type", f.content_type), json::u64("size_bytes", f.size_bytes)};
  auto r = core::read_record(std::move(node), "StockFile", fields);
  if (!r) return core::err(std::move(r).error());
  return f;
}

Decoded<StockItem> read_stock_item(Json&& node) {
  StockItem it;
  const std::array fields{json::text("id", it.id, true),
                          enum_field("provider", it.provider, read_stock_provider),
                          enum_field("kind", it.kind, read_stock_kind),
                          json::u32("width", it.width),
                          json::u32("height", it.height),
                          json::opt_f64("duration_seconds", it.duration_seconds),
                          json::text("thumbnail_url", it.thumbnail_url, true),
                          json::list("files", it.files, read_stock_file, true),
                          json::text("author", it.author),
                          json::text("attribution", it.attribution),
                          json::text("license", it.license),
                          json::text("source_url", it.source_url)};
  auto r = core::read_record(std::move(node), "StockItem", fields);
  if (!r) return core::err(std::move(r).error());
  return it;
}

Decoded<StockSearchResponse> read_stock_search_response(Json&& node) {
  StockSearchResponse s;
  const std::array fields{json::list("items", s.items, read_stock_item, true), json::u32("page", s.page, true),
                          json::boolean("has_more", s.has_more, true)};
  auto r = core::read_record(std::move(node), "StockSearchResponse", fields);
  if (!r) return core::err(std::move(r).error());
  return s;
}

Decoded<JobStatus> deserialize_job_status(Json&& node) {
  static constexpr std::array<std::string_view, 4> kNames{"pending", "running", "succeeded", "failed"};
  auto name = json::enum_name(std::move(node));
  if (!name) return core::err(std::move(name).error());
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (*name == kNames[i]) return static_cast<JobStatus>(i);
  }
  return JobStatus::Other;
}

Decoded<Job> deserialize_job(Json&& node) {
  Job j;
  const std::array fields{json::text("id", j.id, true), enum_field("status", j.status, deserialize_job_status),
                          json::opt_text("result_url", j.result_url), json::i64("credits_charged", j.credits_charged),
                          json::opt_text("error", j.error)};
  auto r = core::read_record(std::move(node), "Job", fields);
  if (!r) return core::err(std::move(r).error());
  return j;
}

Json generate_request_to_json(const GenerateRequest& request) {
  Json out = Json::object();
  out["prompt"] = request.prompt;
  out["model"] = request.model;
  out["idempotency_key"] = request.idempotency_key;
  if (request.duration_seconds) {
    out["duration_seconds"] = std::isfinite(*request.duration_seconds) ? Json(*request.duration_seconds) : Json(nullptr);
  }
  return out;
}

}  // namespace velmora::cloud
