// The validator's frame: one lowering per command variant.
#include "velmora/ai/validate/validate.hpp"

#include <variant>

#include "lower.hpp"

namespace velmora::ai {

Validated validate_wire_command(const WireCommand& command, const models::Project& project) {
  return std::visit([&](const auto& record) { return validate_detail::lower(record, project); }, command);
}

}  // namespace velmora::ai
