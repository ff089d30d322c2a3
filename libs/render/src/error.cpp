#include "velmora/render/error.hpp"

#include <cerrno>
#include <cstring>

namespace velmora::render {

IoError IoError::from_errno(int code) {
  Kind kind = Kind::Other;
  if (code == ENOENT) kind = Kind::NotFound;
  if (code == EEXIST) kind = Kind::AlreadyExists;
  return {kind, std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")", code};
}

std::string_view IoError::kind_name() const noexcept {
  switch (kind) {
    case Kind::InvalidInput: return "InvalidInput";
    case Kind::AlreadyExists: return "AlreadyExists";
    case Kind::NotFound: return "NotFound";
    case Kind::Other: break;
  }
  return "Other";
}

namespace {
std::string media_debug(models::MediaId id) { return "MediaId(" + std::to_string(id.value) + ")"; }
}  // namespace

std::string RenderError::display() const {
  struct Visitor {
    std::string operator()(const Model& e) const { return "model error: " + e.error.display(); }
    std::string operator()(const Decode& e) const { return "decode error: " + e.error.display(); }
    std::string operator()(const Compositor& e) const { return "compositor error: " + e.error.display(); }
    std::string operator()(const Encode& e) const { return "encode error: " + e.error.display(); }
    std::string operator()(const Io& e) const { return "i/o error: " + e.error.message; }
    std::string operator()(const MediaNotInPool& e) const {
      return "media " + media_debug(e.media) + " is not in the project media pool";
    }
    std::string operator()(const NoFrame& e) const {
      return "no frame available for media " + media_debug(e.media) + " at " + core::debug_string(e.time);
    }
    std::string operator()(const Unsupported& e) const { return "unsupported: " + e.message; }
    std::string operator()(const ExportCancelled&) const { return "export cancelled"; }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace velmora::render
