#pragma once
// The registry of one asset catalogue: catalogue id → what the editor needs of the asset (a
// LUT's file, a Lottie file with its size, a text preset). Its worker replaces the whole content
// after each successful refresh; the UI thread's handlers look one id up. Shared by reference
// count; the mutex is held only for the swap or one lookup.

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace velmora::library {

template <class Value>
class CatalogRegistry {
 public:
  using Map = std::unordered_map<std::string, Value>;

  std::optional<Value> find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = map_.find(id);
    if (it == map_.end()) return std::nullopt;
    return it->second;
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return map_.size();
  }
  void replace(Map map) {
    std::lock_guard lock(mutex_);
    map_.swap(map);
  }

 private:
  mutable std::mutex mutex_;
  Map map_;
};

}  // namespace velmora::library
