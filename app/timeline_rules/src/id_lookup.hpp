#pragma once
// Membership in a list of ids: a linear scan for the short lists a selection usually is, a hash
// set once the list is long enough for the scans to add up.

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmora::timeline {

class IdLookup {
 public:
  explicit IdLookup(const std::vector<std::string>& ids) : ids_(ids) {
    if (ids.size() > kLinearLimit) hashed_.insert(ids.begin(), ids.end());
  }
  bool contains(std::string_view id) const {
    if (ids_.size() > kLinearLimit) return hashed_.contains(id);
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
  }

 private:
  static constexpr std::size_t kLinearLimit = 16;
  const std::vector<std::string>& ids_;
  std::unordered_set<std::string_view> hashed_;
};

}  // namespace velmora::timeline
