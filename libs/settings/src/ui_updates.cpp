#include "velmora/settings/ui_updates.hpp"

#include "velmora/core/log.hpp"

namespace velmora::settings {

namespace {

void post_update(core::UiPoster* poster, std::function<void()> update, const char* target, const char* prefix) {
  std::string error = core::kNoUiEventLoopText;
  if (poster != nullptr) {
    auto posted = poster->post(std::move(update));
    if (posted) return;
    error = posted.error();
  }
  core::log_warn(target, std::string(prefix) + error);
}

}  // namespace

void post_sfx_ui_update(core::UiPoster* poster, std::function<void()> update) {
  post_update(poster, std::move(update), "velmora_desktop::sfx", "sfx UI update failed: ");
}

void post_templates_ui_update(core::UiPoster* poster, std::function<void()> update) {
  post_update(poster, std::move(update), "velmora_desktop::templates", "templates UI update failed: ");
}

}  // namespace velmora::settings
