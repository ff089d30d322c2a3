#pragma once
// Message templates: each "{}" of a template is replaced, in order, by the next argument, which
// the caller has already formatted with the shared number forms.

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::worker {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace velmora::worker
