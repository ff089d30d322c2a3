#pragma once
// Exporting a project to one MP4 file: every frame rendered at the export size and rate, the
// audio mixed in step, written into a staging directory beside the destination and moved over
// the destination by one replacing rename only when the file is complete.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/media/encoder.hpp"
#include "velmora/models/project.hpp"
#include "velmora/render/error.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::render {

struct ExportSettings {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  core::Rational frame_rate{30, 1};
};

// (frames done, frames total), before each frame and once more when the file is finished.
using ExportProgress = std::function<void(std::uint64_t, std::uint64_t)>;

// A staging directory ".velmora-export-<pid>-<time>-<counter>" beside the destination holding the
// staged file "export[.ext]". Armed while the directory may exist; dropping an armed record
// removes the directory and everything in it. Preparing one first removes the staging
// directories beside the destination whose process no longer runs (exports that were killed).
class ExportStaging {
 public:
  ExportStaging(const ExportStaging&) = delete;
  ExportStaging& operator=(const ExportStaging&) = delete;
  ExportStaging(ExportStaging&& o) noexcept;
  ExportStaging& operator=(ExportStaging&&) = delete;
  ~ExportStaging();

  const std::filesystem::path& destination() const noexcept { return destination_; }
  const std::filesystem::path& parent() const noexcept { return parent_; }
  const std::filesystem::path& staging_dir() const noexcept { return staging_dir_; }
  const std::filesystem::path& staged_file() const noexcept { return staged_file_; }
  bool armed() const noexcept { return armed_; }

 private:
  friend core::Result<ExportStaging, IoError> prepare_export_staging(const std::filesystem::path&);
  friend core::Result<void, IoError> remove_export_staging_dir(ExportStaging&);
  ExportStaging(std::filesystem::path d, std::filesystem::path p, std::filesystem::path s, std::filesystem::path f);
  std::filesystem::path destination_;
  std::filesystem::path parent_;
  std::filesystem::path staging_dir_;
  std::filesystem::path staged_file_;
  bool armed_ = true;
};

core::Result<ExportStaging, IoError> prepare_export_staging(const std::filesystem::path& destination);
// Gives the staged file the permission bits of the file it replaces (if any), flushes it, renames
// it over the destination, flushes the destination's directory and removes the staging
// directory. On failure the destination is untouched.
core::Result<void, IoError> commit_export_staging(ExportStaging staging);
core::Result<void, IoError> remove_export_staging_dir(ExportStaging& staging);
// The process-wide naming counter (tests move it to force collisions).
std::atomic<std::uint64_t>& export_staging_counter() noexcept;

// Where an export's time went: milliseconds summed over its frames, each stage timed on the
// thread that runs it (the stages overlap, so the sum exceeds the export's wall time).
struct ExportStageTimes {
  double decode_ms = 0.0;      // resolving frames and decoding their video (decode-ahead thread)
  double upload_ms = 0.0;      // layers uploaded and recorded for the GPU (export thread)
  double composite_ms = 0.0;   // the GPU's work, its conversion to NV12 included
  double readback_ms = 0.0;    // frames copied out of GPU memory
  double conversion_ms = 0.0;  // plain frames scaled on the CPU (decode-ahead thread)
  double encode_ms = 0.0;      // H.264 (encode thread)
  double audio_ms = 0.0;       // audio mixed (decode-ahead thread) and encoded (encode thread)
  std::uint64_t direct_frames = 0;      // frames that skipped the compositor
  std::uint64_t composited_frames = 0;
};

// An empty timeline is refused before anything is written: the destination keeps its bytes.
// `cancel` is read after each progress report; a cancelled export leaves the destination alone.
// Frames are decoded ahead on one thread and encoded on another while the calling thread
// composites; a plain frame (direct.hpp) goes from its decoder to the encoder untouched.
core::Result<std::uint64_t, RenderError> export_project_to_mp4(Renderer& renderer, const models::Project& project,
                                                               const std::filesystem::path& destination,
                                                               ExportSettings settings, const ExportProgress& progress,
                                                               const core::CancelToken& cancel,
                                                               ExportStageTimes* stages = nullptr);
core::Result<std::uint64_t, RenderError> export_project_to_mp4_default(Renderer& renderer,
                                                                       const models::Project& project,
                                                                       const std::filesystem::path& destination);
// The frame loop into an opened encoder; calls finish. Neither opens nor commits files.
// Frames and audio blocks reach the encoder from a worker thread, one call at a time and in
// order, while the next frames render; finish runs on the calling thread once that worker is done.
core::Result<std::uint64_t, RenderError> encode_project_frames(Renderer& renderer, const models::Project& project,
                                                               media::VideoEncoder& encoder,
                                                               const ExportSettings& settings,
                                                               const ExportProgress& progress,
                                                               const core::CancelToken& cancel,
                                                               ExportStageTimes* stages = nullptr);
media::EncoderConfig export_encoder_config(const models::Project& project, const ExportSettings& settings);
// round(duration × export rate / timeline rate); 0 for an invalid rate.
std::uint64_t export_frame_count(const models::Project& project, core::Rational export_rate);

}  // namespace velmora::render
