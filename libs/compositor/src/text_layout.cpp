#include "text_layout.hpp"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace velmora::compositor::detail {
namespace {

struct Codepoint {
  std::uint32_t cp;
  std::size_t offset;
  std::size_t length;
};

// UTF-8 decoding; an invalid byte stands for itself as U+FFFD.
std::vector<Codepoint> decode_utf8(std::string_view s) {
  std::vector<Codepoint> out;
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  while (i < s.size()) {
    const unsigned c = byte(i);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    std::uint32_t cp = 0xFFFD;
    if (len == 0 || i + len > s.size()) {
      len = 1;
    } else {
      cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
      for (std::size_t k = 1; k < len; ++k) {
        const unsigned cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
          cp = 0xFFFD;
          len = 1;
          break;
        }
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    out.push_back({cp, i, len});
    i += len;
  }
  return out;
}

bool is_space(std::uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Marks, joiners and selectors stay with the font of the character they modify.
bool sticks_to_previous(std::uint32_t cp) {
  if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF)) return true;
  const auto cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
  return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

struct ShapedGlyph {
  Face* face;
  std::uint32_t glyph;
  std::uint64_t start, end;  // within the source line
  float advance, x_offset, y_offset;
  bool space;
};

std::vector<ShapedGlyph> shape_line(FontSystem& fonts, const std::vector<Face*>& chain, float size,
                                    std::string_view line) {
  std::vector<ShapedGlyph> out;
  if (line.empty() || chain.empty()) return out;
  const auto cps = decode_utf8(line);
  std::vector<Face*> face_of(cps.size(), chain.front());
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (i > 0 && sticks_to_previous(cps[i].cp)) {
      face_of[i] = face_of[i - 1];
      continue;
    }
    for (Face* f : chain) {
      if (fonts.covers(*f, cps[i].cp)) {
        face_of[i] = f;
        break;
      }
    }
  }
  std::size_t i = 0;
  while (i < cps.size()) {
    std::size_t j = i;
    while (j < cps.size() && face_of[j] == face_of[i]) ++j;
    Face* face = face_of[i];
    fonts.set_size(*face, size);
    const std::size_t run_start = cps[i].offset;
    const std::size_t run_end = j < cps.size() ? cps[j].offset : line.size();
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, line.data(), static_cast<int>(line.size()), static_cast<unsigned>(run_start),
                       static_cast<int>(run_end - run_start));
    hb_buffer_guess_segment_properties(buf);
    hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(face->hb, buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    std::vector<std::uint64_t> starts;
    for (unsigned k = 0; k < count; ++k) starts.push_back(info[k].cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (unsigned k = 0; k < count; ++k) {
      const std::uint64_t start = info[k].cluster;
      const auto next = std::upper_bound(starts.begin(), starts.end(), start);
      const std::uint64_t end = next == starts.end() ? run_end : *next;
      const auto cp_it = std::lower_bound(cps.begin(), cps.end(), start,
                                          [](const Codepoint& c, std::uint64_t off) { return c.offset < off; });
      const bool space = cp_it != cps.end() && is_space(cp_it->cp);
      out.push_back({face, info[k].codepoint, start, end, static_cast<float>(pos[k].x_advance) / 64.0f,
                     static_cast<float>(pos[k].x_offset) / 64.0f, static_cast<float>(pos[k].y_offset) / 64.0f,
                     space});
    }
    hb_buffer_destroy(buf);
    i = j;
  }
  return out;
}

struct VisualLine {
  std::size_t source = 0;
  std::vector<ShapedGlyph> glyphs;
  float width = 0.0f;  // without trailing spaces
};

float measure(const std::vector<ShapedGlyph>& glyphs) {
  float pen = 0.0f, width = 0.0f;
  for (const auto& g : glyphs) {
    pen += g.advance;
    if (!g.space) width = pen;
  }
  return width;
}

// Greedy wrapping after spaces; a word wider than the line breaks between clusters.
void wrap_line(std::size_t source, std::vector<ShapedGlyph> glyphs, std::optional<float> wrap,
               std::vector<VisualLine>& out) {
  if (!wrap || glyphs.empty()) {
    VisualLine v{source, std::move(glyphs), 0.0f};
    v.width = measure(v.glyphs);
    out.push_back(std::move(v));
    return;
  }
  std::vector<ShapedGlyph> cur;
  std::optional<std::size_t> last_break;
  float pen = 0.0f;
  bool has_ink = false;
  const auto emit = [&](std::vector<ShapedGlyph> line) {
    VisualLine v{source, std::move(line), 0.0f};
    v.width = measure(v.glyphs);
    out.push_back(std::move(v));
  };
  for (auto& g : glyphs) {
    const bool new_cluster = cur.empty() || cur.back().start != g.start;
    if (!cur.empty() && new_cluster && cur.back().space && !g.space) last_break = cur.size();
    if (new_cluster && !g.space && has_ink && pen + g.advance > *wrap) {
      std::vector<ShapedGlyph> rest;
      if (last_break && *last_break > 0) {
        rest.assign(cur.begin() + static_cast<std::ptrdiff_t>(*last_break), cur.end());
        cur.resize(*last_break);
      }
      emit(std::move(cur));
      cur = std::move(rest);
      pen = 0.0f;
      has_ink = false;
      for (const auto& r : cur) {
        pen += r.advance;
        has_ink = has_ink || !r.space;
      }
      last_break.reset();
    }
    pen += g.advance;
    has_ink = has_ink || !g.space;
    cur.push_back(g);
  }
  emit(std::move(cur));
}

}  // namespace

std::vector<LaidOutLine> lay_out_text(FontSystem& fonts, std::string_view text, float font_size, float line_height,
                                      const FontFamily& family, TextAlign align, std::optional<float> wrap_width) {
  const auto& chain = fonts.chain(family);
  const auto starts = text_line_starts(text);
  std::vector<VisualLine> visual;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // The line runs up to its break: one byte, or two for "\r\n" and "\n\r".
    std::size_t end = text.size();
    if (i + 1 < starts.size()) {
      end = starts[i + 1] - 1;
      if (end > starts[i] && (text[end - 1] == '\r' || text[end - 1] == '\n') && text[end - 1] != text[end]) --end;
    }
    const std::string_view line = text.substr(starts[i], end - starts[i]);
    auto glyphs = shape_line(fonts, chain, font_size, line);
    for (auto& g : glyphs) {
      g.start += starts[i];
      g.end += starts[i];
    }
    wrap_line(i, std::move(glyphs), wrap_width, visual);
  }

