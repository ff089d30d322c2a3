#pragma once
// Fixed texts of the program's wiring: log lines, start-up errors and the dialogs it opens.

#include <string_view>

namespace velmora::wiring::texts {

inline constexpr std::string_view kTarget = R"(velmora_app::wiring)";

// The file dialogs: titles and name filters.
inline constexpr std::string_view kImportDialogTitle = R"(Open project)";
inline constexpr std::string_view kImportDialogFilter = R"(Velmora projects (*.velmora))";
inline constexpr std::string_view kAllFilesFilter = R"(All files (*))";
inline constexpr std::string_view kMediaDialogTitle = R"(Import media)";
inline constexpr std::string_view kMediaDialogFilter =
    R"(Media files (*.mp4 *.mov *.mkv *.webm *.avi *.m4v *.mp3 *.wav *.m4a *.aac *.flac *.ogg *.png *.jpg *.jpeg *.gif *.webp))";
inline constexpr std::string_view kRelinkFolderTitle = R"(Find missing media in a folder)";
inline constexpr std::string_view kRelinkMediaTitle = R"(Relink media)";
inline constexpr std::string_view kRelinkMediaFilter =
    R"(Media (*.mp4 *.mov *.mkv *.webm *.avi *.m4v *.mp3 *.wav *.m4a *.aac *.flac *.ogg *.png *.jpg *.jpeg *.gif *.webp))";
inline constexpr std::string_view kRelinkVideoFilter = R"(Video (*.mp4 *.mov *.mkv *.webm *.avi *.m4v))";
inline constexpr std::string_view kRelinkAudioFilter = R"(Audio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg))";
inline constexpr std::string_view kRelinkImagesFilter = R"(Images (*.png *.jpg *.jpeg *.gif *.webp))";
inline constexpr std::string_view kLogImportDialogFailed = R"(failed to open import dialog: {})";

// Start-up.
inline constexpr std::string_view kLogSettingsFallback =
    R"(configuration could not be loaded; using in-memory defaults without overwriting it)";
inline constexpr std::string_view kLogLayoutFallback = R"(invalid cache storage layout; using default cache locations)";
inline constexpr std::string_view kDefaultLayoutInvalid = R"(default cache storage layout is invalid: {})";
inline constexpr std::string_view kQuotaOutOfRange = R"(download cache quota exceeds byte range)";
inline constexpr std::string_view kNoDownloadDir = R"(download cache has no disk path)";
inline constexpr std::string_view kLogInventoryComplete = R"(download cache project inventory complete)";
inline constexpr std::string_view kLogInventoryIncomplete =
    R"(download cache maintenance remains blocked because project inventory was incomplete)";
inline constexpr std::string_view kLogEngineReady = R"(engine session ready)";
inline constexpr std::string_view kLogClosingSaveFailed = R"(the project could not be saved while closing: {})";

}  // namespace velmora::wiring::texts
