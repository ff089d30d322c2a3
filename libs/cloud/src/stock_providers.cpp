// Pexels and Pixabay answers mapped onto the stock records.

#include "velmora/cloud/stock_providers.hpp"

#include <algorithm>

#include "client_call.hpp"
#include "http/agent.hpp"

namespace velmora::cloud {

namespace {

using core::Json;

const Json* member(const Json& v, std::string_view key) {
  if (!v.is_object()) return nullptr;
  auto it = v.find(std::string(key));
  return it == v.end() ? nullptr : &*it;
}

const Json* path(const Json& v, std::initializer_list<std::string_view> keys) {
  const Json* cur = &v;
  for (std::string_view k : keys) {
    cur = member(*cur, k);
    if (cur == nullptr) return nullptr;
  }
  return cur;
}

std::optional<std::uint64_t> integer_of(const Json* v) {
  if (v == nullptr || !v->is_number_unsigned()) return std::nullopt;
  return v->get<std::uint64_t>();
}
std::uint64_t u64_or_0(const Json* v) { return integer_of(v).value_or(0); }
std::uint32_t u32_or_0(const Json* v) {
  const std::uint64_t n = u64_or_0(v);
  return n > UINT32_MAX ? 0 : static_cast<std::uint32_t>(n);
}
std::string text_or_empty(const Json* v) { return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(); }
std::optional<double> number_of(const Json* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

StockItem base_item(std::uint64_t id, StockProvider provider, StockKind kind) {
  StockItem it;
  it.id = std::to_string(id);
  it.provider = provider;
  it.kind = kind;
  return it;
}

struct ProviderPage {
  std::vector<StockItem> items;
  bool has_more = false;
};

core::Result<ProviderPage, CloudError> ask_pexels(StockProviderClient& c, const std::string& query, StockKind kind,
                                                  std::uint32_t page) {
  const std::string endpoint = c.pexels_base + (kind == StockKind::Video ? "/videos/search" : "/v1/search");
  http::Request r;
  r.url = endpoint + "?" +
          http::form_encode({{"query", query}, {"page", std::to_string(page)}, {"per_page", std::to_string(STOCK_PROVIDER_PAGE_SIZE)}});
  r.headers = {{"Authorization", *c.pexels_key}};
  auto body = call_json(*c.agent, r, BodyStyle::Bearer);
  if (!body) {
    CloudError e = std::move(body).error();
    if (e.text.rfind(r.url, 0) == 0) e.text = endpoint + e.text.substr(r.url.size());  // name the endpoint, not the query
    return core::err(std::move(e));
  }
  ProviderPage out;
  const Json* next = member(*body, "next_page");
  out.has_more = next != nullptr && !next->is_null();
  const Json* hits = member(*body, kind == StockKind::Video ? "videos" : "photos");
  if (hits != nullptr && hits->is_array()) {
    for (const Json& h : *hits) {
      if (auto item = pexels_item(h, kind)) out.items.push_back(std::move(*item));
    }
  }
  return out;
}

core::Result<ProviderPage, CloudError> ask_pixabay(StockProviderClient& c, const std::string& query, StockKind kind,
                                                   std::uint32_t page) {
  const std::string endpoint = c.pixabay_base + (kind == StockKind::Video ? "/api/videos/" : "/api/");
  http::Request r;
  r.url = endpoint + "?" +
          http::form_encode({{"key", *c.pixabay_key}, {"q", query}, {"page", std::to_string(page)},
                             {"per_page", std::to_string(STOCK_PROVIDER_PAGE_SIZE)}, {"safesearch", "true"}});
  auto body = call_json(*c.agent, r, BodyStyle::Bearer);
  if (!body) {
    CloudError e = std::move(body).error();
    // The key travels in the query: messages name the endpoint only.
    if (e.text.rfind(r.url, 0) == 0) e.text = endpoint + e.text.substr(r.url.size());
    return core::err(std::move(e));
  }
  ProviderPage out;
  const std::uint64_t total = u64_or_0(member(*body, "totalHits"));
  out.has_more = total > static_cast<std::uint64_t>(page) * STOCK_PROVIDER_PAGE_SIZE;
  const Json* hits = member(*body, "hits");
  if (hits != nullptr && hits->is_array()) {
    for (const Json& h : *hits) {
      if (auto item = pixabay_item(h, kind)) out.items.push_back(std::move(*item));
    }
  }
  return out;
}

}  // namespace

StockProviderClient stock_provider_client_new(std::optional<std::string> pexels_key, std::optional<std::string> pixabay_key,
                                              std::string pexels_base, std::string pixabay_base) {
  return StockProviderClient{std::move(pexels_key), std::move(pixabay_key), std::move(pexels_base),
                             std::move(pixabay_base), std::make_shared<http::Agent>()};
}

std::optional<StockItem> pexels_item(const Json& hit, StockKind kind) {
  auto id = integer_of(member(hit, "id"));
  if (!id) return std::nullopt;
  StockItem it = base_item(*id, StockProvider::Pexels, kind);
  it.width = u32_or_0(member(hit, "width"));
  it.height = u32_or_0(member(hit, "height"));
  it.source_url = text_or_empty(member(hit, "url"));
  it.license = "Pexels License";
  if (kind == StockKind::Video) {
    const Json* files = member(hit, "video_files");
    if (files == nullptr || !files->is_array()) return std::nullopt;
    it.duration_seconds = number_of(member(hit, "duration"));
    it.thumbnail_url = text_or_empty(member(hit, "image"));
    it.author = text_or_empty(path(hit, {"user", "name"}));
    it.attribution = "Video by " + it.author + " on Pexels";
    for (const Json& f : *files) {
      const Json* link = member(f, "link");
      if (link == nullptr || !link->is_string()) continue;
      it.files.push_back(StockFile{link->get<std::string>(), text_or_empty(member(f, "quality")), u32_or_0(member(f, "width")),
                                   u32_or_0(member(f, "height")), text_or_empty(member(f, "file_type")),
                                   u64_or_0(member(f, "size"))});
    }
    std::stable_sort(it.files.begin(), it.files.end(), [](const StockFile& a, const StockFile& b) {
      return std::uint64_t{a.width} * a.height > std::uint64_t{b.width} * b.height;
    });
  } else {
    it.thumbnail_url = text_or_empty(path(hit, {"src", "medium"}));
    it.author = text_or_empty(member(hit, "photographer"));
    it.attribution = "Photo by " + it.author + " on Pexels";
    for (const auto& [key, quality] : {std::pair{"original", "original"}, std::pair{"large2x", "large"}}) {
      const Json* u = path(hit, {"src", key});
      if (u != nullptr && u->is_string()) it.files.push_back(StockFile{u->get<std::string>(), quality, 0, 0, "image/jpeg", 0});
    }
  }
  return it;
}

std::optional<StockItem> pixabay_item(const Json& hit, StockKind kind) {
  auto id = integer_of(member(hit, "id"));
  if (!id) return std::nullopt;
  StockItem it = base_item(*id, StockProvider::Pixabay, kind);
  it.author = text_or_empty(member(hit, "user"));
  it.attribution = it.author + " on Pixabay";
  it.license = "Pixabay Content License";
  it.source_url = text_or_empty(member(hit, "pageURL"));
  if (kind == StockKind::Video) {
    it.duration_seconds = number_of(member(hit, "duration"));
    it.thumbnail_url = text_or_empty(path(hit, {"videos", "medium", "thumbnail"}));
    for (const char* name : {"large", "medium", "small"}) {
      const Json* r = path(hit, {"videos", name});
      const Json* u = r == nullptr ? nullptr : member(*r, "url");
      if (u == nullptr || !u->is_string() || u->get_ref<const std::string&>().empty()) continue;
      it.files.push_back(StockFile{u->get<std::string>(), name, u32_or_0(member(*r, "width")), u32_or_0(member(*r, "height")),
                                   "video/mp4", u64_or_0(member(*r, "size"))});
    }
    if (!it.files.empty()) {
      it.width = it.files.front().width;
      it.height = it.files.front().height;
    }
  } else {
    it.width = u32_or_0(member(hit, "imageWidth"));
    it.height = u32_or_0(member(hit, "imageHeight"));
    it.thumbnail_url = text_or_empty(member(hit, "previewURL"));
    for (const auto& [key, quality] : {std::pair{"largeImageURL", "large"}, std::pair{"webformatURL", "web"}}) {
      const Json* u = member(hit, key);
      if (u != nullptr && u->is_string()) it.files.push_back(StockFile{u->get<std::string>(), quality, 0, 0, "image/jpeg", 0});
    }
  }
  return it;
}

core::Result<StockSearchResponse, CloudError> stock_providers_search(StockProviderClient& client, const std::string& query,
                                                                     StockKind kind, std::uint32_t page) {
  StockSearchResponse out;
  out.page = page;
  std::optional<CloudError> first_error;
  if (kind == StockKind::Audio) return out;
  auto take = [&](core::Result<ProviderPage, CloudError> r) {
    if (!r) {
      if (!first_error) first_error = std::move(r).error();
      return;
    }
    for (StockItem& it : r->items) out.items.push_back(std::move(it));
    out.has_more = out.has_more || r->has_more;
  };
  if (client.pexels_key) take(ask_pexels(client, query, kind, page));
  if (client.pixabay_key) take(ask_pixabay(client, query, kind, page));
  if (out.items.empty() && first_error) return core::err(std::move(*first_error));
  return out;
}

}  // namespace velmora::cloud
