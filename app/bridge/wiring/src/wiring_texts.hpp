#pragma once
// Fixed texts of the program's wiring: log lines, start-up errors and the dialogs it opens.

#include <string_view>

namespace velmora::wiring::texts {

inline constexpr std::string_view kTarget = R"(velmora_app::wiring)";

// The file dialogs: titles and name filters.
inline constexpr std::string_view kImportDialogTitle = R"(Open project)";
inline constexpr std::string_view kImportDialogFilter = R"(Velmora projects (*.velmora))";
inline constexpr std::string_view kAllFilesFilter = R"(All files (*))";
// The media dialogs (import, relink one file) offer these four filters, in this order.
inline constexpr std::string_view kMediaFilter = R"(Media (*.mp4 *.mov *.mkv *.webm *.m4v *.mp3 *.wav *.m4a *.aac *.flac *.ogg *.png *.jpg *.jpeg *.webp))";
inline constexpr std::string_view kVideoFilter = R"(Video (*.mp4 *.mov *.mkv *.webm *.m4v))";
inline constexpr std::string_view kAudioFilter = R"(Audio (*.mp3 *.wav *.m4a *.aac *.flac *.ogg))";
inline constexpr std::string_view kImagesFilter = R"(Images (*.png *.jpg *.jpeg *.webp))";
inline constexpr std::string_view kExportFilter = R"(MP4 video (*.mp4))";
inline constexpr std::string_view kExportDefaultName = R"(untitled.mp4)";
inline constexpr std::string_view kLogRevealFailed = R"(failed to reveal export output)";
inline constexpr std::string_view kLogImportDialogFailed = R"(failed to open import dialog: {})";
inline constexpr std::string_view kLogRelinkDialogFailed = R"(failed to open relink dialog: {})";
inline constexpr std::string_view kLogUnsupportedDrop = R"(ignored unsupported dropped file)";
inline constexpr std::string_view kLogUnknownTextPreset = R"(ignoring drop of unknown text preset)";
inline constexpr std::string_view kLogUnknownLottie = R"(ignoring drop of unknown lottie asset)";
inline constexpr std::string_view kLogUnknownGenerator = R"(ignoring drop of unknown generator key)";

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
