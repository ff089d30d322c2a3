#pragma once
// Every fixed message and log text of the media library, in one place: whole sentences with "{}"
// placeholders, filled by core::fill.

#include <string_view>

namespace velmora::media::texts {

// Log targets.
inline constexpr std::string_view kTargetDecoder = "velmora_media::decoder";

// Opening sources.
inline constexpr std::string_view kPathNotUtf8 = R"(path is not valid UTF-8)";
inline constexpr std::string_view kContainerNotRecognised = R"(FFmpeg does not recognize this container format)";
inline constexpr std::string_view kBothOpensFailed = R"(byte-stream open failed ({}); URL open failed ({}))";
inline constexpr std::string_view kNoVideoTrack = R"(no video track found)";

// Video decoder.
inline constexpr std::string_view kCannotProduceNv12 = R"(the decoder cannot produce NV12 for this stream)";
inline constexpr std::string_view kNoDecoderForCodec = R"(no decoder is installed for this codec)";
inline constexpr std::string_view kNv12NegotiationFailed = R"(could not negotiate NV12 output: {})";
inline constexpr std::string_view kStreamError = R"(the decoder reported an unrecoverable stream error)";
inline constexpr std::string_view kNoFrameInBudget = R"(the decoder produced no frame within the read budget)";
inline constexpr std::string_view kPlaneSizeOverflow = R"(plane size overflow)";
inline constexpr std::string_view kSoftwarePath = R"(decoder is on the software path)";
inline constexpr std::string_view kLogOpened = R"(opened video decoder)";
inline constexpr std::string_view kCannotConvertFrame = R"(the frame cannot be converted without the compositor)";
inline constexpr std::string_view kLogZeroCopyUnavailable = R"(zero-copy GPU output unavailable; delivering CPU planes)";

// Audio reader.
inline constexpr std::string_view kZeroAudioFormat = R"(zero audio rate or channels)";
inline constexpr std::string_view kNoAudioTrack = R"(no audio track found)";
inline constexpr std::string_view kNoPcmOutput = R"(could not negotiate PCM output for the audio track)";
inline constexpr std::string_view kZeroOutputFormat = R"(audio output type reports zero rate or channels)";
inline constexpr std::string_view kNoAudioInBudget = R"(the decoder produced no audio within the read budget)";

// Encoder.
inline constexpr std::string_view kZeroOutputDimensions = R"(zero output dimensions)";
inline constexpr std::string_view kOddOutputSize = R"(H.264 output size must be even, got {}x{})";
inline constexpr std::string_view kInvalidFrameRate = R"(invalid frame rate)";
inline constexpr std::string_view kInvalidAudioConfig = R"(invalid audio config)";
inline constexpr std::string_view kFrameSizeMismatch = R"(frame {}x{} does not match output {}x{})";
inline constexpr std::string_view kExpectsRgba8 = R"(encoder expects Rgba8 frames, got {})";
inline constexpr std::string_view kNeedsCpuFrames = R"(encoder needs CPU frames)";
inline constexpr std::string_view kFrameHasNoPlane = R"(frame has no plane)";
inline constexpr std::string_view kPlaneTooSmall = R"(frame plane is too small)";
inline constexpr std::string_view kNoAudioTrackInEncoder = R"(this encoder has no audio track)";
inline constexpr std::string_view kAudioNotFrameMultiple = R"(audio block length is not a frame multiple)";
inline constexpr std::string_view kFinalizeFailed = R"(finalizing the file failed: {})";

// Probe and still images.
inline constexpr std::string_view kNotStillImage = R"({}: not a recognized still image)";
inline constexpr std::string_view kZeroImageDimensions = R"({}: image reports zero dimensions)";
inline constexpr std::string_view kNoStillDecoder = R"({}: no portable decoder for {} stills on this platform)";
inline constexpr std::string_view kPaletteNotExpanded = R"(embedded png frame {}: palette not expanded)";
inline constexpr std::string_view kJpegColourspace = R"({}: jpeg decoded to unsupported colorspace {})";
inline constexpr std::string_view kDecodedZeroPixels = R"({}: image decoded to zero pixels)";
inline constexpr std::string_view kEmbeddedLabel = R"(embedded image)";
inline constexpr std::string_view kEmbeddedNotContainer = R"(embedded image: not a recognized image container)";
inline constexpr std::string_view kEmbeddedZeroPixels = R"(embedded image: decoded to zero pixels)";
inline constexpr std::string_view kEmbeddedGif = R"(embedded gif: {})";
inline constexpr std::string_view kEmbeddedGifFrame = R"(embedded gif frame {}: {})";
inline constexpr std::string_view kEmbeddedPng = R"(embedded png: {})";
inline constexpr std::string_view kEmbeddedPngFrame = R"(embedded png frame {}: {})";
inline constexpr std::string_view kNoMoreImageData = R"(no more image data)";
inline constexpr std::string_view kMissingFrameControl = R"(embedded png frame {}: missing frame control)";
inline constexpr std::string_view kAnimationZeroDimensions = R"(embedded image: animation has zero dimensions)";
inline constexpr std::string_view kAnimationTooLarge = R"(embedded image: animation is {}x{}, larger than the {} px cap)";
inline constexpr std::string_view kAnimationZeroFrames = R"(embedded image: animation decoded to zero frames)";

// Lottie.
inline constexpr std::string_view kLottieIo = R"(lottie {}: {})";
inline constexpr std::string_view kLottieNotUtf8 = R"(stream did not contain valid UTF-8)";
inline constexpr std::string_view kLottie = R"(lottie: {})";
inline constexpr std::string_view kLottieNotObject = R"(expected a Lottie composition object)";
inline constexpr std::string_view kLottieMissingField = R"(missing field `{}`)";
inline constexpr std::string_view kLottieUnreadable = R"(the player could not read the composition)";
inline constexpr std::string_view kLottieFileUnsupported = R"(lottie: file uses an unsupported feature)";
inline constexpr std::string_view kLottieZeroDimensions = R"(lottie: composition has zero dimensions)";
inline constexpr std::string_view kLottieDegenerateTimebase = R"(lottie: composition has a degenerate timebase)";
inline constexpr std::string_view kLottieFrameUnsupported = R"(lottie: frame uses an unsupported feature)";

// Waveforms.
inline constexpr std::string_view kZeroBuckets = R"(zero waveform buckets)";
inline constexpr std::string_view kInvalidResolution = R"(invalid waveform resolution)";
inline constexpr std::string_view kNoSamples = R"(audio stream has no samples)";

}  // namespace velmora::media::texts