  // The box lines are aligned in: the wrap width, or, for several unwrapped lines that are not
  // left-aligned, just wider than the widest line.
  std::optional<float> box = wrap_width;
  if (!wrap_width && align != TextAlign::Left) {
    float widest = 0.0f;
    for (const auto& v : visual) widest = std::max(widest, v.width);
    if (widest > 0.0f && visual.size() >= 2) box = std::ceil(widest) + 1.0f;
  }

  float ascent = font_size * 0.8f, descent = font_size * 0.2f;
  if (!chain.empty()) {
    fonts.set_size(*chain.front(), font_size);
    std::tie(ascent, descent) = fonts.vertical_metrics(*chain.front());
  }
  std::vector<LaidOutLine> out;
  out.reserve(visual.size());
  for (std::size_t li = 0; li < visual.size(); ++li) {
    const auto& v = visual[li];
    float offset = 0.0f;
    if (box) {
      if (align == TextAlign::Center) offset = std::max((*box - v.width) / 2.0f, 0.0f);
      if (align == TextAlign::Right) offset = std::max(*box - v.width, 0.0f);
    }
    const float top = static_cast<float>(li) * line_height;
    const float baseline = top + (line_height - (ascent + descent)) / 2.0f + ascent;
    LaidOutLine line;
    float pen = 0.0f;
    for (const auto& g : v.glyphs) {
      PlacedGlyph p;
      p.face = g.face;
      p.glyph = g.glyph;
      p.start = g.start;
      p.end = g.end;
      p.x = static_cast<std::int32_t>(std::lround(offset + pen + g.x_offset));
      p.y = static_cast<std::int32_t>(std::lround(baseline - g.y_offset));
      pen += g.advance;
      line.glyphs.push_back(p);
    }
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace velmora::compositor::detail
