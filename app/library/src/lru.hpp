#pragma once
// A map that forgets its least recently used entries once their total cost passes a budget.
// Finding an entry makes it the most recently used; the entry just put is never the one dropped.

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace velmora::library {

template <class K, class V, class Hash = std::hash<K>>
class LruMap {
 public:
  using Cost = std::function<std::size_t(const V&)>;
  // `on_drop` sees every entry the budget pushes out or `erase` removes (not those `clear` drops).
  LruMap(std::size_t budget, Cost cost, std::function<void(const K&, V&)> on_drop = {})
      : budget_(budget), cost_(std::move(cost)), on_drop_(std::move(on_drop)) {}

  V* find(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  V& put(const K& key, V value) {
    erase(key);
    total_ += cost_(value);
    order_.emplace_front(key, std::move(value));
    index_[key] = order_.begin();
    while (total_ > budget_ && order_.size() > 1) {
      auto& [k, v] = order_.back();
      total_ -= cost_(v);
      if (on_drop_) on_drop_(k, v);
      index_.erase(k);
      order_.pop_back();
    }
    return order_.front().second;
  }

  void erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    total_ -= cost_(it->second->second);
    if (on_drop_) on_drop_(it->second->first, it->second->second);
    order_.erase(it->second);
    index_.erase(it);
  }

  void clear() {
    order_.clear();
    index_.clear();
    total_ = 0;
  }

  std::size_t size() const { return order_.size(); }
  std::size_t total_cost() const { return total_; }

 private:
  std::size_t budget_;
  Cost cost_;
  std::function<void(const K&, V&)> on_drop_;
  std::size_t total_ = 0;
  std::list<std::pair<K, V>> order_;
  std::unordered_map<K, typename std::list<std::pair<K, V>>::iterator, Hash> index_;
};

}  // namespace velmora::library
