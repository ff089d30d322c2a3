#pragma once
// What a protocol client takes from its surroundings besides its settings: the HTTP transport
// and the way a retry wait passes. The defaults are the libcurl transport and a real sleep;
// tests pass a recording sleeper so the retry rules run without multi-second waits.

#include <chrono>
#include <functional>
#include <memory>

#include "velmora/ai/providers/http_transport.hpp"

namespace velmora::ai {

// A connection test that has not ended by then fails, so a server that takes the connection and
// never answers cannot hold the settings page's test for ever.
inline constexpr std::chrono::milliseconds kConnectionTestLimit{30000};

struct ProviderOptions {
  // Sleeps one slice of a retry wait; never asked for more than 50 ms at a time.
  std::function<void(std::chrono::milliseconds)> sleep;
  // Builds the client's one transport; null means the libcurl transport.
  std::function<std::unique_ptr<HttpTransport>()> make_transport;
  // The longest a connection test may take, answer included.
  std::chrono::milliseconds connection_test_limit{kConnectionTestLimit};
};

}  // namespace velmora::ai
