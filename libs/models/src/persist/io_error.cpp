#include "velmora/models/persist/io_error.hpp"

#include "velmora/core/file_ops.hpp"

#include <cerrno>
#include <string>
#include <system_error>

namespace velmora::models {

IoError IoError::from_errno(int error_number) {
  IoErrorKind kind = IoErrorKind::Other;
  switch (error_number) {
    case ENOENT: kind = IoErrorKind::NotFound; break;
    case EEXIST: kind = IoErrorKind::AlreadyExists; break;
    case EINTR: kind = IoErrorKind::Interrupted; break;
    case EINVAL: kind = IoErrorKind::InvalidInput; break;
    default: break;
  }
  return IoError{kind, core::os_error_text(std::error_code(error_number, std::system_category()))};
}

IoError IoError::wrap(std::string_view context, const IoError& inner) {
  std::string text(context);
  text += ": ";
  text += inner.message;
  return IoError{inner.kind, std::move(text)};
}

}  // namespace velmora::models
