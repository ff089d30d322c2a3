#pragma once
// The error of saving: a kind and the text users and logs see. An error from the operating
// system reads like "No such file or directory (os error 2)"; wrapping adds context in front
// ("could not write the temporary project: ...") and keeps the kind of the wrapped error.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::models {

enum class IoErrorKind : std::uint8_t { NotFound, AlreadyExists, InvalidInput, Interrupted, WriteZero, Other };

struct IoError {
  IoErrorKind kind = IoErrorKind::Other;
  std::string message;

  static IoError from_errno(int error_number);
  // context + ": " + the wrapped error's text, with the wrapped error's kind.
  static IoError wrap(std::string_view context, const IoError& inner);

  const std::string& display() const noexcept { return message; }
  friend bool operator==(const IoError&, const IoError&) = default;
};

}  // namespace velmora::models
