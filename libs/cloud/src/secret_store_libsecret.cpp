// The session's entry in the freedesktop Secret Service, through libsecret.

#include <libsecret/secret.h>

#include "velmora/cloud/token_store.hpp"

namespace velmora::cloud {

namespace {

constexpr const char* kService = "app.velmora.desktop";
constexpr const char* kUser = "session";
constexpr const char* kLabel = "Velmora session";

const SecretSchema* session_schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "app.velmora.desktop.Session";
    s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

std::string take_message(GError* error) {
  std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown error";
  if (error != nullptr) g_error_free(error);
  return text;
}

class LibsecretStore final : public SecretStore {
 public:
  core::Result<void, std::string> open() override {
    GError* error = nullptr;
    // Opening a session is a round trip to the service, so an absent service shows here.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (service == nullptr) return core::err(take_message(error));
    g_object_unref(service);
    return {};
  }

  core::Result<std::optional<std::string>, std::string> read() override {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(session_schema(), nullptr, &error, "service", kService, "user", kUser,
                                                nullptr);
    if (error != nullptr) return core::err(take_message(error));
    if (secret == nullptr) return std::optional<std::string>();
    std::string out(secret);
    secret_password_free(secret);
    return std::optional<std::string>(std::move(out));
  }

  core::Result<void, std::string> write(const std::string& value) override {
    GError* error = nullptr;
    const gboolean ok = secret_password_store_sync(session_schema(), SECRET_COLLECTION_DEFAULT, kLabel, value.c_str(),
                                                   nullptr, &error, "service", kService, "user", kUser, nullptr);
    if (ok == FALSE) return core::err(take_message(error));
    return {};
  }

  core::Result<bool, std::string> remove() override {
    GError* error = nullptr;
    const gboolean removed = secret_password_clear_sync(session_schema(), nullptr, &error, "service", kService, "user",
                                                        kUser, nullptr);
    if (error != nullptr) return core::err(take_message(error));
    return removed != FALSE;
  }
};

}  // namespace

SecretStore& system_secret_store() {
  static LibsecretStore store;
  return store;
}

}  // namespace velmora::cloud
