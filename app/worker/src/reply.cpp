#include "velmora/worker/reply.hpp"

namespace velmora::worker {

namespace {

bool swap_from_unclaimed(std::atomic<std::uint8_t>& cell, RequestClaim::State to) noexcept {
  auto expected = static_cast<std::uint8_t>(RequestClaim::State::Unclaimed);
  return cell.compare_exchange_strong(expected, static_cast<std::uint8_t>(to), std::memory_order_seq_cst);
}

}  // namespace

RequestClaim::RequestClaim()
    : cell_(std::make_shared<std::atomic<std::uint8_t>>(static_cast<std::uint8_t>(State::Unclaimed))) {}

bool RequestClaim::claim() const noexcept { return swap_from_unclaimed(*cell_, State::Claimed); }

bool RequestClaim::abandon() const noexcept { return swap_from_unclaimed(*cell_, State::Abandoned); }

RequestClaim::State RequestClaim::state() const noexcept { return static_cast<State>(cell_->load()); }

}  // namespace velmora::worker
