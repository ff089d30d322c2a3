// The saved chat's records: reading them back with the reader's fixed messages, and writing the
// pretty form with the keys in declaration order.

#include <span>
#include <utility>

#include "records_text.hpp"
#include "velmora/agent/records.hpp"
#include "velmora/core/json_decode.hpp"

namespace velmora::agent {

using core::FieldReader;
using core::Json;

namespace {

constexpr std::string_view kMessageKinds[] = {"system", "user", "assistant", "tool_result"};

FieldReader string_field(std::string_view key, std::string& out) {
  return FieldReader{key, true, [&out](Json&& v) -> Decoded<bool> {
                       auto s = core::read_string(std::move(v));
                       if (!s) return core::err(std::move(s).error());
                       out = std::move(*s);
                       return true;
                     }};
}

Decoded<PersistedToolCall> decode_tool_call(Json value) {
  PersistedToolCall call;
  const FieldReader fields[] = {
      string_field("id", call.id),
      string_field("name", call.name),
      FieldReader{"arguments", true, [&call](Json&& v) -> Decoded<bool> {
                    call.arguments = std::move(v);
                    return true;
                  }},
  };
  auto r = core::read_record(std::move(value), "PersistedToolCall", fields);
  if (!r) return core::err(std::move(r).error());
  return call;
}

struct VariantInfo {
  PersistedMessage::Kind kind;
  std::string_view record;  // the array-form length text names the variant
};

constexpr VariantInfo kVariants[] = {
    {PersistedMessage::Kind::System, "variant PersistedMessage::System"},
    {PersistedMessage::Kind::User, "variant PersistedMessage::User"},
    {PersistedMessage::Kind::Assistant, "variant PersistedMessage::Assistant"},
    {PersistedMessage::Kind::ToolResult, "variant PersistedMessage::ToolResult"},
};

// The fields of one variant, in declaration order.
std::vector<FieldReader> variant_fields(PersistedMessage& m) {
  std::vector<FieldReader> fields;
  if (m.kind == PersistedMessage::Kind::ToolResult) fields.push_back(string_field("call_id", m.call_id));
  fields.push_back(string_field("content", m.content));
  if (m.kind == PersistedMessage::Kind::Assistant) {
    fields.push_back(FieldReader{"tool_calls", true, [&m](Json&& v) -> Decoded<bool> {
                                   return core::read_list(std::move(v), [&m](Json&& e) -> Decoded<bool> {
                                     auto call = decode_tool_call(std::move(e));
                                     if (!call) return core::err(std::move(call).error());
                                     m.tool_calls.push_back(std::move(*call));
                                     return true;
                                   });
                                 }});
  }
  return fields;
}

Decoded<PersistedMessage::Kind> message_kind(Json&& tag) {
  auto name = core::read_string(std::move(tag));
  if (!name) return core::err(std::move(name).error());
  for (std::size_t i = 0; i < std::size(kMessageKinds); ++i) {
    if (*name == kMessageKinds[i]) return kVariants[i].kind;
  }
  return core::err(core::msg_unknown_variant(*name, kMessageKinds));
}

Decoded<PersistedTranscriptEntry> decode_entry(Json value) {
  PersistedTranscriptEntry entry;
  const FieldReader fields[] = {string_field("kind", entry.kind), string_field("text", entry.text)};
  auto r = core::read_record(std::move(value), "PersistedTranscriptEntry", fields);
  if (!r) return core::err(std::move(r).error());
  return entry;
}

}  // namespace

Decoded<PersistedMessage> decode_persisted_message(Json value) {
  PersistedMessage m;
  if (value.is_object()) {
    auto tag = value.find("kind");
    if (tag == value.end()) return core::err(core::msg_missing_field("kind"));
    auto kind = message_kind(std::move(*tag));
    if (!kind) return core::err(std::move(kind).error());
    m.kind = *kind;
    value.erase("kind");
    const std::vector<FieldReader> fields = variant_fields(m);
    auto r = core::read_record(std::move(value), "PersistedMessage", fields);
    if (!r) return core::err(std::move(r).error());
    return m;
  }
  if (value.is_array()) {
    if (value.empty()) return core::err(core::msg_invalid_length(0, "internally tagged enum PersistedMessage"));
    auto kind = message_kind(std::move(value[0]));
    if (!kind) return core::err(std::move(kind).error());
    m.kind = *kind;
    value.erase(value.begin());
    const std::vector<FieldReader> fields = variant_fields(m);
    std::string_view record;
    for (const VariantInfo& v : kVariants) {
      if (v.kind == m.kind) record = v.record;
    }
    auto r = core::read_record(std::move(value), record, fields);
    if (!r) return core::err(std::move(r).error());
    return m;
  }
  return core::err(core::msg_invalid_type(core::json_describe(value), "internally tagged enum PersistedMessage"));
}

Decoded<std::uint32_t> decode_persisted_session_version(std::string_view text) {
  auto tree = detail::parse_record_text(text);
  if (!tree) return core::err(std::move(tree).error());
  std::uint32_t version = 0;
  const FieldReader fields[] = {FieldReader{"version", true, [&version](Json&& v) -> Decoded<bool> {
                                              auto n = core::read_u32(v);
                                              if (!n) return core::err(std::move(n).error());
                                              version = *n;
                                              return true;
                                            }}};
  auto r = core::read_record(std::move(*tree), "PersistedSessionHeader", fields);
  if (!r) return core::err(std::move(r).error());
  return version;
}

Decoded<PersistedSession> decode_persisted_session(std::string_view text) {
  auto tree = detail::parse_record_text(text);
  if (!tree) return core::err(std::move(tree).error());
  PersistedSession s;
  const FieldReader fields[] = {
      FieldReader{"version", true, [&s](Json&& v) -> Decoded<bool> {
                    auto n = core::read_u32(v);
                    if (!n) return core::err(std::move(n).error());
                    s.version = *n;
                    return true;
                  }},
      FieldReader{"history", true, [&s](Json&& v) -> Decoded<bool> {
                    return core::read_list(std::move(v), [&s](Json&& e) -> Decoded<bool> {
                      auto m = decode_persisted_message(std::move(e));
                      if (!m) return core::err(std::move(m).error());
                      s.history.push_back(std::move(*m));
                      return true;
                    });
                  }},
      FieldReader{"transcript", true, [&s](Json&& v) -> Decoded<bool> {
                    return core::read_list(std::move(v), [&s](Json&& e) -> Decoded<bool> {
                      auto entry = decode_entry(std::move(e));
                      if (!entry) return core::err(std::move(entry).error());
                      s.transcript.push_back(std::move(*entry));
                      return true;
                    });
                  }},
  };
  auto r = core::read_record(std::move(*tree), "PersistedSession", fields);
  if (!r) return core::err(std::move(r).error());
  return s;
}

std::string encode_persisted_session(const PersistedSession& session) {
  core::JsonWriter w(core::JsonWriter::Style::Pretty);
  w.begin_object();
  w.key("version");
  w.value(std::uint64_t{session.version});
  w.key("history");
  w.begin_array();
  for (const PersistedMessage& m : session.history) {
    w.begin_object();
    w.key("kind");
    w.value(kMessageKinds[static_cast<std::size_t>(m.kind)]);
    if (m.kind == PersistedMessage::Kind::ToolResult) {
      w.key("call_id");
      w.value(m.call_id);
    }
    w.key("content");
    w.value(m.content);
    if (m.kind == PersistedMessage::Kind::Assistant) {
      w.key("tool_calls");
      w.begin_array();
      for (const PersistedToolCall& c : m.tool_calls) {
        w.begin_object();
        w.key("id");
        w.value(c.id);
        w.key("name");
        w.value(c.name);
        w.key("arguments");
        w.json(c.arguments);
        w.end_object();
      }
      w.end_array();
    }
    w.end_object();
  }
  w.end_array();
  w.key("transcript");
  w.begin_array();
  for (const PersistedTranscriptEntry& e : session.transcript) {
    w.begin_object();
    w.key("kind");
    w.value(e.kind);
    w.key("text");
    w.value(e.text);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return std::move(w).take();
}

}  // namespace velmora::agent
