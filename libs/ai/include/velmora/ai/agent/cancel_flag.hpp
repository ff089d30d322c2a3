#pragma once
// The cancel flag of a prompt: owned by the application, set by another thread when the user
// stops the prompt, never cleared during a run. Only the provider, the senses and the host tools
// read it, at their own waiting points.

#include <atomic>

namespace velmora::ai {

using CancelFlag = std::atomic<bool>;

}  // namespace velmora::ai
