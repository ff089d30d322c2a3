// The default export destination.

#include "velmora/core/utf8.hpp"
#include "velmora/session/export_defaults.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::session {

std::string default_export_path() {
  std::filesystem::path folder;
  if (auto videos = settings::user_videos_dir()) {
    folder = *videos;
  } else if (auto home = settings::user_profile_dir()) {
    folder = *home;
  } else {
    folder = settings::private_temp_dir();
  }
  return core::utf8_lossy((folder / "untitled.mp4").native());
}

}  // namespace velmora::session
