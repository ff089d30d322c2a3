#pragma once
// Media generation: an image, a short video or speech from a prompt, on one of two back-ends
// behind `MediaGenerationBackend`:
//   HostedQueueClient   a hosted model queue, with the user's own key ("Authorization: Key <key>");
//                       job ids are model + "#" + the queue's request id; nothing charged here
//   CloudAccountClient  the cloud service's generation, on the account's credits (client.hpp)
// Calling order: submit once, then poll with the returned id until the job is final. The
// back-ends keep nothing between calls; the id carries all a poll needs.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"
#include "velmora/cloud/records.hpp"

namespace velmora::cloud {

namespace http {
class Agent;
}

enum class GenerationKind : std::uint8_t { Image, Video, Speech };

// The cloud service's path word: "image", "video", "tts".
const char* generation_kind_word(GenerationKind kind);

class MediaGenerationBackend {
 public:
  virtual ~MediaGenerationBackend() = default;
  virtual core::Result<Job, CloudError> submit(GenerationKind kind, const GenerateRequest& request) = 0;
  virtual core::Result<Job, CloudError> poll(const std::string& job_id) = 0;
};

inline constexpr std::string_view kHostedQueueBaseUrl = "https://queue.fal.run";
inline constexpr std::chrono::seconds kHostedQueueDeadline{60};

class HostedQueueClient final : public MediaGenerationBackend {
 public:
  // `base_url` is the queue's address; tests point it at a local server.
  explicit HostedQueueClient(std::string api_key, std::string base_url = std::string(kHostedQueueBaseUrl));
  ~HostedQueueClient() override;
  HostedQueueClient(const HostedQueueClient&) = delete;
  HostedQueueClient& operator=(const HostedQueueClient&) = delete;

  core::Result<Job, CloudError> submit(GenerationKind kind, const GenerateRequest& request) override;
  core::Result<Job, CloudError> poll(const std::string& job_id) override;

  // One GET with the key header; the body as a JSON value.
  core::Result<core::Json, CloudError> get_json(const std::string& url);

  const std::string& base_url() const { return base_url_; }

 private:
  std::string api_key_;
  std::string base_url_;
  std::unique_ptr<http::Agent> agent_;
};

std::unique_ptr<HostedQueueClient> hosted_queue_client_new(std::string api_key,
                                                           std::string base_url = std::string(kHostedQueueBaseUrl));

// The default model of the queue for a kind: "fal-ai/flux/schnell", "fal-ai/ltx-video", "fal-ai/kokoro".
const char* hosted_queue_default_model(GenerationKind kind);

// The media address of a finished queue result: the first string among images[0].url,
// video.url, audio.url, audio_file.url and url.
std::optional<std::string> hosted_queue_result_media_url(const core::Json& result);

}  // namespace velmora::cloud
