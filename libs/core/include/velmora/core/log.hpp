#pragma once
// Structured logging on spdlog. Each event has a target (the module path, for example
// "velmora_engine::engine"), a level, a message and named fields written as key=value.
//
// The filter comes from the environment variable VELMORA_LOG, a comma-separated list of
// directives: a bare level ("debug") sets the default, "target=level" sets it for a target and
// every target below it ("velmora_render=trace", "velmora_render::export=warn"). Absent or
// unparsable, the filter is "info". Colours are off when NO_COLOR is set.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "velmora/core/format.hpp"

namespace velmora::core {

enum class LogLevel : std::uint8_t { Trace, Debug, Info, Warn, Error };

struct LogField {
  std::string_view key;
  std::string value;

  LogField(std::string_view k, std::string_view v) : key(k), value(v) {}
  LogField(std::string_view k, const std::string& v) : key(k), value(v) {}
  LogField(std::string_view k, const char* v) : key(k), value(v) {}
  template <class T>
    requires std::is_arithmetic_v<T>
  LogField(std::string_view k, T v) : key(k) {
    if constexpr (std::is_same_v<T, bool>) {
      value = v ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
      value = fmt_shortest(v);
    } else {
      value = std::to_string(v);
    }
  }
};

// Installs the process-wide console logger with the filter from the environment. A second
// install is a programming error: it logs "Unable to install global subscriber" and stops the
// program. Before an install, events go to standard error at the default filter.
void log_install();

// Whether an event of `level` for `target` passes the filter; cheap, for guarding costly fields.
bool log_enabled(std::string_view target, LogLevel level);

void log_event(std::string_view target, LogLevel level, std::string_view message,
               std::initializer_list<LogField> fields = {});

inline void log_trace(std::string_view t, std::string_view m, std::initializer_list<LogField> f = {}) { log_event(t, LogLevel::Trace, m, f); }
inline void log_debug(std::string_view t, std::string_view m, std::initializer_list<LogField> f = {}) { log_event(t, LogLevel::Debug, m, f); }
inline void log_info(std::string_view t, std::string_view m, std::initializer_list<LogField> f = {}) { log_event(t, LogLevel::Info, m, f); }
inline void log_warn(std::string_view t, std::string_view m, std::initializer_list<LogField> f = {}) { log_event(t, LogLevel::Warn, m, f); }
inline void log_error(std::string_view t, std::string_view m, std::initializer_list<LogField> f = {}) { log_event(t, LogLevel::Error, m, f); }

// A broken internal invariant: logs `message` at critical level and aborts.
[[noreturn]] void fatal(std::string_view target, std::string_view message);

// Parses a filter directive string; false when it does not parse (the caller then uses "info").
struct LogFilter {
  struct Directive {
    std::string target;  // empty: the default
    LogLevel level;
  };
  std::vector<Directive> directives{{"", LogLevel::Info}};
  bool enabled(std::string_view target, LogLevel level) const;
  static bool parse(std::string_view text, LogFilter& out);
};

// Records every event while alive (whatever the filter), for tests that check exact log lines.
struct LogRecord {
  std::string target;
  LogLevel level;
  std::string message;
  std::vector<std::pair<std::string, std::string>> fields;
  std::string thread;
};
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogRecord> records() const;
  bool contains(std::string_view message) const;
  bool contains(LogLevel level, std::string_view message) const;
  void clear();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::core
