#pragma once
// The handler of a UI callback that returns a value (a timecode, a geometry record, whether the
// settings were saved). The wiring installs it once at start-up; until then, or when none is
// installed, invoking the callback yields the default value of its result type.
//
//   Q_INVOKABLE QString format_timecode(int tick, ...) const { return format_timecode_handler(tick, ...); }
//   Handler<QString(int, int, int, bool)> format_timecode_handler;

#include <functional>
#include <utility>

namespace velmora::bridge {

template <class Signature>
class Handler;

template <class R, class... Args>
class Handler<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  // Replaces the earlier handler; only the last one runs.
  void install(Function fn) { fn_ = std::move(fn); }
  bool installed() const { return static_cast<bool>(fn_); }

  R operator()(Args... args) const {
    if (!fn_) return R();
    // A copy, so a handler that installs another one while it runs keeps running to its end.
    const Function fn = fn_;
    return fn(std::forward<Args>(args)...);
  }

 private:
  Function fn_;
};

}  // namespace velmora::bridge
