#pragma once
// The one error of every render and export operation, with its fixed display texts.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "velmora/compositor/error.hpp"
#include "velmora/core/image.hpp"
#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/ids.hpp"

namespace velmora::render {

// An operating-system or file-check failure: its kind, its text and the OS code when there is one.
struct IoError {
  enum class Kind : std::uint8_t { InvalidInput, AlreadyExists, NotFound, Other };
  Kind kind = Kind::Other;
  std::string message;
  std::optional<int> raw_os_error;

  static IoError invalid_input(std::string m) { return {Kind::InvalidInput, std::move(m), std::nullopt}; }
  static IoError already_exists(std::string m) { return {Kind::AlreadyExists, std::move(m), std::nullopt}; }
  // From errno: "<strerror text> (os error N)".
  static IoError from_errno(int code);
  // "InvalidInput", "AlreadyExists", "NotFound", "Other".
  std::string_view kind_name() const noexcept;
  friend bool operator==(const IoError&, const IoError&) = default;
};

class RenderError {
 public:
  struct Model { models::ModelError error; };
  struct Decode { core::DecodeError error; };
  struct Compositor { compositor::CompositorError error; };
  struct Encode { core::EncodeError error; };
  struct Io { IoError error; };
  struct MediaNotInPool { models::MediaId media; };
  struct NoFrame { models::MediaId media; core::RationalTime time; };
  struct Unsupported { std::string message; };
  struct ExportCancelled {};
  using Variant = std::variant<Model, Decode, Compositor, Encode, Io, MediaNotInPool, NoFrame, Unsupported,
                               ExportCancelled>;

  template <class V>
    requires std::is_constructible_v<Variant, V&&>
  RenderError(V&& v) : value_(std::forward<V>(v)) {}  // NOLINT(google-explicit-constructor)

  static RenderError model(models::ModelError e) { return Model{std::move(e)}; }
  static RenderError decode(core::DecodeError e) { return Decode{std::move(e)}; }
  static RenderError compositor(compositor::CompositorError e) { return Compositor{std::move(e)}; }
  static RenderError encode(core::EncodeError e) { return Encode{std::move(e)}; }
  static RenderError io(IoError e) { return Io{std::move(e)}; }
  static RenderError unsupported(std::string m) { return Unsupported{std::move(m)}; }
  static RenderError cancelled() { return ExportCancelled{}; }

  const Variant& variant() const noexcept { return value_; }
  template <class V>
  const V* as() const noexcept {
    return std::get_if<V>(&value_);
  }
  bool is_cancelled() const noexcept { return std::holds_alternative<ExportCancelled>(value_); }

  // "model error: …", "decode error: …", "compositor error: …", "encode error: …", "i/o error: …",
  // "media MediaId(N) is not in the project media pool", "no frame available for media MediaId(N)
  // at RationalTime { … }", "unsupported: …", "export cancelled".
  std::string display() const;

 private:
  Variant value_;
};

}  // namespace velmora::render
