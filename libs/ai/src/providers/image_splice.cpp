#include "providers/image_splice.hpp"

#include <random>

#include "providers/base64.hpp"

namespace velmora::ai {

namespace {

thread_local ImageSpliceScope* g_active = nullptr;

std::string data_url_prefix(const ImageAttachment& image) {
  return "data:" + image.media_type + ";base64,";
}

}  // namespace

std::string image_data_url(const ImageAttachment& image) {
  if (g_active != nullptr) return g_active->placeholder(image);
  std::string url = data_url_prefix(image);
  if (image.data) {
    url.reserve(url.size() + (image.data->size() + 2) / 3 * 4);
    base64_append(url, image.data->data(), image.data->size());
  }
  return url;
}

ImageSpliceScope::ImageSpliceScope() : previous_(g_active) {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  token_ = "velmora-image-";
  for (int i = 0; i < 4; ++i) {
    std::uint32_t v = rd();
    for (int k = 0; k < 8; ++k, v >>= 4) token_.push_back(kHex[v & 15U]);
  }
  token_.push_back('-');
  g_active = this;
}

ImageSpliceScope::~ImageSpliceScope() { g_active = previous_; }

std::string ImageSpliceScope::placeholder(const ImageAttachment& image) {
  images_.push_back(image);
  return token_ + std::to_string(images_.size() - 1);
}

std::string ImageSpliceScope::write(const core::Json& body) const {
  const std::string text = core::json_write_compact(body);
  if (images_.empty()) return text;
  std::size_t extra = 0;
  for (const ImageAttachment& img : images_) extra += (img.size() + 2) / 3 * 4 + img.media_type.size() + 16;
  std::string out;
  out.reserve(text.size() + extra);
  const std::string open = "\"" + token_;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(open, pos);
    if (hit == std::string::npos) break;
    std::size_t end = hit + open.size();
    std::size_t index = 0;
    bool digits = false;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      index = index * 10 + static_cast<std::size_t>(text[end] - '0');
      ++end;
      digits = true;
    }
    if (!digits || end >= text.size() || text[end] != '"' || index >= images_.size()) {
      out.append(text, pos, end - pos);
      pos = end;
      continue;
    }
    out.append(text, pos, hit - pos);
    const ImageAttachment& img = images_[index];
    core::json_escape_string(out, data_url_prefix(img));
    out.pop_back();  // reopen the string for the Base64 text
    if (img.data) base64_append(out, img.data->data(), img.data->size());
    out.push_back('"');
    pos = end + 1;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

}  // namespace velmora::ai
