#include "velmora/media/container_probe.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "velmora/media/frame.hpp"

namespace velmora::media {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint64_t kMaxMovieBox = 64ull << 20;

std::uint32_t be32(Bytes b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}
std::uint64_t be64(Bytes b, std::size_t at) { return (std::uint64_t{be32(b, at)} << 32) | be32(b, at + 4); }
std::uint32_t be24(Bytes b, std::size_t at) {
  return (std::uint32_t{b[at]} << 16) | (std::uint32_t{b[at + 1]} << 8) | std::uint32_t{b[at + 2]};
}

struct ProbeState {
  std::map<std::uint32_t, std::uint32_t> track_timescales;
  std::map<std::uint32_t, std::uint32_t> trex_default_durations;
  std::map<std::uint32_t, std::uint64_t> fragment_cursors;
  std::map<std::uint32_t, std::uint64_t> track_ends;
  std::uint32_t movie_timescale = 0;
  std::uint64_t movie_duration = 0;
};

// Walks the children of a payload, calling visit(type, child payload) → bool (false = failure).
// A child header that does not fit ends the walk quietly.
template <class Visit>
bool walk(Bytes payload, Visit&& visit) {
  std::size_t pos = 0;
  while (payload.size() - pos >= 8) {
    const std::size_t remaining = payload.size() - pos;
    std::uint64_t size = be32(payload, pos);
    const std::string_view type(reinterpret_cast<const char*>(payload.data() + pos + 4), 4);
    std::size_t header = 8;
    if (size == 0) {
      size = remaining;
    } else if (size == 1) {
      if (remaining < 16) return true;
      size = be64(payload, pos + 8);
      header = 16;
    }
    if (size > remaining || size < header) return true;
    if (!visit(type, payload.subspan(pos + header, static_cast<std::size_t>(size) - header))) return false;
    pos += static_cast<std::size_t>(size);
  }
  return true;
}

// Reads the 32-bit field at `offset` of a full box whose version selects between two layouts.
bool versioned_u32(Bytes p, std::size_t v1_offset, std::size_t v0_offset, std::uint32_t& out) {
  if (p.empty()) return false;
  const std::size_t at = p[0] == 1 ? v1_offset : v0_offset;
  if (p.size() < at + 4) return false;
  out = be32(p, at);
  return true;
}

bool parse_movie_box(ProbeState& s, Bytes payload) {
  return walk(payload, [&](std::string_view type, Bytes p) {
    if (type == "mvhd") {
      if (p.empty()) return false;
      if (p[0] == 1) {
        if (p.size() < 24) return false;
        s.movie_timescale = be32(p, 20);
        if (p.size() < 32) return false;
        s.movie_duration = be64(p, 24);
      } else {
        if (p.size() < 16) return false;
        s.movie_timescale = be32(p, 12);
        if (p.size() < 20) return false;
        s.movie_duration = be32(p, 16);
      }
      return true;
    }
    if (type == "mvex" && p.size() >= 8) {
      return walk(p, [&](std::string_view t, Bytes q) {
        if (t != "trex") return true;
        if (q.size() < 16) return false;
        s.trex_default_durations[be32(q, 4)] = be32(q, 12);
        return true;
      });
    }
    if (type == "trak" && p.size() >= 8) {
      std::optional<std::uint32_t> track_id;
      std::optional<std::uint32_t> timescale;
      const bool ok = walk(p, [&](std::string_view t, Bytes q) {
        if (t == "tkhd") {
          std::uint32_t id = 0;
          if (!versioned_u32(q, 20, 12, id)) return false;
          track_id = id;
          return true;
        }
        if (t == "mdia" && q.size() >= 8) {
          return walk(q, [&](std::string_view u, Bytes r) {
            if (u != "mdhd") return true;
            std::uint32_t ts = 0;
            if (!versioned_u32(r, 20, 12, ts)) return false;
            timescale = ts;
            return true;
          });
        }
        return true;
      });
      if (!ok) return false;
      if (track_id && timescale) s.track_timescales[*track_id] = *timescale;
      return true;
    }
    return true;
  });
}

bool parse_track_fragment(ProbeState& s, Bytes traf) {
  bool tfhd_seen = false;
  bool default_known = false;
  std::uint32_t default_duration = 0;
  std::uint32_t track = 0;
  return walk(traf, [&](std::string_view type, Bytes p) {
    if (type == "tfhd") {
      if (p.size() < 8) return false;
      const std::uint32_t flags = be24(p, 1);
      track = be32(p, 4);
      if (flags & 0x000008u) {
        std::size_t at = 8;
        if (flags & 0x000001u) at += 8;
        if (flags & 0x000002u) at += 4;
        if (p.size() < at + 4) return false;
        default_duration = be32(p, at);
        default_known = true;
      } else if (!default_known) {
        if (auto it = s.trex_default_durations.find(track); it != s.trex_default_durations.end()) {
          default_duration = it->second;
          default_known = true;
        }
      }
      tfhd_seen = true;
      return true;
    }
    if (type == "tfdt") {
      if (p.empty() || !tfhd_seen) return false;
      if (p[0] == 1) {
        if (p.size() < 12) return false;
        s.fragment_cursors[track] = be64(p, 4);
      } else {
        if (p.size() < 8) return false;
        s.fragment_cursors[track] = be32(p, 4);
      }
      return true;
    }
    if (type == "trun") {
      if (!tfhd_seen || p.size() < 8) return false;
      const std::uint32_t flags = be24(p, 1);
      const std::uint32_t count = be32(p, 4);
      std::uint64_t total = 0;
      if (flags & 0x000100u) {
        std::size_t at = 8;
        if (flags & 0x000001u) at += 4;
        if (flags & 0x000004u) at += 4;
        std::size_t entry = 4;
        for (std::uint32_t f : {0x000200u, 0x000400u, 0x000800u}) {
          if (flags & f) entry += 4;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
          const std::uint64_t start = at + std::uint64_t{i} * entry;
          if (start + 4 > p.size()) return false;
          if (__builtin_add_overflow(total, std::uint64_t{be32(p, static_cast<std::size_t>(start))}, &total)) {
            return false;
          }
        }
      } else {
        if (!default_known) return false;
        total = std::uint64_t{count} * default_duration;
      }
      std::uint64_t cursor = 0;
      if (auto it = s.fragment_cursors.find(track); it != s.fragment_cursors.end()) cursor = it->second;
      if (__builtin_add_overflow(cursor, total, &cursor)) return false;
      s.fragment_cursors[track] = cursor;
      auto& end = s.track_ends[track];
      end = std::max(end, cursor);
      return true;
    }
    return true;
  });
}

bool parse_movie_fragment_box(ProbeState& s, Bytes payload) {
  return walk(payload, [&](std::string_view type, Bytes p) {
    if (type != "traf") return true;
    return parse_track_fragment(s, p);
  });
}

class File {
 public:
  explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int fd() const { return fd_; }

