#pragma once
// Checking one decoded edit command against a project and lowering it to the engine edit that
// carries it out.
//
// Every id, time, value and lane rule of the command is checked against the project, in a fixed
// order per command; the first failing check ends the validation with one English sentence for
// the language model ("clip 9 does not exist; clips on the timeline: 3, 7, 12"). When all checks
// pass the command becomes exactly one engine `Action`, with the defaults for the fields the
// model left out filled in from the project. The project is only read; applying the edit is the
// caller's business (the sandbox host, its dry run, and plan replay against the open project).

#include <string>

#include "velmora/ai/wire/commands.hpp"
#include "velmora/core/result.hpp"
#include "velmora/engine/action.hpp"
#include "velmora/models/project.hpp"

namespace velmora::ai {

using Validated = core::Result<engine::Action, std::string>;

// Pure: no state between calls, no locks, no logging.
Validated validate_wire_command(const WireCommand& command, const models::Project& project);

}  // namespace velmora::ai
