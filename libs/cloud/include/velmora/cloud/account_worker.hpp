#pragma once
// The account worker: the thread "velmora-account" owns the signed-in session in memory and does
// all account work that talks to the network (device sign-in, sign-out, loading the account and
// its credits, refreshing the session, the start-up check for a newer release). The UI sends one
// `AccountRequest` per action and sees the results only through closures posted with the
// `UiPoster`, which set the properties of the account view on the UI thread.
//
//   auto worker = spawn_account_worker(std::move(env));   // the UI's callbacks get sender clones
//   worker->sender().send(AccountRequest::Startup);
//   ...                                                    // at exit: drop the clones, then
//   worker->shutdown();                                    // the thread ends and is joined
//
// A sign-in waits for the browser on the worker's own channel, so a SignOut or the shutdown
// (every sender gone) ends the wait at once; requests that arrive meanwhile run afterwards, in
// order.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "velmora/core/channel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/cloud/error.hpp"
#include "velmora/cloud/token_store.hpp"

namespace velmora::cloud {

enum class AccountRequest : std::uint8_t { Startup, SignIn, SignOut, Refresh, OpenAccountPage, OpenUpdateDownload };
// 0 to 4 as listed; any other value is OpenUpdateDownload.
AccountRequest account_request_from_byte(std::uint8_t value);

// The account view's properties, written only on the UI thread by the posted closures. The
// bridge's AccountState implements it; its defaults: status "signed-out", credits 0, the rest
// empty or false.
class AccountView {
 public:
  virtual ~AccountView() = default;
  virtual void set_status(const std::string& status) = 0;  // "signed-out", "signing-in", "signed-in"
  virtual void set_user_code(const std::string& code) = 0;
  virtual void set_error(const std::string& error) = 0;
  virtual void set_identity(const std::string& identity) = 0;
  virtual void set_provider(const std::string& provider) = 0;
  virtual void set_credits(std::int32_t credits) = 0;
  virtual void set_credits_known(bool known) = 0;
  virtual void set_update_available(bool available) = 0;
  virtual void set_latest_version(const std::string& version) = 0;
};

// What the worker reaches; tests replace each part.
struct AccountWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  AccountView* view = nullptr;  // owned by the UI; only touched inside posted closures
  SecretStore* store = nullptr;  // null: the Secret Service
  // Opens a web page; null: open_url_in_browser.
  std::function<void(const std::string&)> open_url;
  // Resolved once when the thread starts; null: cloud_api_base_url / cloud_auth_base_url.
  std::function<std::string()> api_base;
  std::function<std::string()> auth_base;
  std::chrono::seconds sign_in_wait{300};
};

inline constexpr std::string_view kAppVersion = "0.6.0-alpha.0";

struct ReleaseVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  friend auto operator<=>(const ReleaseVersion&, const ReleaseVersion&) = default;
};
// "0.6.0-alpha.0" → 0.6.0, "1.2" → 1.2.0, "v1.0" → none.
std::optional<ReleaseVersion> parse_release_version(std::string_view text);

// The worker's state; only its thread touches it.
struct AccountWorker {
  AccountWorkerEnv env;
  std::string api_base;
  std::string auth_base;
  std::string update_download_url;
  std::optional<StoredSession> session;
  core::Receiver<AccountRequest>* requests = nullptr;  // for the sign-in's wait
  std::deque<AccountRequest> pending;                   // arrived during a sign-in's wait
};

class AccountWorkerHandle {
 public:
  AccountWorkerHandle(core::Sender<AccountRequest> sender, std::thread thread)
      : sender_(std::move(sender)), thread_(std::move(thread)) {}
  AccountWorkerHandle(AccountWorkerHandle&&) noexcept = default;
  AccountWorkerHandle& operator=(AccountWorkerHandle&&) = delete;
  ~AccountWorkerHandle() { shutdown(); }
  const core::Sender<AccountRequest>& sender() const { return *sender_; }
  // Drops this sender and joins the thread; it ends once every other sender is gone too.
  void shutdown();

 private:
  std::optional<core::Sender<AccountRequest>> sender_;
  std::thread thread_;
};

core::Result<std::unique_ptr<AccountWorkerHandle>, std::string> spawn_account_worker(AccountWorkerEnv env);
void account_worker_main(core::Receiver<AccountRequest> requests, AccountWorkerEnv env);
void account_handle_request(AccountWorker& worker, AccountRequest request);
void account_refresh(AccountWorker& worker);

// Validates and opens a web address; failures are only logged ("failed to open browser: …").
void open_url_in_browser(const std::string& address);

// A valid session token for the assistant's account provider, refreshed at the sign-in service
// when due; else the message for the user.
core::Result<std::string, std::string> account_bearer_token(SecretStore& store = system_secret_store());

}  // namespace velmora::cloud