  bool read_exact_at(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(offset + got));
      if (r < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (r == 0) return false;
      got += static_cast<std::size_t>(r);
    }
    return true;
  }

 private:
  int fd_;
};

bool is_known_box(std::string_view type) {
  static constexpr std::string_view known[] = {"emsg", "free", "ftyp", "mdat", "meta", "mfra",
                                               "pdin", "sidx", "skip", "styp", "uuid", "wide"};
  for (auto k : known) {
    if (k == type) return true;
  }
  return false;
}

std::optional<std::int64_t> to_hundred_nanos(std::uint64_t value, std::uint32_t timescale) {
  const unsigned __int128 q = static_cast<unsigned __int128>(value) * 10'000'000u / timescale;
  if (q >= (static_cast<unsigned __int128>(1) << 63)) return std::nullopt;
  return static_cast<std::int64_t>(q);
}

}  // namespace

std::optional<core::RationalTime> probe_container_duration(const std::string& path) {
  File file(path);
  if (file.fd() < 0) return std::nullopt;
  // Only regular files: a FIFO or device could block or never end.
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const auto length = static_cast<std::uint64_t>(st.st_size);

  ProbeState state;
  std::uint64_t offset = 0;
  bool known_seen = false;
  while (offset + 8 <= length) {
    std::uint8_t head[16];
    if (!file.read_exact_at(offset, head, 8)) return std::nullopt;
    const Bytes h(head, 16);
    std::uint64_t size = be32(h, 0);
    const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
    std::uint64_t header = 8;
    if (size == 0) {
      size = length - offset;
      if (size < 8) return std::nullopt;
    } else if (size == 1) {
      if (!file.read_exact_at(offset + 8, head + 8, 8)) return std::nullopt;
      size = be64(h, 8);
      if (size < 16) return std::nullopt;
      header = 16;
    } else if (size < 8) {
      return std::nullopt;
    }
    if (size > length - offset) return std::nullopt;
    if (type == "moov" || type == "moof") {
      const std::uint64_t payload_size = size - header;
      if (payload_size > kMaxMovieBox) return std::nullopt;
      std::vector<std::uint8_t> payload(static_cast<std::size_t>(payload_size));
      if (!payload.empty() && !file.read_exact_at(offset + header, payload.data(), payload.size())) return std::nullopt;
      const bool ok = type == "moov" ? parse_movie_box(state, payload) : parse_movie_fragment_box(state, payload);
      if (!ok) return std::nullopt;
      known_seen = true;
    } else if (is_known_box(type)) {
      known_seen = true;
    } else if (!known_seen) {
      return std::nullopt;
    }
    offset += size;
  }

  std::int64_t q = 0;
  if (state.movie_timescale != 0) {
    auto v = to_hundred_nanos(state.movie_duration, state.movie_timescale);
    if (!v) return std::nullopt;
    q = *v;
  }
  for (const auto& [track, end] : state.track_ends) {
    auto ts = state.track_timescales.find(track);
    if (ts == state.track_timescales.end() || ts->second == 0) continue;
    auto v = to_hundred_nanos(end, ts->second);
    if (!v) return std::nullopt;
    q = std::max(q, *v);
  }
  if (q < 1) return std::nullopt;
  return core::RationalTime(q, kHundredNanos);
}

}  // namespace velmora::media
