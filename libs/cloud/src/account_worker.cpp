// The account thread: its loop and the six requests.

#include "velmora/cloud/account_worker.hpp"

#include "account_texts.hpp"
#include "account_ui.hpp"
#include "texts.hpp"
#include "velmora/cloud/auth.hpp"
#include "velmora/cloud/client.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"

namespace velmora::cloud {

namespace t = account_texts;

namespace {

void log_warn(std::string_view pattern, const std::string& arg) { core::log_warn(t::kLog, core::fill(pattern, {arg})); }
void log_info(std::string_view pattern, const std::string& arg) { core::log_info(t::kLog, core::fill(pattern, {arg})); }

SecretStore& store_of(AccountWorker& w) { return w.env.store != nullptr ? *w.env.store : system_secret_store(); }
AccountUi ui_of(AccountWorker& w) { return AccountUi(w.env.poster, w.env.view); }

void open_page(AccountWorker& w, const std::string& address) {
  if (w.env.open_url) {
    w.env.open_url(address);
  } else {
    open_url_in_browser(address);
  }
}

// Refreshes the in-memory session at the sign-in service and stores the result.
core::Result<void, CloudError> refresh_and_store(AccountWorker& w) {
  auto tokens = refresh_session_tokens(w.auth_base, w.session->refresh_token);
  if (!tokens) return core::err(std::move(tokens).error());
  w.session = stored_session_from_tokens(*tokens);
  if (auto saved = save_stored_session(*w.session, store_of(w)); !saved) {
    log_warn(t::kLogStoreAfterRefreshFailed, cloud_error_fmt(saved.error()));
  }
  return {};
}

std::string sign_in_message(const CloudError& e) {
  switch (e.kind) {
    case CloudError::Kind::Network: return std::string(t::kSignInNetwork);
    case CloudError::Kind::Server: return core::fill(t::kSignInRejected, {std::to_string(e.status)});
    case CloudError::Kind::BadResponse: return core::fill(t::kSignInFailedWith, {e.text});
    case CloudError::Kind::Io: return std::string(t::kSignInFailed);
    case CloudError::Kind::Cancelled: return std::string(t::kSignInTimedOut);
  }
  return std::string(t::kSignInFailed);
}

void sign_in_failed(AccountWorker& w, const CloudError& e) {
  log_warn(t::kLogSignInFailed, cloud_error_fmt(e));
  ui_of(w).post_account_sign_in_failed(sign_in_message(e));
}

// Waits on the worker's own channel: a SignOut or the last sender going away interrupts the
// sign-in; any other request waits its turn.
PollClock channel_clock(AccountWorker& w) {
  return PollClock{[] { return std::chrono::steady_clock::now(); },
                   [&w](std::chrono::steady_clock::time_point until) {
                     for (;;) {
                       auto r = w.requests->recv_until(until);
                       if (!r) return r.error() == core::RecvError::Timeout;
                       w.pending.push_back(*r);
                       if (*r == AccountRequest::SignOut) return false;
                     }
                   }};
}

void startup(AccountWorker& w) {
  if (auto stored = load_stored_session(store_of(w))) {
    w.session = std::move(stored);
    bool keep = true;
    if (session_needs_refresh(*w.session)) {
      if (auto r = refresh_and_store(w); !r) {
        keep = false;
        if (r.error().kind == CloudError::Kind::Server) {
          log_info(t::kLogStoredSessionRejected, cloud_error_fmt(r.error()));
          delete_stored_session(store_of(w));
        } else {
          log_warn(t::kLogRefreshOffline, cloud_error_fmt(r.error()));
        }
      }
    }
    if (keep) {
      account_refresh(w);
    } else {
      w.session.reset();
    }
  }
  CloudClient client = cloud_client_new(w.api_base, std::nullopt);
  auto latest = cloud_latest_version(client);
  if (!latest) {
    log_info(t::kLogUpdateSkipped, cloud_error_fmt(latest.error()));
    return;
  }
  const auto theirs = parse_release_version(latest->version);
  const auto ours = parse_release_version(kAppVersion);
  if (theirs && ours && *theirs > *ours) {
    log_info(t::kLogUpdateAvailable, latest->version);
    w.update_download_url = latest->download_url;
    ui_of(w).post_update_available(latest->version);
  }
}

void sign_in(AccountWorker& w) {
  // Without a keyring the session could only live in a plain file; that is never done.
  if (auto entry = session_credential_entry(store_of(w)); !entry) {
    log_warn(t::kLogSignInFailed, cloud_error_fmt(entry.error()));
    ui_of(w).post_account_sign_in_failed(std::string(t::kNoKeyring));
    return;
  }
  ui_of(w).post_account_signing_in();
  auto started = device_sign_in_start(w.auth_base);
  if (!started) return sign_in_failed(w, started.error());
  ui_of(w).post_account_user_code(started->code().user_code);
  const DeviceCodeResponse& code = started->code();
  open_page(w, code.verification_uri_complete.empty() ? code.verification_uri : code.verification_uri_complete);
  auto tokens = device_sign_in_poll(std::move(*started), w.env.sign_in_wait, channel_clock(w));
  if (!tokens) return sign_in_failed(w, tokens.error());
  StoredSession session = stored_session_from_tokens(*tokens);
  if (auto saved = save_stored_session(session, store_of(w)); !saved) {
    log_warn(t::kLogStoreFailed, cloud_error_fmt(saved.error()));
  }
  w.session = std::move(session);
  core::log_info(t::kLog, t::kLogSignedIn);
  ui_of(w).post_account_signed_in();
  account_refresh(w);
}

void sign_out(AccountWorker& w) {
  std::optional<StoredSession> session = std::exchange(w.session, std::nullopt);
  if (session) {
    if (auto r = auth_sign_out(w.auth_base, session->refresh_token); !r) {
      log_warn(t::kLogSignOutFailed, cloud_error_fmt(r.error()));
    }
  }
  delete_stored_session(store_of(w));
  ui_of(w).post_account_signed_out();
}

}  // namespace

AccountRequest account_request_from_byte(std::uint8_t value) {
  return value <= 4 ? static_cast<AccountRequest>(value) : AccountRequest::OpenUpdateDownload;
}

std::optional<ReleaseVersion> parse_release_version(std::string_view text) {
  text = text.substr(0, text.find_first_of("-+"));
  std::vector<std::uint64_t> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    const std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (parts.size() < 3) {
      if (piece.empty()) return std::nullopt;
      std::uint64_t v = 0;
      for (char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (v > (UINT64_MAX - d) / 10) return std::nullopt;
        v = v * 10 + d;
      }
      parts.push_back(v);
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2) return std::nullopt;
  return ReleaseVersion{parts[0], parts[1], parts.size() > 2 ? parts[2] : 0};
}

void account_refresh(AccountWorker& w) {
  if (!w.session) return;
  if (session_needs_refresh(*w.session)) {
    if (auto r = refresh_and_store(w); !r) {
      log_warn(t::kLogTokenRefreshFailed, cloud_error_fmt(r.error()));
      return;
    }
  }
  CloudAccountClient client = cloud_account_client_new(w.api_base, w.session->access_token);
  auto me = cloud_get_me(client);
  // A refused token is refreshed once at the sign-in service and the account asked again.
  if (!me && me.error().kind == CloudError::Kind::Server && me.error().status == 401) {
    if (auto r = refresh_and_store(w); r) {
      client = cloud_account_client_new(w.api_base, w.session->access_token);
      me = cloud_get_me(client);
    } else {
      log_warn(t::kLogTokenRefreshFailed, cloud_error_fmt(r.error()));
    }
  }
  if (!me) {
    log_warn(t::kLogMeFailed, cloud_error_fmt(me.error()));
    ui_of(w).post_account_error(core::fill(t::kCouldNotLoadAccount, {cloud_error_fmt(me.error())}));
    return;
  }
  auto balance = cloud_get_balance(client);
  const std::string identity = me->email.empty() ? me->display_name : me->email;
  ui_of(w).post_account_loaded(identity, me->provider, balance ? std::optional<std::int64_t>(balance->credits) : std::nullopt);
}

void account_handle_request(AccountWorker& w, AccountRequest request) {
  switch (request) {
    case AccountRequest::Startup: return startup(w);
    case AccountRequest::SignIn: return sign_in(w);
    case AccountRequest::SignOut: return sign_out(w);
    case AccountRequest::Refresh: return account_refresh(w);
    case AccountRequest::OpenAccountPage: return open_page(w, w.auth_base + "/account");
    case AccountRequest::OpenUpdateDownload:
      if (!w.update_download_url.empty()) open_page(w, w.update_download_url);
      return;
  }
}

void account_worker_main(core::Receiver<AccountRequest> requests, AccountWorkerEnv env) {
  AccountWorker w;
  w.api_base = env.api_base ? env.api_base() : cloud_api_base_url();
  w.auth_base = env.auth_base ? env.auth_base() : cloud_auth_base_url();
  w.env = std::move(env);
  w.requests = &requests;
  for (;;) {
    std::optional<AccountRequest> next;
    if (!w.pending.empty()) {
      next = w.pending.front();
      w.pending.pop_front();
    } else {
      next = requests.recv();
    }
    if (!next) break;
    account_handle_request(w, *next);
  }
}

core::Result<std::unique_ptr<AccountWorkerHandle>, std::string> spawn_account_worker(AccountWorkerEnv env) {
  auto [tx, rx] = core::channel<AccountRequest>();
  try {
    std::thread thread = core::spawn_named("velmora-account", [rx = std::move(rx), env = std::move(env)]() mutable {
      account_worker_main(std::move(rx), std::move(env));
    });
    return std::make_unique<AccountWorkerHandle>(std::move(tx), std::move(thread));
  } catch (const std::system_error& e) {
    return core::err(std::string(e.what()));
  }
}

void AccountWorkerHandle::shutdown() {
  sender_.reset();
  if (thread_.joinable()) thread_.join();
}

void open_url_in_browser(const std::string& address) {
  auto target = validate_external_target(address);
  if (!target) return log_warn(t::kLogBrowserFailed, target.error());
  if (target->kind != ExternalTarget::Kind::Url) return log_warn(t::kLogBrowserFailed, std::string(t::kBrowserTargetNotWeb));
  if (auto opened = open_in_system_browser(*target); !opened) log_warn(t::kLogBrowserFailed, opened.error());
}

core::Result<std::string, std::string> account_bearer_token(SecretStore& store) {
  auto session = load_stored_session(store);
  if (!session) return core::err(std::string(t::kNotSignedIn));
  if (!session_needs_refresh(*session)) return session->access_token;
  auto tokens = refresh_session_tokens(cloud_auth_base_url(), session->refresh_token);
  if (!tokens) return core::err(core::fill(t::kSessionExpired, {cloud_error_fmt(tokens.error())}));
  StoredSession fresh = stored_session_from_tokens(*tokens);
  if (auto saved = save_stored_session(fresh, store); !saved) {
    log_warn(t::kLogStoreAfterRefreshFailed, cloud_error_fmt(saved.error()));
  }
  return fresh.access_token;
}

}  // namespace velmora::cloud
