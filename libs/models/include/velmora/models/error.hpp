#pragma once
// ModelError: the one error of the project model and of loading. Twenty variants, each with a
// fixed one-line display text (no final full stop). Values own their texts and wrap no cause.
//
//   return core::err(ModelError::ClipNotFound{id});      // "unknown clip: ClipId#7"
//   return core::err(ModelError::invalid_parameter("unknown filter 'x'"));

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/models/kinds.hpp"
#include "velmora/models/project_schema.hpp"

namespace velmora::models {

enum class ModelErrorKind : std::uint8_t {
  UnsupportedSchema,
  InvalidProjectFile,
  TrackNotFound,
  MediaNotFound,
  ClipNotFound,
  DuplicateClipId,
  MarkerNotFound,
  ClipOverlap,
  TrackCannotHoldClip,
  MediaInUse,
  SourceOutOfBounds,
  InvalidTimeRange,
  InvalidTransform,
  InvalidParameter,
  RateMismatch,
  TimeOverflow,
  SlotMediaMismatch,
  SlotTooShort,
  SlotRetimed,
  SlotCountMismatch,
};

class ModelError {
 public:
  struct UnsupportedSchema {
    ProjectSchema found;
    ProjectSchema expected;
    friend bool operator==(const UnsupportedSchema&, const UnsupportedSchema&) = default;
  };
  struct InvalidProjectFile {
    std::string message;
    friend bool operator==(const InvalidProjectFile&, const InvalidProjectFile&) = default;
  };
  struct TrackNotFound {
    TrackId id;
    friend bool operator==(const TrackNotFound&, const TrackNotFound&) = default;
  };
  struct MediaNotFound {
    MediaId id;
    friend bool operator==(const MediaNotFound&, const MediaNotFound&) = default;
  };
  struct ClipNotFound {
    ClipId id;
    friend bool operator==(const ClipNotFound&, const ClipNotFound&) = default;
  };
  struct DuplicateClipId {
    ClipId id;
    friend bool operator==(const DuplicateClipId&, const DuplicateClipId&) = default;
  };
  struct MarkerNotFound {
    MarkerId id;
    friend bool operator==(const MarkerNotFound&, const MarkerNotFound&) = default;
  };
  struct ClipOverlap {
    TrackId track;
    friend bool operator==(const ClipOverlap&, const ClipOverlap&) = default;
  };
  struct TrackCannotHoldClip {
    TrackId track;
    TrackKind kind;
    friend bool operator==(const TrackCannotHoldClip&, const TrackCannotHoldClip&) = default;
  };
  struct MediaInUse {
    MediaId id;
    friend bool operator==(const MediaInUse&, const MediaInUse&) = default;
  };
  struct SourceOutOfBounds {
    friend bool operator==(const SourceOutOfBounds&, const SourceOutOfBounds&) = default;
  };
  struct InvalidTimeRange {
    friend bool operator==(const InvalidTimeRange&, const InvalidTimeRange&) = default;
  };
  struct InvalidTransform {
    std::string message;
    friend bool operator==(const InvalidTransform&, const InvalidTransform&) = default;
  };
  struct InvalidParameter {
    std::string message;
    friend bool operator==(const InvalidParameter&, const InvalidParameter&) = default;
  };
  struct RateMismatch {
    core::Rational expected;
    core::Rational got;
    friend bool operator==(const RateMismatch&, const RateMismatch&) = default;
  };
  struct TimeOverflow {
    friend bool operator==(const TimeOverflow&, const TimeOverflow&) = default;
  };
  struct SlotMediaMismatch {
    ClipId slot;
    SlotMedia accepts;
    MediaKind supplied;
    friend bool operator==(const SlotMediaMismatch&, const SlotMediaMismatch&) = default;
  };
  struct SlotTooShort {
    ClipId slot;
    friend bool operator==(const SlotTooShort&, const SlotTooShort&) = default;
  };
  struct SlotRetimed {
    ClipId slot;
    friend bool operator==(const SlotRetimed&, const SlotRetimed&) = default;
  };
  struct SlotCountMismatch {
    std::size_t supplied;
    std::size_t slots;
    friend bool operator==(const SlotCountMismatch&, const SlotCountMismatch&) = default;
  };

  // Alternatives in the order of ModelErrorKind.
  using Variant = std::variant<UnsupportedSchema, InvalidProjectFile, TrackNotFound, MediaNotFound,
                               ClipNotFound, DuplicateClipId, MarkerNotFound, ClipOverlap,
                               TrackCannotHoldClip, MediaInUse, SourceOutOfBounds, InvalidTimeRange,
                               InvalidTransform, InvalidParameter, RateMismatch, TimeOverflow,
                               SlotMediaMismatch, SlotTooShort, SlotRetimed, SlotCountMismatch>;

  template <class V>
    requires std::is_constructible_v<Variant, V&&>
  ModelError(V&& v) : value_(std::forward<V>(v)) {}  // NOLINT(google-explicit-constructor)

  static ModelError invalid_parameter(std::string message) { return InvalidParameter{std::move(message)}; }
  static ModelError invalid_transform(std::string message) { return InvalidTransform{std::move(message)}; }
  static ModelError time_overflow() { return TimeOverflow{}; }
  static ModelError rate_mismatch(core::Rational expected, core::Rational got) {
    return RateMismatch{expected, got};
  }
  // RateMismatch (same two rates) or TimeOverflow.
  static ModelError from_time_error(const core::TimeError& e);

  ModelErrorKind kind() const noexcept { return static_cast<ModelErrorKind>(value_.index()); }
  const Variant& value() const noexcept { return value_; }
  template <class V>
  const V* as() const noexcept {
    return std::get_if<V>(&value_);
  }

  // The fixed user-visible text, for example "unknown clip: ClipId#7".
  std::string display() const;

  friend bool operator==(const ModelError&, const ModelError&) = default;

 private:
  Variant value_;
};

template <class T>
using ModelResult = core::Result<T, ModelError>;

}  // namespace velmora::models
