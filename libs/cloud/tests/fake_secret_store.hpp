#pragma once
// A credential entry in memory, with switches for the platform's failures.

#include <optional>
#include <string>

#include "velmora/cloud/token_store.hpp"

namespace velmora::cloud::testing {

class FakeSecretStore final : public SecretStore {
 public:
  std::optional<std::string> secret;
  bool reachable = true;
  bool fail_read = false;
  bool fail_write = false;
  int writes = 0;

  core::Result<void, std::string> open() override {
    if (!reachable) return core::err(std::string("no secret service"));
    return {};
  }
  core::Result<std::optional<std::string>, std::string> read() override {
    if (fail_read) return core::err(std::string("locked"));
    return secret;
  }
  core::Result<void, std::string> write(const std::string& s) override {
    if (fail_write) return core::err(std::string("refused"));
    ++writes;
    secret = s;
    return {};
  }
  core::Result<bool, std::string> remove() override {
    const bool had = secret.has_value();
    secret.reset();
    return had;
  }
};

}  // namespace velmora::cloud::testing
