// Finding and removing what killed writers left behind.
#include "velmora/core/leftovers.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::core {
namespace fs = std::filesystem;

namespace {

// The decimal number at the start of `s` and how many digits it took; none past INT_MAX.
std::optional<std::pair<long long, std::size_t>> leading_number(std::string_view s) noexcept {
  std::size_t n = 0;
  long long value = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
    value = value * 10 + (s[n] - '0');
    if (value > INT_MAX) return std::nullopt;
    ++n;
  }
  if (n == 0) return std::nullopt;
  return std::pair{value, n};
}

}  // namespace

bool process_is_running(pid_t pid) noexcept {
  if (pid <= 0) return true;  // never a process of its own: not ours to judge
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

std::optional<pid_t> temporary_owner(std::string_view name, std::string_view prefix) noexcept {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  name.remove_prefix(prefix.size());
  const auto pid = leading_number(name);
  if (!pid || pid->second >= name.size() || name[pid->second] != '-') return std::nullopt;
  name.remove_prefix(pid->second + 1);
  // The counter is unsigned 64-bit; only its digits matter here.
  if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return static_cast<pid_t>(pid->first);
}

void remove_dead_leftovers(const fs::path& dir, LeftoverKind kind,
                           const std::function<std::optional<pid_t>(std::string_view name)>& owner) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return;
  const int fd = ::dirfd(d);
  std::vector<std::string> dead;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    const auto pid = owner(name);
    if (!pid || process_is_running(*pid)) continue;
    struct stat st {};
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (kind == LeftoverKind::File ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode)) dead.emplace_back(name);
  }
  for (const std::string& name : dead) {
    if (kind == LeftoverKind::File) {
      (void)::unlinkat(fd, name.c_str(), 0);
    } else {
      std::error_code ec;
      fs::remove_all(dir / name, ec);  // removes links inside, never what they point to
    }
  }
  ::closedir(d);
}

void remove_stale_temporaries(const fs::path& dir, std::string_view prefix) {
  remove_dead_leftovers(dir, LeftoverKind::File,
                        [prefix](std::string_view name) { return temporary_owner(name, prefix); });
}

}  // namespace velmora::core
