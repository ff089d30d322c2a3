#pragma once
// Keeping the images that travel with the conversation within the prompt's limits: at most
// `max_images` images and `request_budget_bytes` bytes of image data. Dropped images leave a
// note with their label in the text of the entry that held them.

#include <cstdint>
#include <string>
#include <vector>

#include "velmora/ai/agent/conversation.hpp"

namespace velmora::ai {

// One tool result, before its Tool entry is added: drops images from the front until the rest
// fits, noting "\n[image not attached because it exceeded the request budget: <label>]".
void trim_images_to_budget(std::string& content, std::vector<ImageAttachment>& images,
                           std::uint64_t max_images, std::uint64_t request_budget_bytes);

// The whole conversation, before each turn: drops the oldest images of User and Tool entries
// until the set fits, noting "\n[image no longer attached: <label>]".
void trim_conversation_images(std::vector<ChatMessage>& conversation, std::uint64_t max_images,
                              std::uint64_t request_budget_bytes);

}  // namespace velmora::ai
