#pragma once
// Environment overrides for tests that reach the cloud service (temporary folders and files come
// from velmora_test_support).

#include <optional>
#include <string>

#include "velmora/test_support/files.hpp"

namespace velmora::cloud::testing {

// Sets (or, with nullopt, unsets) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace velmora::cloud::testing
