#pragma once
// The error of every draft operation: a kind a caller can act on and the message that logs and
// the user see. Messages take one of three forms, each naming the path involved:
//
//   a failed check               "draft directory must not be a symlink: '<path>'"
//   a failed operating-system call  "inspect draft root '<path>': Permission denied (os error 13)"
//   a path that names no draft   "invalid draft project path '<path>': <reason>"

#include <cstdint>
#include <string>
#include <system_error>

#include "velmora/core/result.hpp"

namespace velmora::session {

struct DraftError {
  enum class Kind : std::uint8_t { NotFound, PermissionDenied, AlreadyExists, InvalidInput, InvalidData, Other };
  Kind kind = Kind::Other;
  std::string message;

  const std::string& display() const { return message; }
  // The kind of an operating-system error.
  static Kind kind_of(std::error_code error);
};

template <class T>
using DraftResult = core::Result<T, DraftError>;

}  // namespace velmora::session
