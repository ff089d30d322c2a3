#pragma once
// The program's start-up and shut-down order, in one place. The program lists its stages once,
// in start-up order; each starts one thing (reads the settings, builds the download cache,
// starts a worker thread) and knows how to stop it again (stop and join the thread, drop what it
// built). Shut-down runs the stops in exactly the reverse order, so every worker thread is
// stopped and joined before anything it uses is torn down. A worker that lands later joins by
// adding its line to the program's list.
//
//   Lifecycle life;
//   auto started = life.start({
//       {"download cache", [&] { return build_cache(); }, [&] { cache.reset(); }},
//       {"velmora-preview", [&] { return start_preview(); }, [&] { preview.close(); }},
//   });                          // a failing stage stops the ones before it, in reverse
//   ...
//   life.stop();                 // velmora-preview, then download cache

#include <functional>
#include <string>
#include <vector>

#include "velmora/core/result.hpp"

namespace velmora::session {

struct Stage {
  std::string name;
  // Starts the stage; the error ends the start-up.
  std::function<core::Result<void, std::string>()> start;
  // Undoes it: stops and joins its thread, drops what it built. May be empty.
  std::function<void()> stop;
};

class Lifecycle {
 public:
  Lifecycle() = default;
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;
  ~Lifecycle() { stop(); }

  // Starts the stages in order. When one fails, the ones already started are stopped in reverse
  // order and "<stage>: <error>" is returned.
  core::Result<void, std::string> start(std::vector<Stage> stages);
  // Stops every started stage, last started first. Safe to call twice.
  void stop();
  // Names of the started stages, in start order.
  std::vector<std::string> running() const;

 private:
  std::vector<Stage> started_;
};

}  // namespace velmora::session
