// The five senses' argument records: one field table each, object or array form, unknown
// members refused with the record's field list.

#include <functional>
#include <span>
#include <utility>

#include "velmora/agent/records.hpp"
#include "velmora/core/json_decode.hpp"

namespace velmora::agent {

using core::FieldReader;
using core::Json;

namespace {

std::string msg_unknown_field(std::string_view key, std::span<const FieldReader> fields) {
  std::string out = "unknown field `" + std::string(key) + "`, expected ";
  if (fields.size() == 1) return out + "`" + std::string(fields[0].key) + "`";
  out += "one of ";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ", ";
    out += "`" + std::string(fields[i].key) + "`";
  }
  return out;
}

FieldReader number(std::string_view key, std::optional<double>& out) {
  return FieldReader{key, false, [&out](Json&& v) -> Decoded<bool> {
                       auto d = core::read_f64(v);
                       if (!d) return core::err(std::move(d).error());
                       out = *d;
                       return true;
                     }};
}
FieldReader number(std::string_view key, double& out) {
  return FieldReader{key, true, [&out](Json&& v) -> Decoded<bool> {
                       auto d = core::read_f64(v);
                       if (!d) return core::err(std::move(d).error());
                       out = *d;
                       return true;
                     }};
}
FieldReader count(std::string_view key, std::optional<std::uint32_t>& out) {
  return FieldReader{key, false, [&out](Json&& v) -> Decoded<bool> {
                       auto n = core::read_u32(v);
                       if (!n) return core::err(std::move(n).error());
                       out = *n;
                       return true;
                     }};
}
FieldReader id(std::string_view key, std::uint64_t& out) {
  return FieldReader{key, true, [&out](Json&& v) -> Decoded<bool> {
                       auto n = core::read_u64(v);
                       if (!n) return core::err(std::move(n).error());
                       out = *n;
                       return true;
                     }};
}

// Sense records refuse members they do not name; the array form is the shared reader's.
Decoded<bool> decode(Json value, std::string_view record, std::span<const FieldReader> fields) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      bool known = false;
      for (const FieldReader& f : fields) known = known || f.key == it.key();
      if (!known) return core::err(msg_unknown_field(it.key(), fields));
    }
  }
  return core::read_record(std::move(value), record, fields);
}

}  // namespace

Decoded<TimelineMapArguments> decode_timeline_map_arguments(Json value) {
  TimelineMapArguments a;
  const FieldReader fields[] = {number("start_seconds", a.start_seconds), number("end_seconds", a.end_seconds),
                                number("playhead_seconds", a.playhead_seconds), count("width", a.width)};
  auto r = decode(std::move(value), "TimelineMapArguments", fields);
  if (!r) return core::err(std::move(r).error());
  return a;
}

Decoded<PoolSheetArguments> decode_pool_sheet_arguments(Json value) {
  PoolSheetArguments a;
  const FieldReader fields[] = {count("page", a.page), count("max_width", a.max_width)};
  auto r = decode(std::move(value), "PoolSheetArguments", fields);
  if (!r) return core::err(std::move(r).error());
  return a;
}

Decoded<AssetFrameArguments> decode_asset_frame_arguments(Json value) {
  AssetFrameArguments a;
  const FieldReader fields[] = {id("media_id", a.media_id), number("seconds", a.seconds),
                                count("max_width", a.max_width), count("max_height", a.max_height)};
  auto r = decode(std::move(value), "AssetFrameArguments", fields);
  if (!r) return core::err(std::move(r).error());
  return a;
}

Decoded<AssetStripArguments> decode_asset_strip_arguments(Json value) {
  AssetStripArguments a;
  const FieldReader fields[] = {id("media_id", a.media_id),         number("start_seconds", a.start_seconds),
                                number("end_seconds", a.end_seconds), count("count", a.count),
                                count("max_width", a.max_width),      count("max_height", a.max_height)};
  auto r = decode(std::move(value), "AssetStripArguments", fields);
  if (!r) return core::err(std::move(r).error());
  return a;
}

Decoded<PreviewFrameArguments> decode_preview_frame_arguments(Json value) {
  PreviewFrameArguments a;
  const FieldReader fields[] = {number("seconds", a.seconds), count("max_width", a.max_width),
                                count("max_height", a.max_height)};
  auto r = decode(std::move(value), "PreviewFrameArguments", fields);
  if (!r) return core::err(std::move(r).error());
  return a;
}

}  // namespace velmora::agent
