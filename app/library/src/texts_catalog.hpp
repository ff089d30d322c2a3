#pragma once
// Log targets, thread names and texts of the catalogue workers, sound effects, templates and AI
// media.

#include <string_view>

namespace velmora::library::texts {

inline constexpr std::string_view kTargetLuts = "velmora_desktop::lut_catalog";
inline constexpr std::string_view kTargetTextPresets = "velmora_desktop::text_presets";
inline constexpr std::string_view kTargetLottie = "velmora_desktop::lottie_stickers";
inline constexpr std::string_view kTargetSfx = "velmora_desktop::sfx";
inline constexpr std::string_view kTargetTemplates = "velmora_desktop::templates";
inline constexpr std::string_view kTargetAiMedia = "velmora_desktop::ai_media";

inline constexpr std::string_view kLutsThreadName = "velmora-luts";
inline constexpr std::string_view kTextPresetsThreadName = "velmora-text-presets";
inline constexpr std::string_view kLottieThreadName = "velmora-lottie";
inline constexpr std::string_view kSfxThreadName = "velmora-sfx";
inline constexpr std::string_view kTemplatesThreadName = "velmora-templates";
inline constexpr std::string_view kTemplateApplyThreadName = "velmora-template-apply";
inline constexpr std::string_view kAiMediaThreadName = "velmora-ai-media";

// --- the four error sentences and the shared one ---
inline constexpr std::string_view kCatalogUnreachable = "Couldn't reach the {} catalog \u2014 check your connection.";
inline constexpr std::string_view kCatalogBusy = "The {} catalog is busy \u2014 try again in a moment.";
inline constexpr std::string_view kCatalogRejected = "The {} catalog rejected the request ({}).";
inline constexpr std::string_view kCatalogUnexpected = "The {} catalog sent an unexpected response.";
inline constexpr std::string_view kCatalogInterrupted = "The catalog fetch was interrupted.";

inline constexpr std::string_view kCatalogNoDiskPath = "catalog cache has no disk path";
inline constexpr std::string_view kLutNoDiskPath = "LUT cache has no disk path";
inline constexpr std::string_view kLottieNoDiskPath = "Lottie cache has no disk path";

// --- posting ---
inline constexpr std::string_view kLutUiFailed = "LUT UI update failed: {}";
inline constexpr std::string_view kTextPresetsUiFailed = "text presets UI update failed: {}";
inline constexpr std::string_view kLottieUiFailed = "lottie UI update failed: {}";
inline constexpr std::string_view kPickFlowUiFailed = "template pick flow failed to reach the UI thread: {}";
inline constexpr std::string_view kAiUiFailed = "ai UI update failed: {}";

// --- LUTs ---
inline constexpr std::string_view kLutDownloadSkipped = "LUT download skipped: {}";
inline constexpr std::string_view kLutChecksumMismatch = "LUT checksum mismatch, skipped";

// --- text presets ---
inline constexpr std::string_view kPackSkipped = "text preset pack skipped: {}";
inline constexpr std::string_view kPresetFontNotBundled = "preset font is not bundled with Velmora; falling back to the default sans";
inline constexpr std::string_view kPresetFontSize = "preset {} has a font size outside {} to {}";

// --- Lottie stickers ---
inline constexpr std::string_view kLottieDownloadSkipped = "lottie download skipped: {}";
inline constexpr std::string_view kLottieAssetSkipped = "lottie asset skipped: {}";
inline constexpr std::string_view kLottieThumbnailFailed = "lottie thumbnail failed: {}";
inline constexpr std::string_view kLottieTooLarge = "the animation file is larger than {} bytes";

// --- sound effects ---
inline constexpr std::string_view kSfxCachePathFailed = "sfx cache path failed: {}";
inline constexpr std::string_view kSfxDownloadFailed = "sfx download failed: {}";
inline constexpr std::string_view kSfxChecksumMismatch = "sfx checksum mismatch";
inline constexpr std::string_view kSfxImportFromTo = "sfx import: {} -> {}";
inline constexpr std::string_view kSfxProtectFailed = "sfx import could not protect its source: {}";
inline constexpr std::string_view kSfxImportFailed = "sfx import failed: {}";
inline constexpr std::string_view kSfxRowMoved = "sfx import refused: row {} no longer holds {}";

// --- templates ---
inline constexpr std::string_view kTemplateNoDiskPath = "template cache has no disk path";
inline constexpr std::string_view kTemplateBundleFailed = "template bundle download failed: {}";
inline constexpr std::string_view kTemplateChecksumMismatch = "checksum mismatch for {} (expected {}, got {})";
inline constexpr std::string_view kTemplateInstallFailed = "template install failed for {}: {}";
inline constexpr std::string_view kTemplateInstalled = "template installed; asking for picks";
inline constexpr std::string_view kTemplatePreviewCacheFailed = "template preview cache path failed: {}";
inline constexpr std::string_view kTemplatePreviewDownloadFailed = "template preview download failed: {}";
inline constexpr std::string_view kTemplatePreviewDecodeFailed = "template preview decode failed for {}";
inline constexpr std::string_view kTemplateRowMoved = "template request refused: row {} no longer holds {}";
inline constexpr std::string_view kTemplateApplyNotStarted = "template apply worker could not start";
inline constexpr std::string_view kTemplatePickOne = "Choose a clip for the template's slot";
inline constexpr std::string_view kTemplatePickMany = "Choose up to {} clips, in slot order";

// --- AI media ---
inline constexpr std::string_view kAiHintOwnKey =
    "Runs on your own key for the hosted model queue; Velmora's cloud is not involved.";
inline constexpr std::string_view kAiHintAccount = "Runs on Velmora credits (Settings > Account shows your balance).";
inline constexpr std::string_view kAiHintOff =
    "Generation is off \u2014 sign in (Settings > Account) or add a key for the hosted model queue.";
inline constexpr std::string_view kAiNeedsBackend =
    "Sign in (Settings > Account) or add a key for the hosted model queue to generate.";
inline constexpr std::string_view kAiSessionExpiredBecause = "Session expired \u2014 sign in again. ({})";
inline constexpr std::string_view kAiKeychainStoreFailed = "keychain store after refresh failed: {}";
inline constexpr std::string_view kAiNoMedia = "The provider returned no media.";
inline constexpr std::string_view kAiGenerationFailed = "Generation failed.";
inline constexpr std::string_view kAiTimedOut = "Generation timed out \u2014 try again.";
inline constexpr std::string_view kAiSucceeded = "generation succeeded: {}";
inline constexpr std::string_view kAiFailedLog = "generation failed: {}";
inline constexpr std::string_view kAiUnreachable = "Couldn't reach the generation service.";
inline constexpr std::string_view kAiSessionExpired = "Session expired \u2014 sign in again.";
inline constexpr std::string_view kAiOutOfCredits = "Out of credits \u2014 buy a pack in Settings > Account.";
inline constexpr std::string_view kAiSaidNo = "The generation service said no ({}).";
inline constexpr std::string_view kAiTryAgain = "Generation failed \u2014 try again.";
inline constexpr std::string_view kAiCachePathFailed = "ai cache path failed: {}";
inline constexpr std::string_view kAiDownloadFailedLog = "ai result download failed: {}";
inline constexpr std::string_view kAiDownloadFailed = "Download failed \u2014 the result may have expired; regenerate.";
inline constexpr std::string_view kAiImporting = "importing AI result {} from {}";
inline constexpr std::string_view kAiProtectFailedLog = "AI import could not protect its source: {}";
inline constexpr std::string_view kAiNotSafe = "The downloaded result could not be imported safely.";
inline constexpr std::string_view kAiImportRefusedLog = "AI import failed: {}";
inline constexpr std::string_view kAiImportRefused = "Couldn't add the result to the project: {}";

// --- pictures from the network ---
inline constexpr std::string_view kPictureTooLarge = "picture of {}x{} exceeds the limit of {} pixels a side and {} pixels";

}  // namespace velmora::library::texts
