// Structured console logging on spdlog, with a per-target level filter from VELMORA_LOG.
#include "velmora/core/log.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "velmora/core/thread.hpp"

namespace velmora::core {

struct LogCapture::Impl {
  mutable std::mutex mutex;
  std::vector<LogRecord> records;
};

namespace {

constexpr int kOff = 5;

struct LogState {
  std::mutex mutex;
  LogFilter filter;
  bool installed = false;
  std::shared_ptr<spdlog::sinks::sink> sink;
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
  std::vector<LogCapture::Impl*> captures;
};

LogState& state() {
  static LogState s;
  return s;
}

std::shared_ptr<spdlog::sinks::sink> make_sink(bool colour) {
  std::shared_ptr<spdlog::sinks::sink> sink;
  if (colour) {
    sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  } else {
    sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  }
  sink->set_formatter(std::make_unique<spdlog::pattern_formatter>("%Y-%m-%dT%H:%M:%S.%fZ %^%5l%$ %n: %v",
                                                                   spdlog::pattern_time_type::utc));
  sink->set_level(spdlog::level::trace);
  return sink;
}

spdlog::level::level_enum to_spdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// The logger of one target, made on first use; all share one sink. Caller holds the lock.
spdlog::logger& logger_for(LogState& s, std::string_view target) {
  auto it = s.loggers.find(target);
  if (it == s.loggers.end()) {
    if (!s.sink) s.sink = make_sink(std::getenv("NO_COLOR") == nullptr);
    auto logger = std::make_shared<spdlog::logger>(std::string(target), s.sink);
    logger->set_level(spdlog::level::trace);
    it = s.loggers.emplace(std::string(target), std::move(logger)).first;
  }
  return *it->second;
}

bool parse_level(std::string_view text, int& out) {
  std::string lower;
  for (char c : text) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  static const std::pair<std::string_view, int> kLevels[] = {
      {"trace", 0}, {"debug", 1}, {"info", 2}, {"warn", 3}, {"error", 4}, {"off", kOff}};
  for (const auto& [name, value] : kLevels) {
    if (lower == name) {
      out = value;
      return true;
    }
  }
  return false;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool LogFilter::parse(std::string_view text, LogFilter& out) {
  LogFilter parsed;
  parsed.directives.clear();
  bool have_default = false;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view part = trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (part.empty()) continue;
    const auto eq = part.find('=');
    int level = 0;
    if (eq == std::string_view::npos) {
      if (parse_level(part, level)) {
        parsed.directives.push_back({"", static_cast<LogLevel>(std::min(level, kOff))});
        have_default = true;
        continue;
      }
      // A bare target enables everything for it.
      parsed.directives.push_back({std::string(part), LogLevel::Trace});
      continue;
    }
    const std::string_view target = trim(part.substr(0, eq));
    if (target.empty() || !parse_level(trim(part.substr(eq + 1)), level)) return false;
    parsed.directives.push_back({std::string(target), static_cast<LogLevel>(level)});
  }
  if (parsed.directives.empty()) return false;
  if (!have_default) parsed.directives.push_back({"", LogLevel::Info});
  out = std::move(parsed);
  return true;
}

bool LogFilter::enabled(std::string_view target, LogLevel level) const {
  // The most specific directive wins: the longest target that is `target` itself or one of
  // its parents in the module path.
  const Directive* best = nullptr;
  for (const auto& d : directives) {
    const bool matches = d.target.empty() || target == d.target ||
                         (target.size() > d.target.size() && target.substr(0, d.target.size()) == d.target &&
                          target.substr(d.target.size(), 2) == "::");
    if (matches && (best == nullptr || d.target.size() >= best->target.size())) best = &d;
  }
  if (best == nullptr) return false;
  return static_cast<int>(level) >= static_cast<int>(best->level) && static_cast<int>(best->level) < kOff;
}

void log_install() {
  LogState& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!s.installed) {
      s.installed = true;
      LogFilter filter;
      const char* env = std::getenv("VELMORA_LOG");
      if (env == nullptr || !LogFilter::parse(env, filter)) filter = LogFilter{};
      s.filter = std::move(filter);
      s.sink = make_sink(std::getenv("NO_COLOR") == nullptr);
      s.loggers.clear();
      return;
    }
  }
  fatal("velmora_core::log", "Unable to install global subscriber");
}

bool log_enabled(std::string_view target, LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return !s.captures.empty() || s.filter.enabled(target, level);
}

void log_event(std::string_view target, LogLevel level, std::string_view message,
               std::initializer_list<LogField> fields) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.captures.empty()) {
    LogRecord record{std::string(target), level, std::string(message), {}, current_thread_name()};
    for (const auto& f : fields) record.fields.emplace_back(std::string(f.key), f.value);
    for (auto* capture : s.captures) {
      std::lock_guard capture_lock(capture->mutex);
      capture->records.push_back(record);
    }
  }
  if (!s.filter.enabled(target, level)) return;
  std::string line(message);
  for (const auto& f : fields) {
    line += ' ';
    line += f.key;
    line += '=';
    line += f.value;
  }
  const std::string& thread = current_thread_name();
  if (!thread.empty()) line += " thread=" + thread;
  logger_for(s, target).log(to_spdlog(level), "{}", line);
}

void fatal(std::string_view target, std::string_view message) {
  {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    logger_for(s, target).log(spdlog::level::critical, "{}", message);
    logger_for(s, target).flush();
  }
  std::abort();
}

LogCapture::LogCapture() : impl_(std::make_unique<Impl>()) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(impl_.get());
}

LogCapture::~LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, impl_.get());
}

std::vector<LogRecord> LogCapture::records() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

bool LogCapture::contains(std::string_view message) const {
  std::lock_guard lock(impl_->mutex);
  return std::any_of(impl_->records.begin(), impl_->records.end(),
                     [&](const LogRecord& r) { return r.message == message; });
}

bool LogCapture::contains(LogLevel level, std::string_view message) const {
  std::lock_guard lock(impl_->mutex);
  return std::any_of(impl_->records.begin(), impl_->records.end(),
                     [&](const LogRecord& r) { return r.level == level && r.message == message; });
}

void LogCapture::clear() {
  std::lock_guard lock(impl_->mutex);
  impl_->records.clear();
}

}  // namespace velmora::core
