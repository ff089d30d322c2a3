#pragma once
// The job tools: list, read and cancel the application's background jobs through the shared
// job registry. They never touch the project; cancellation is cooperative (the answer means
// the request was delivered, not that the job has stopped).

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/engine/jobs.hpp"

namespace velmora::agent {

inline constexpr std::size_t kJobListLimit = 128;

// The job object: cancel_requested, cancellable, detail, elapsed_ms, job_id, label, outputs,
// progress (null when absent or not finite), state.
core::Json job_record_json(const engine::JobRecord& record, std::chrono::steady_clock::time_point now);
// {"status": "ok", "jobs": [newest first, at most 128], "total": n, "truncated": n > 128}.
core::Json job_list_response(const engine::JobRegistry& jobs);
core::Result<core::Json, std::string> job_status_response(const engine::JobRegistry& jobs, std::uint64_t id);
core::Result<core::Json, std::string> job_cancel_response(const engine::JobRegistry& jobs, std::uint64_t id);
// The arguments of job_status and job_cancel: only "job_id", a positive integer.
core::Result<std::uint64_t, std::string> parse_job_id_argument(std::string_view tool, const core::Json& arguments);

}  // namespace velmora::agent
