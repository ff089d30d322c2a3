// The hosted model queue back-end; the account back-end is CloudAccountClient (client.cpp).

#include "velmora/cloud/generate.hpp"

#include <cmath>

#include "client_call.hpp"
#include "http/agent.hpp"
#include "velmora/cloud/client.hpp"

namespace velmora::cloud {

namespace {

http::Header key_header(const std::string& key) { return {"Authorization", "Key " + key}; }

http::AgentOptions queue_agent_options() {
  http::AgentOptions o;
  o.deadline = kHostedQueueDeadline;
  return o;
}

core::Json queue_body(GenerationKind kind, const GenerateRequest& request) {
  core::Json body = core::Json::object();
  switch (kind) {
    case GenerationKind::Image: body["prompt"] = request.prompt; break;
    case GenerationKind::Video:
      body["prompt"] = request.prompt;
      if (request.duration_seconds) {
        const double d = *request.duration_seconds;
        body["duration"] = std::isfinite(d) ? core::Json(d) : core::Json(nullptr);
      }
      break;
    case GenerationKind::Speech: body["text"] = request.prompt; break;
  }
  return body;
}

Job running(std::string id) { return Job{std::move(id), JobStatus::Running, std::nullopt, 0, std::nullopt}; }

}  // namespace

const char* generation_kind_word(GenerationKind kind) {
  switch (kind) {
    case GenerationKind::Image: return "image";
    case GenerationKind::Video: return "video";
    case GenerationKind::Speech: return "tts";
  }
  return "image";
}

const char* hosted_queue_default_model(GenerationKind kind) {
  switch (kind) {
    case GenerationKind::Image: return "fal-ai/flux/schnell";
    case GenerationKind::Video: return "fal-ai/ltx-video";
    case GenerationKind::Speech: return "fal-ai/kokoro";
  }
  return "fal-ai/flux/schnell";
}

HostedQueueClient::HostedQueueClient(std::string api_key, std::string base_url)
    : api_key_(std::move(api_key)),
      base_url_(std::move(base_url)),
      agent_(std::make_unique<http::Agent>(queue_agent_options())) {}
HostedQueueClient::~HostedQueueClient() = default;

std::unique_ptr<HostedQueueClient> hosted_queue_client_new(std::string api_key, std::string base_url) {
  return std::make_unique<HostedQueueClient>(std::move(api_key), std::move(base_url));
}

core::Result<Job, CloudError> HostedQueueClient::submit(GenerationKind kind, const GenerateRequest& request) {
  const std::string model = request.model.empty() ? hosted_queue_default_model(kind) : request.model;
  http::Request r;
  r.method = http::Request::Method::Post;
  r.url = base_url_ + "/" + model;
  r.headers = {key_header(api_key_), {"Content-Type", "application/json"}};
  r.body = core::json_write_compact(queue_body(kind, request));
  auto answer = call_json(*agent_, r, BodyStyle::Plain);
  if (!answer) return core::err(std::move(answer).error());
  if (answer->is_object()) {
    auto it = answer->find("request_id");
    if (it != answer->end() && it->is_string()) return running(model + "#" + it->get<std::string>());
  }
  return core::err(CloudError::bad_response(r.url + ": no request_id"));
}

core::Result<core::Json, CloudError> HostedQueueClient::get_json(const std::string& url) {
  http::Request r;
  r.url = url;
  r.headers = {key_header(api_key_)};
  return call_json(*agent_, r, BodyStyle::Plain);
}

core::Result<Job, CloudError> HostedQueueClient::poll(const std::string& job_id) {
  const std::size_t hash = job_id.find('#');
  if (hash == std::string::npos) return core::err(CloudError::bad_response("malformed fal job id: " + job_id));
  const std::string requests =
      base_url_ + "/" + job_id.substr(0, hash) + "/requests/" + http::path_segment(job_id.substr(hash + 1));
  auto status = get_json(requests + "/status");
  if (!status) return core::err(std::move(status).error());
  const bool completed = status->is_object() && status->contains("status") && (*status)["status"].is_string() &&
                         (*status)["status"].get<std::string>() == "COMPLETED";
  if (!completed) return running(job_id);
  auto result = get_json(requests);
  if (!result) return core::err(std::move(result).error());
  if (auto url = hosted_queue_result_media_url(*result)) {
    return Job{job_id, JobStatus::Succeeded, std::move(*url), 0, std::nullopt};
  }
  return Job{job_id, JobStatus::Failed, std::nullopt, 0, std::string("the provider returned no media")};
}

std::optional<std::string> hosted_queue_result_media_url(const core::Json& result) {
  auto member = [](const core::Json& v, const char* key) -> const core::Json* {
    if (!v.is_object()) return nullptr;
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
  };
  auto url_of = [&](const core::Json* v) -> std::optional<std::string> {
    const core::Json* u = v == nullptr ? nullptr : member(*v, "url");
    if (u != nullptr && u->is_string()) return u->get<std::string>();
    return std::nullopt;
  };
  if (const core::Json* images = member(result, "images"); images != nullptr && images->is_array() && !images->empty()) {
    if (auto u = url_of(&(*images)[0])) return u;
  }
  for (const char* key : {"video", "audio", "audio_file"}) {
    if (auto u = url_of(member(result, key))) return u;
  }
  return url_of(&result);
}

}  // namespace velmora::cloud
