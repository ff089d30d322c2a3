// The preview worker's stage, until the worker's implementation is part of the build: the
// session gets a host that says so, and nothing is started.

#include "preview_stage.hpp"

namespace velmora::wiring {

namespace {

constexpr std::string_view kNoEngine = R"(The editing engine is not part of this build.)";

struct NoEngine final : session::ProjectHost {
  core::Result<void, std::string> new_session() override { return core::err(std::string(kNoEngine)); }
  core::Result<void, std::string> open(const std::filesystem::path&) override { return core::err(std::string(kNoEngine)); }
  core::Result<std::filesystem::path, std::string> save(const std::optional<std::filesystem::path>&) override {
    return core::err(std::string(kNoEngine));
  }
};

}  // namespace

struct PreviewStage::State {
  std::shared_ptr<session::ProjectHost> host = std::make_shared<NoEngine>();
};

PreviewStage::PreviewStage(bridge::UiGlobals& globals) : globals_(globals), state_(std::make_unique<State>()) {}
PreviewStage::~PreviewStage() { stop(); }

core::Result<void, std::string> PreviewStage::start(std::shared_ptr<worker::DraftStore>) { return {}; }
void PreviewStage::stop() {}
std::shared_ptr<session::ProjectHost> PreviewStage::host() const { return state_->host; }

}  // namespace velmora::wiring
