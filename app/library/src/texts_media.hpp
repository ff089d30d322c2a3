#pragma once
// Log targets and texts of the media workers (proxies, strips, thumbnails) and the audio output.

#include <string_view>

namespace velmora::library::texts {

inline constexpr std::string_view kTargetProxy = "velmora_desktop::proxy";
inline constexpr std::string_view kTargetWireEngine = "velmora_desktop::wire_engine";
inline constexpr std::string_view kTargetStrips = "velmora_desktop::strips";
inline constexpr std::string_view kTargetThumbnails = "velmora_desktop::thumbnails";
inline constexpr std::string_view kTargetAudio = "velmora_desktop::audio";

inline constexpr std::string_view kProxyThreadName = "velmora-proxy";
inline constexpr std::string_view kStripsThreadName = "velmora-strips";
inline constexpr std::string_view kThumbsThreadName = "velmora-thumbs";
inline constexpr std::string_view kMixerThreadName = "velmora-audio-mixer";

// --- proxies ---
inline constexpr std::string_view kProxyNoDiskPath = "proxy cache has no disk path";
inline constexpr std::string_view kProxyOnDisk = "proxy already on disk";
inline constexpr std::string_view kProxyStarted = "proxy generation started";
inline constexpr std::string_view kProxyGenerated = "proxy generated";
inline constexpr std::string_view kProxyFailed = "proxy generation failed: {}";
inline constexpr std::string_view kProxyStillImage = "still image needs no proxy";
inline constexpr std::string_view kProxyBeforeWiring = "proxy finished before the preview worker wired up";
inline constexpr std::string_view kProxyLayoutMoved = "proxy cache moved while the proxy was written";
inline constexpr std::string_view kProxyStopped = "proxy worker stopped";

// --- strips ---
inline constexpr std::string_view kStripRegistered = "strip worker registered media";
inline constexpr std::string_view kStripProxy = "strip worker switched to proxy";
inline constexpr std::string_view kStripCleared = "strip worker cleared proxy substitutions and scratch decode state";
inline constexpr std::string_view kFilmstripUnregistered = "filmstrip request for unregistered media";
inline constexpr std::string_view kFilmstripOpenFailed = "filmstrip source open failed: {}";
inline constexpr std::string_view kStripRendererFailed = "strip renderer init failed: {}";
inline constexpr std::string_view kFilmstripRenderFailed = "filmstrip render failed: {}";
inline constexpr std::string_view kFilmstripDeliveryFailed = "failed to deliver filmstrip frames to UI: {}";
inline constexpr std::string_view kWaveformUnregistered = "waveform request for unregistered media";
inline constexpr std::string_view kPeakDecodeFailed = "audio peak decode failed: {}";
inline constexpr std::string_view kPeaksComputed = "computed audio peak file";
inline constexpr std::string_view kWaveformDeliveryFailed = "failed to deliver waveform tiles to UI: {}";

// --- thumbnails ---
inline constexpr std::string_view kThumbnailReady = "thumbnail ready";
inline constexpr std::string_view kThumbnailFailed = "thumbnail failed: {}";
inline constexpr std::string_view kThumbnailDeliveryFailed = "failed to deliver thumbnail to UI: {}";

// --- audio ---
inline constexpr std::string_view kAudioReady = "audio output ready";
inline constexpr std::string_view kAudioUnavailable = "audio output unavailable, playback clock falls back to wall time: {}";
inline constexpr std::string_view kAudioStreamError = "audio stream error: {}";
inline constexpr std::string_view kAudioDeviceSilent = "the output device stopped asking for sound";
inline constexpr std::string_view kAudioMixFailed = "audio mix failed, muting until the next edit/seek: {}";
inline constexpr std::string_view kNoDefaultDevice = "no default output device";

}  // namespace velmora::library::texts
