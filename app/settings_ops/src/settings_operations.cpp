#include "velmora/settings_ops/settings_operations.hpp"

#include <sys/stat.h>

#include "task_threads.hpp"
#include "texts.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::settings_ops {

namespace {

namespace fs = std::filesystem;

// The file while it exists, else its folder, else the path itself.
std::string reveal_target(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 || !file.has_parent_path()) return file.string();
  return file.parent_path().string();
}

class Operations final : public SettingsOperations {
 public:
  explicit Operations(SettingsOperationsParts parts) : parts_(std::move(parts)) {
    if (!parts_.gate) parts_.gate = std::make_shared<settings::CacheOperationGate>();
    if (!parts_.reveal) parts_.reveal = cloud::reveal_in_file_explorer;
  }

  const fs::path& settings_path() const override { return parts_.settings_path; }

  SaveResult save(const SettingsForm& form, bool cache_operation_running) override {
    SaveResult result = save_settings_form(form, cache_operation_running, *parts_.gate, parts_.settings_path);
    if (result.saved && parts_.quota_saved) parts_.quota_saved(result.quota_bytes);
    return result;
  }

  void start_provider_test(const SettingsForm& form, std::function<void(ProviderTestOutcome)> done) override {
    auto shared_done = std::make_shared<std::function<void(ProviderTestOutcome)>>(std::move(done));
    auto started = threads_.start([request = provider_test_request(form), options = parts_.provider_options,
                                   shared_done](const core::CancelToken& cancel) {
      ProviderTestOutcome outcome = run_provider_test(request, cancel, options);
      if (!cancel.is_cancelled()) (*shared_done)(std::move(outcome));
    });
    if (!started) (*shared_done)({false, core::fill(texts::kTestNotStarted, {started.error()})});
  }

  void reveal_settings_file() override {
    auto started = threads_.start([target = reveal_target(parts_.settings_path), reveal = parts_.reveal](
                                      const core::CancelToken&) {
      if (auto shown = reveal(target); !shown) {
        core::log_error(texts::kTarget, texts::kLogRevealFailed, {{"error", shown.error()}});
      }
    });
    if (!started) core::log_error(texts::kTarget, texts::kLogRevealFailed, {{"error", started.error()}});
  }

 private:
  SettingsOperationsParts parts_;
  // Last: its destructor waits for the threads while the parts above still exist.
  detail::TaskThreads threads_;
};

}  // namespace

std::unique_ptr<SettingsOperations> make_settings_operations(SettingsOperationsParts parts) {
  return std::make_unique<Operations>(std::move(parts));
}

}  // namespace velmora::settings_ops
