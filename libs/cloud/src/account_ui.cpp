#include "account_ui.hpp"

#include <algorithm>
#include <limits>

#include "account_texts.hpp"
#include "texts.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {

namespace t = account_texts;

std::int32_t account_credits_for_display(std::int64_t balance) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(balance, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

void AccountUi::post(std::function<void(AccountView&)> update) {
  if (!poster_ || view_ == nullptr) {
    core::log_warn(t::kLog, core::fill(t::kLogUiUpdateFailed, {core::kNoUiEventLoopText}));
    return;
  }
  AccountView* view = view_;
  auto posted = poster_->post([view, update = std::move(update)] { update(*view); });
  if (!posted) core::log_warn(t::kLog, core::fill(t::kLogUiUpdateFailed, {posted.error()}));
}

void AccountUi::post_account_signing_in() {
  post([](AccountView& v) {
    v.set_status(std::string(t::kSigningIn));
    v.set_user_code("");
    v.set_error("");
  });
}

void AccountUi::post_account_user_code(const std::string& code) {
  post([c = core::clean_display_text(code)](AccountView& v) { v.set_user_code(c); });
}

void AccountUi::post_account_signed_in() {
  post([](AccountView& v) { v.set_user_code(""); });
}

void AccountUi::post_account_sign_in_failed(const std::string& message) {
  post([m = core::clean_display_text(message)](AccountView& v) {
    v.set_status(std::string(t::kSignedOut));
    v.set_user_code("");
    v.set_error(m);
  });
}

void AccountUi::post_account_loaded(const std::string& identity, const std::string& provider, std::optional<std::int64_t> credits) {
  post([id = core::clean_display_text(identity), p = core::clean_display_text(provider), credits](AccountView& v) {
    v.set_status(std::string(t::kSignedIn));
    v.set_identity(id);
    v.set_provider(p);
    v.set_error("");
    if (credits) {
      v.set_credits(account_credits_for_display(*credits));
      v.set_credits_known(true);
    } else {
      v.set_credits_known(false);
    }
  });
}

void AccountUi::post_account_error(const std::string& message) {
  post([m = core::clean_display_text(message)](AccountView& v) { v.set_error(m); });
}

void AccountUi::post_account_signed_out() {
  post([](AccountView& v) {
    v.set_status(std::string(t::kSignedOut));
    v.set_identity("");
    v.set_provider("");
    v.set_user_code("");
    v.set_error("");
    v.set_credits(0);
    v.set_credits_known(false);
  });
}

void AccountUi::post_update_available(const std::string& version) {
  post([ver = core::clean_display_text(version)](AccountView& v) {
    v.set_update_available(true);
    v.set_latest_version(ver);
  });
}

}  // namespace velmora::cloud
