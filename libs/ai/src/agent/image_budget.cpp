#include "velmora/ai/agent/image_budget.hpp"

#include <limits>

namespace velmora::ai {

namespace {

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}
std::uint64_t sub_floor(std::uint64_t a, std::uint64_t b) { return b > a ? 0 : a - b; }

std::vector<ImageAttachment>* images_of(ChatMessage& m, std::string*& text) {
  if (auto* u = std::get_if<UserMessage>(&m)) {
    text = &u->text;
    return &u->images;
  }
  if (auto* t = std::get_if<ToolMessage>(&m)) {
    text = &t->content;
    return &t->images;
  }
  return nullptr;
}

}  // namespace

void trim_images_to_budget(std::string& content, std::vector<ImageAttachment>& images,
                           std::uint64_t max_images, std::uint64_t request_budget_bytes) {
  std::uint64_t count = images.size();
  std::uint64_t bytes = 0;
  for (const ImageAttachment& img : images) bytes = add_saturating(bytes, img.size());
  std::size_t dropped = 0;
  while ((count > max_images || bytes > request_budget_bytes) && dropped < images.size()) {
    count = sub_floor(count, 1);
    bytes = sub_floor(bytes, images[dropped].size());
    ++dropped;
  }
  for (std::size_t i = 0; i < dropped; ++i) {
    content.append("\n[image not attached because it exceeded the request budget: ")
        .append(images[i].label)
        .append("]");
  }
  images.erase(images.begin(), images.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void trim_conversation_images(std::vector<ChatMessage>& conversation, std::uint64_t max_images,
                              std::uint64_t request_budget_bytes) {
  std::uint64_t count = 0;
  std::uint64_t bytes = 0;
  for (ChatMessage& m : conversation) {
    std::string* text = nullptr;
    if (auto* imgs = images_of(m, text)) {
      count = add_saturating(count, imgs->size());
      for (const ImageAttachment& img : *imgs) bytes = add_saturating(bytes, img.size());
    }
  }
  const auto over = [&] { return count > max_images || bytes > request_budget_bytes; };
  for (ChatMessage& m : conversation) {
    if (!over()) return;
    std::string* text = nullptr;
    auto* imgs = images_of(m, text);
    if (imgs == nullptr || imgs->empty()) continue;
    std::size_t dropped = 0;
    while (over() && dropped < imgs->size()) {
      count = sub_floor(count, 1);
      bytes = sub_floor(bytes, (*imgs)[dropped].size());
      ++dropped;
    }
    for (std::size_t i = 0; i < dropped; ++i) {
      text->append("\n[image no longer attached: ").append((*imgs)[i].label).append("]");
    }
    imgs->erase(imgs->begin(), imgs->begin() + static_cast<std::ptrdiff_t>(dropped));
  }
}

}  // namespace velmora::ai
