#include "velmora/engine/error.hpp"

#include "texts.hpp"
#include "velmora/core/format.hpp"

namespace velmora::engine {

std::string EngineError::display() const {
  struct Visitor {
    std::string operator()(const Model& v) const { return v.error.display(); }
    std::string operator()(const Time& v) const { return v.error.display(); }
    std::string operator()(const Render& v) const { return v.error.display(); }
    std::string operator()(const Decode& v) const { return v.error.display(); }
    std::string operator()(const Io& v) const { return v.error.display(); }
    std::string operator()(const Import& v) const { return core::fill(texts::kImportFailed, {v.text}); }
    std::string operator()(const Export& v) const { return core::fill(texts::kExport, {v.text}); }
    std::string operator()(const MediaNotFound& v) const { return core::fill(texts::kMediaFileNotFound, {v.text}); }
    std::string operator()(const Unsupported& v) const { return core::fill(texts::kUnsupportedOnBuild, {v.text}); }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace velmora::engine
