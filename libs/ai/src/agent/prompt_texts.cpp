#include "agent/prompt_texts.hpp"

namespace velmora::ai::texts {

std::string committed_phase_text(std::size_t phase, std::uint64_t edits) {
  return R"(ok: committed phase )" + std::to_string(phase) + " (" + std::to_string(edits) + R"( edits))";
}

std::string edit_cap_rejection(std::uint64_t max_edits) {
  return R"(rejected: reached the )" + std::to_string(max_edits) +
         R"(-edit cap for one prompt; the edits already applied are kept)";
}

std::string edit_cap_final_text(std::uint64_t max_edits, std::size_t kept) {
  return R"(Reached the )" + std::to_string(max_edits) + R"(-edit cap for one prompt; kept the )" +
         std::to_string(kept) + R"( edit)" + (kept == 1 ? "" : "s") + R"( already applied.)";
}

std::string turn_cap_reason(std::uint64_t max_turns) {
  return R"(exceeded the )" + std::to_string(max_turns) + R"(-turn cap for one prompt)";
}

std::string host_call_cap_reason(std::uint64_t max_host_calls) {
  return R"(exceeded the )" + std::to_string(max_host_calls) + R"(-host-call cap for one prompt)";
}

std::string reconcile_failed_reason(std::string_view tool, std::string_view message) {
  return R"(host tool ')" + std::string(tool) + R"(' was dispatched, but reconciliation failed: )" +
         std::string(message) + R"(; host effects may already have occurred)";
}

}  // namespace velmora::ai::texts
