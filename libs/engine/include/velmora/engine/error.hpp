#pragma once
// EngineError: the one error of the edit engine. It carries the error of the layer that refused
// (model, time arithmetic, renderer, decoder, file system) unchanged, or one of the engine's own
// texts. display() gives the exact user-visible line.

#include <string>
#include <utility>
#include <variant>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/persist/io_error.hpp"

namespace velmora::engine {

// The renderer's error; its text is the renderer's own.
struct RenderError {
  std::string message;
  const std::string& display() const noexcept { return message; }
  friend bool operator==(const RenderError&, const RenderError&) = default;
};

enum class EngineErrorKind : std::uint8_t {
  Model, Time, Render, Decode, Io, Import, Export, MediaNotFound, Unsupported
};

class EngineError {
 public:
  struct Model {
    models::ModelError error;
    friend bool operator==(const Model&, const Model&) = default;
  };
  struct Time {
    core::TimeError error;
    friend bool operator==(const Time&, const Time&) = default;
  };
  struct Render {
    RenderError error;
    friend bool operator==(const Render&, const Render&) = default;
  };
  struct Decode {
    core::DecodeError error;
    friend bool operator==(const Decode&, const Decode&) = default;
  };
  struct Io {
    models::IoError error;
    friend bool operator==(const Io&, const Io&) = default;
  };
  struct Import {  // "import failed: <text>"
    std::string text;
    friend bool operator==(const Import&, const Import&) = default;
  };
  struct Export {  // "export: <text>"
    std::string text;
    friend bool operator==(const Export&, const Export&) = default;
  };
  struct MediaNotFound {  // "media file not found: <text>"
    std::string text;
    friend bool operator==(const MediaNotFound&, const MediaNotFound&) = default;
  };
  struct Unsupported {  // "unsupported on this build: <text>"
    std::string text;
    friend bool operator==(const Unsupported&, const Unsupported&) = default;
  };
  using Variant = std::variant<Model, Time, Render, Decode, Io, Import, Export, MediaNotFound, Unsupported>;

  EngineError(Model v) : value_(std::move(v)) {}                  // NOLINT(google-explicit-constructor)
  EngineError(Time v) : value_(std::move(v)) {}                   // NOLINT
  EngineError(Render v) : value_(std::move(v)) {}                 // NOLINT
  EngineError(Decode v) : value_(std::move(v)) {}                 // NOLINT
  EngineError(Io v) : value_(std::move(v)) {}                     // NOLINT
  EngineError(Import v) : value_(std::move(v)) {}                 // NOLINT
  EngineError(Export v) : value_(std::move(v)) {}                 // NOLINT
  EngineError(MediaNotFound v) : value_(std::move(v)) {}          // NOLINT
  EngineError(Unsupported v) : value_(std::move(v)) {}            // NOLINT
  // The wrapped layers' errors convert directly.
  EngineError(models::ModelError e) : value_(Model{std::move(e)}) {}  // NOLINT
  EngineError(core::TimeError e) : value_(Time{std::move(e)}) {}      // NOLINT
  EngineError(RenderError e) : value_(Render{std::move(e)}) {}        // NOLINT
  EngineError(core::DecodeError e) : value_(Decode{std::move(e)}) {}  // NOLINT
  EngineError(models::IoError e) : value_(Io{std::move(e)}) {}        // NOLINT

  EngineErrorKind kind() const noexcept { return static_cast<EngineErrorKind>(value_.index()); }
  const Variant& value() const noexcept { return value_; }
  template <class V>
  const V* as() const noexcept {
    return std::get_if<V>(&value_);
  }
  // The model error inside, or nullptr.
  const models::ModelError* model() const noexcept {
    const auto* m = std::get_if<Model>(&value_);
    return m != nullptr ? &m->error : nullptr;
  }

  std::string display() const;
  friend bool operator==(const EngineError&, const EngineError&) = default;

 private:
  Variant value_;
};

template <class T>
using EngineResult = core::Result<T, EngineError>;

}  // namespace velmora::engine
