#pragma once
// The account view's updates, each one closure posted to the UI thread that sets exactly the
// properties listed. Texts that come from servers are cleaned for display first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "velmora/cloud/account_worker.hpp"

namespace velmora::cloud {

class AccountUi {
 public:
  AccountUi(std::shared_ptr<core::UiPoster> poster, AccountView* view) : poster_(std::move(poster)), view_(view) {}

  void post_account_signing_in();                          // status "signing-in"; user code and error emptied
  void post_account_user_code(const std::string& code);
  void post_account_signed_in();                           // user code emptied
  void post_account_sign_in_failed(const std::string& message);
  // status "signed-in", identity, provider, error emptied; with a balance the credits (clamped
  // to 32 bits) and credits_known; without one credits_known false and the credits left alone.
  void post_account_loaded(const std::string& identity, const std::string& provider, std::optional<std::int64_t> credits);
  void post_account_error(const std::string& message);
  void post_account_signed_out();
  void post_update_available(const std::string& version);

 private:
  void post(std::function<void(AccountView&)> update);
  std::shared_ptr<core::UiPoster> poster_;
  AccountView* view_;
};

// The credit count the view shows: the balance clamped to the 32-bit range at both ends.
std::int32_t account_credits_for_display(std::int64_t balance);

}  // namespace velmora::cloud
