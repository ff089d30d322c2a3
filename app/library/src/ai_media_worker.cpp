// The AI media thread: the back-end choice and generations polled to their end.

#include <thread>

#include "ai_media_state.hpp"
#include "pacing.hpp"
#include "velmora/cloud/auth.hpp"
#include "velmora/cloud/client.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/library/ai_media.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetAiMedia;

std::uint8_t kind_index(const std::string& kind) { return kind == "tts" ? 2 : kind == "video" ? 1 : 0; }
const char* kind_label(std::uint8_t k) { return k == 2 ? "tts" : k == 1 ? "video" : "image"; }

MediaBackendChoice choose(AiState& st) {
  return st.env.choose_backend ? st.env.choose_backend() : ai_media_choose_backend(st.store());
}

void publish_backend_status(AiState& st, const MediaBackendChoice& c) {
  using Kind = MediaBackendChoice::Kind;
  const std::string_view hint = c.kind == Kind::OwnKey ? texts::kAiHintOwnKey
                                : c.kind == Kind::Account ? texts::kAiHintAccount
                                                          : texts::kAiHintOff;
  ai_post(st, [hint = std::string(hint), on = c.kind != Kind::Off](AiMediaView& v) { v.set_backend(hint, on); });
}

// The back-end for a generation: the own key's queue, or the account (refreshed when due).
core::Result<std::unique_ptr<cloud::MediaGenerationBackend>, std::string> backend_for(AiState& st, MediaBackendChoice c) {
  if (st.env.make_backend) return st.env.make_backend(c);
  if (c.kind == MediaBackendChoice::Kind::OwnKey) {
    return std::unique_ptr<cloud::MediaGenerationBackend>(cloud::hosted_queue_client_new(c.key));
  }
  cloud::StoredSession session = *c.session;
  if (cloud::session_needs_refresh(session)) {
    auto tokens = cloud::refresh_session_tokens(cloud::cloud_auth_base_url(), session.refresh_token);
    if (!tokens) return core::err(core::fill(texts::kAiSessionExpiredBecause, {cloud::cloud_error_fmt(tokens.error())}));
    session = cloud::stored_session_from_tokens(*tokens);
    if (auto saved = cloud::save_stored_session(session, st.store()); !saved) {
      core::log_warn(T, core::fill(texts::kAiKeychainStoreFailed, {cloud::cloud_error_fmt(saved.error())}));
    }
  }
  return std::unique_ptr<cloud::MediaGenerationBackend>(
      std::make_unique<cloud::CloudAccountClient>(cloud::cloud_account_client_new(cloud::cloud_api_base_url(), session.access_token)));
}

std::uint64_t unix_ms() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return now.count() < 0 ? 0 : static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Polls the job until it ends: the result's address, or the page's sentence.
core::Result<std::string, std::string> run_job(AiState& st, cloud::MediaGenerationBackend& backend, std::uint8_t kind,
                                               const cloud::GenerateRequest& request) {
  auto job = backend.submit(static_cast<cloud::GenerationKind>(kind), request);
  if (!job) return core::err(generation_error_message(job.error()));
  const auto deadline = std::chrono::steady_clock::now() + st.env.deadline;
  for (;;) {
    if (job->status == cloud::JobStatus::Succeeded) {
      if (!job->result_url || job->result_url->empty()) return core::err(std::string(texts::kAiNoMedia));
      return *job->result_url;
    }
    if (job->status == cloud::JobStatus::Failed) return core::err(job->error.value_or(std::string(texts::kAiGenerationFailed)));
    if (std::chrono::steady_clock::now() >= deadline) return core::err(std::string(texts::kAiTimedOut));
    if (!sleep_unless_stopped(st.env.poll_interval, st.stop)) return core::err(std::string(texts::kAiTryAgain));
    job = backend.poll(job->id);
    if (!job) return core::err(generation_error_message(job.error()));
  }
}

void generate(AiState& st, const AiMediaGenerate& r) {
  MediaBackendChoice choice = choose(st);
  publish_backend_status(st, choice);
  choice = choose(st);
  if (choice.kind == MediaBackendChoice::Kind::Off) return ai_status(st, std::string(texts::kAiNeedsBackend));
  auto backend = backend_for(st, std::move(choice));
  if (!backend) return ai_status(st, backend.error());
  const std::uint8_t kind = kind_index(r.kind);
  const bool speech = kind == 2;
  auto& list = speech ? st.speech : st.visual;
  const std::size_t index = list.size();
  list.push_back(GeneratedItem{r.prompt, std::nullopt, kind});
  ai_post(st, [speech, label = std::string(kind_label(kind)), prompt = r.prompt](AiMediaView& v) {
    v.add_result(speech, label, prompt);
    v.set_busy(true);
    v.set_status_message("");
  });
  cloud::GenerateRequest request;
  request.prompt = r.prompt;
  if (kind == 1) request.duration_seconds = 5.0;
  request.idempotency_key = "desktop-" + std::to_string(unix_ms()) + "-" + std::to_string(index);
  auto url = run_job(st, **backend, kind, request);
  if (!url) {
    core::log_warn(T, core::fill(texts::kAiFailedLog, {url.error()}));
    ai_post(st, [speech, index, m = url.error()](AiMediaView& v) {
      v.set_result_state(speech, index, "failed");
      v.set_busy(false);
      v.set_status_message(m);
    });
    return;
  }
  core::log_info(T, core::fill(texts::kAiSucceeded, {*url}));
  list[index].url = *url;
  ai_post(st, [speech, index](AiMediaView& v) {
    v.set_result_state(speech, index, "ready");
    v.set_busy(false);
  });
  if (kind == 0) ai_fetch_thumbnail(st, index, *url);
}

}  // namespace

void ai_post(AiState& st, std::function<void(AiMediaView&)> update) {
  AiMediaView* view = st.env.view;
  auto posted = st.env.poster ? st.env.poster->post([view, update = std::move(update)] {
    if (view != nullptr) update(*view);
  })
                              : core::Result<void, std::string>(core::err(std::string(core::kNoUiEventLoopText)));
  if (!posted) core::log_warn(T, core::fill(texts::kAiUiFailed, {posted.error()}));
}

void ai_status(AiState& st, std::string message) {
  ai_post(st, [m = std::move(message)](AiMediaView& v) { v.set_status_message(m); });
}

WorkerSpawn<AiMediaRequest> spawn_ai_media_worker(AiMediaWorkerEnv env) {
  return spawn_worker<AiMediaRequest>(
      std::string(texts::kAiMediaThreadName),
      [env = std::move(env)](core::Receiver<AiMediaRequest> rx, const core::CancelToken& stop) mutable {
        AiState st{std::move(env), {}, {}, stop};
        publish_backend_status(st, choose(st));
        while (auto r = next_request(rx, stop)) {
          std::visit(
              [&st](const auto& req) {
                using R = std::decay_t<decltype(req)>;
                if constexpr (std::is_same_v<R, AiMediaGenerate>) {
                  generate(st, req);
                } else if constexpr (std::is_same_v<R, AiMediaImport>) {
                  ai_import(st, req);
                } else {
                  publish_backend_status(st, choose(st));
                }
              },
              *r);
        }
      });
}

}  // namespace velmora::library
