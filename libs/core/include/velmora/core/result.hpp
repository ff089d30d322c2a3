#pragma once
// Result<T, E>: a value or an error, never both. C++20 has no std::expected, so Velmora keeps
// this small one. Construct successes from a T (implicitly; `return {};` for Result<void, E>)
// and failures with `err(e)`.

#include <cstdlib>
#include <type_traits>
#include <utility>
#include <variant>

namespace velmora::core {

template <class E>
struct Err {
  E error;
};

template <class E>
Err<std::decay_t<E>> err(E&& e) {
  return Err<std::decay_t<E>>{std::forward<E>(e)};
}

template <class T, class E>
class [[nodiscard]] Result {
 public:
  Result(const T& value) : state_(std::in_place_index<0>, value) {}  // NOLINT(google-explicit-constructor)
  Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT
  template <class U>
    requires std::is_constructible_v<E, U&&>
  Result(Err<U>&& e) : state_(std::in_place_index<1>, E(std::move(e.error))) {}  // NOLINT
  template <class U>
    requires std::is_constructible_v<E, const U&>
  Result(const Err<U>& e) : state_(std::in_place_index<1>, E(e.error)) {}  // NOLINT

  bool has_value() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  E& error() & { return std::get<1>(state_); }
  const E& error() const& { return std::get<1>(state_); }
  E&& error() && { return std::get<1>(std::move(state_)); }

  template <class U>
  T value_or(U&& fallback) const& {
    return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  template <class U>
    requires std::is_constructible_v<E, U&&>
  Result(Err<U>&& e) : error_(std::in_place, E(std::move(e.error))) {}  // NOLINT
  template <class U>
    requires std::is_constructible_v<E, const U&>
  Result(const Err<U>& e) : error_(std::in_place, E(e.error)) {}  // NOLINT

  bool has_value() const noexcept { return !error_.has_value(); }
  explicit operator bool() const noexcept { return has_value(); }
  void value() const {
    if (error_.has_value()) std::abort();
  }
  E& error() & { return std::get<1>(error_.state()); }
  const E& error() const& { return error_.get(); }
  E&& error() && { return std::move(error_.get()); }

 private:
  // A tiny optional that never needs E to be default-constructible.
  struct Slot {
    Slot() = default;
    template <class... A>
    explicit Slot(std::in_place_t, A&&... a) : v(std::in_place_index<1>, std::forward<A>(a)...) {}
    bool has_value() const noexcept { return v.index() == 1; }
    E& get() { return std::get<1>(v); }
    const E& get() const { return std::get<1>(v); }
    std::variant<std::monostate, E>& state() { return v; }
    std::variant<std::monostate, E> v;
  };
  Slot error_;
};

}  // namespace velmora::core
