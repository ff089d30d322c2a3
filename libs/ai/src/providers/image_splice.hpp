#pragma once
// Writing request bodies that carry images without pushing every Base64 byte through the JSON
// tree and its string escaper: while a splice scope is active, image data URLs are built as short
// placeholders (a per-request random token and an index), and the written body has each quoted
// placeholder replaced by the quoted data URL. Base64 text never needs escaping; the media type
// is escaped like any JSON string. The result is byte for byte the body the tree would give.

#include <string>
#include <vector>

#include "velmora/ai/agent/conversation.hpp"
#include "velmora/core/json.hpp"

namespace velmora::ai {

// "data:" + media type + ";base64," + Base64 of the bytes, or a placeholder inside a scope.
std::string image_data_url(const ImageAttachment& image);

class ImageSpliceScope {
 public:
  ImageSpliceScope();
  ~ImageSpliceScope();
  ImageSpliceScope(const ImageSpliceScope&) = delete;
  ImageSpliceScope& operator=(const ImageSpliceScope&) = delete;

  // Compact JSON text of `body` with the placeholders made in this scope replaced.
  std::string write(const core::Json& body) const;

  std::string placeholder(const ImageAttachment& image);

 private:
  std::string token_;
  std::vector<ImageAttachment> images_;
  ImageSpliceScope* previous_ = nullptr;
};

}  // namespace velmora::ai
